#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace surimaru {

// The message a second start sends to the running instance: the caller's
// working folder and the files to open. On the wire, every text is a 32-bit
// big-endian byte count followed by that many bytes of UTF-8: first the
// number of files (as a count, no text), then the folder, then each file.
struct FileHandOver {
    QString workingFolder;
    QStringList files;
};

QByteArray encodeHandOver(const FileHandOver &handOver);

// Reading what arrived so far. The sender is another program: anything
// malformed, too large, or naming a path that is not absolute once resolved
// against the folder is Invalid, and the connection is dropped.
struct HandOverReading {
    enum Status { Incomplete, Invalid, Complete };
    Status status = Incomplete;
    FileHandOver handOver;   // files resolved and cleaned, when Complete
};
HandOverReading decodeHandOver(const QByteArray &bytes);

inline constexpr int kMaxHandOverFiles = 1000;
inline constexpr int kMaxHandOverTextBytes = 16 * 1024;

// The server's name, beside the single-instance lock: one per user (the
// lock's folder and name) and per display ($WAYLAND_DISPLAY or $DISPLAY).
QString instanceChannelName(const QString &lockPath);

// The running instance's side: listens while the program runs and reports
// each complete hand-over. Listen only while holding the lock: a socket left
// at the name by an instance that ended is removed first.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    bool listen(const QString &name);
    QString errorString() const;

signals:
    void filesHandedOver(const QStringList &files);

private:
    void onNewConnection();
    void readFrom(QLocalSocket *socket);

    QLocalServer *m_server;
};

// The second start's side: hands the files over and waits for the running
// instance to confirm it read them. False when no instance listens or it
// did not answer in time.
bool handFilesOver(const QString &name, const FileHandOver &handOver, int timeoutMs = 5000);

} // namespace surimaru
