/*
 * Implements the single-instance hand-over over a local socket. A second start encodes its working
 * folder and file list, sends them to a server named after the lock file and the display, and
 * waits for a one-byte answer. The running instance's InstanceChannel collects each connection's
 * bytes on the socket itself until decodeHandOver reports Complete or Invalid. It answers '1' only
 * for a complete message and then emits the resolved paths. The decoder refuses a file count or
 * text length over its limits, empty texts, text that is not UTF-8 or holds a NUL, bytes after the
 * last text, and a working folder that is not absolute.
 */
#include "shell/instance_channel.h"

#include "shell/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

namespace surimaru {

namespace {

constexpr int kCountBytes = 4;
// The running instance's answer once it has read a complete hand-over.
constexpr char kReceived = '1';

// Writes the count as four big-endian bytes; 3 becomes 00 00 00 03.
void appendCount(QByteArray &bytes, quint32 count)
{
    char raw[kCountBytes];
    qToBigEndian(count, raw);
    bytes.append(raw, kCountBytes);
}

// Reads one count at offset; false when the bytes end before it.
bool readCount(const QByteArray &bytes, qsizetype &offset, quint32 &count)
{
    // offset only moves on success, so a short buffer leaves it where it was for the caller's
    // Incomplete return.
    if (bytes.size() - offset < kCountBytes)
        return false;
    count = qFromBigEndian<quint32>(bytes.constData() + offset);
    offset += kCountBytes;
    return true;
}

// The largest message a valid hand-over can be; more is refused unread.
constexpr qsizetype kMaxHandOverBytes =
    kCountBytes + qsizetype(kMaxHandOverFiles + 1) * (kCountBytes + kMaxHandOverTextBytes);

QString displayName()
{
    // The Wayland display name is preferred, with DISPLAY as the fallback; when both are unset the
    // name part is empty.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    // Only characters that are safe in a file name.
    QString safe;
    for (QChar c : display)
        safe.append(c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'_'));
    return safe;
}

} // namespace

QByteArray encodeHandOver(const FileHandOver &handOver)
{
    QByteArray bytes;
    // The count covers only the files, but the folder is sent as the first text, so a message
    // holds count + 1 texts. For folder "/home/u" with the one file "a.txt", the bytes are a count
    // of 1, then 7 and "/home/u", then 5 and "a.txt": 24 bytes in all.
    appendCount(bytes, quint32(handOver.files.size()));
    QStringList texts{handOver.workingFolder};
    texts += handOver.files;
    for (const QString &text : texts) {
        const QByteArray utf8 = text.toUtf8();
        appendCount(bytes, quint32(utf8.size()));
        bytes.append(utf8);
    }
    return bytes;
}

HandOverReading decodeHandOver(const QByteArray &bytes)
{
    HandOverReading reading;
    qsizetype offset = 0;
    quint32 fileCount = 0;
    // Fewer than four bytes so far: the default status Incomplete is returned.
    if (!readCount(bytes, offset, fileCount))
        return reading;
    // Checked before any text is read, so a huge count is refused without waiting for its data.
    if (fileCount > quint32(kMaxHandOverFiles)) {
        reading.status = HandOverReading::Invalid;
        return reading;
    }
    QStringList texts;
    // The bound is <= because the folder text comes first, giving fileCount + 1 texts.
    for (quint32 i = 0; i <= fileCount; ++i) {
        quint32 length = 0;
        if (!readCount(bytes, offset, length))
            return reading;
        // A zero length is invalid, so neither the folder nor any file name may be empty.
        if (length == 0 || length > quint32(kMaxHandOverTextBytes)) {
            reading.status = HandOverReading::Invalid;
            return reading;
        }
        // The length is known but its bytes have not all arrived: Incomplete.
        if (bytes.size() - offset < qsizetype(length))
            return reading;
        const QByteArray utf8 = bytes.mid(offset, length);
        offset += length;
        const QString text = QString::fromUtf8(utf8);
        // Not UTF-8, or a NUL that no path can hold.
        if (text.toUtf8() != utf8 || text.contains(QChar(u'\0'))) {
            reading.status = HandOverReading::Invalid;
            return reading;
        }
        texts.append(text);
    }
    // Extra bytes after the last text make the whole message invalid rather than being ignored.
    if (offset != bytes.size() || !QDir::isAbsolutePath(texts.first())) {
        reading.status = HandOverReading::Invalid;
        return reading;
    }
    reading.handOver.workingFolder = QDir::cleanPath(texts.takeFirst());
    for (const QString &name : std::as_const(texts))
        reading.handOver.files.append(absolutePathIn(reading.handOver.workingFolder, name));
    reading.status = HandOverReading::Complete;
    return reading;
}

QString instanceChannelName(const QString &lockPath)
{
    const QFileInfo lock(lockPath);
    // A lock at "/run/x/surimaru.lock" with DISPLAY ":0" gives
    // "/run/x/surimaru-display-_0.socket".
    return lock.absolutePath() + QLatin1Char('/') + lock.completeBaseName() + QStringLiteral("-display-")
        + displayName() + QStringLiteral(".socket");
}

InstanceChannel::InstanceChannel(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // Only the user's own programs may hand files over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen(const QString &name)
{
    // The caller holds the lock: whatever is at the name was left by an
    // instance that has ended.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

QString InstanceChannel::errorString() const
{
    return m_server->errorString();
}

void InstanceChannel::onNewConnection()
{
    // Every pending connection is taken, since several may be queued before one signal is handled.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // The socket deletes itself after any disconnect, whether it was aborted here, closed
        // after the answer, or closed by the sender.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Data may already be waiting before readyRead was connected, so the first read is made at
        // once.
        readFrom(socket);
    }
}

void InstanceChannel::readFrom(QLocalSocket *socket)
{
    // What arrived so far is kept on the socket until the message is whole.
    QByteArray bytes = socket->property("received").toByteArray() + socket->readAll();
    const HandOverReading reading = decodeHandOver(bytes);
    // A message is only kept waiting while it is still within kMaxHandOverBytes; an incomplete
    // buffer beyond that falls through and is aborted like an invalid one.
    if (reading.status == HandOverReading::Incomplete && bytes.size() <= kMaxHandOverBytes) {
        socket->setProperty("received", bytes);
        return;
    }
    socket->setProperty("received", QByteArray());
    if (reading.status != HandOverReading::Complete) {
        socket->abort();
        return;
    }
    // The answer goes out and the connection is closed before the files are reported, so the
    // sender is not kept waiting while they open.
    socket->write(&kReceived, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit filesHandedOver(reading.handOver.files);
}

bool handFilesOver(const QString &name, const FileHandOver &handOver, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeHandOver(handOver));
    // The write may already have gone out; only bytes still queued are waited for.
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer may already be buffered, in which case no wait is needed.
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs))
        return false;
    char answer = 0;
    // Anything other than the single byte '1' counts as a failed hand-over.
    return socket.read(&answer, 1) == 1 && answer == kReceived;
}

} // namespace surimaru
