#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace surimaru {

// What became of a file since it was recorded.
enum class DiskChange { Unchanged, Changed, Deleted };

// What a file on disk was at one moment: whether it existed, its identity
// (device and inode), size, modification time and a hash of its bytes.
// Comparing a snapshot with the disk tells whether another program changed
// or deleted the file since.
class DiskSnapshot {
public:
    // Nothing recorded (an untitled document): compares as unchanged.
    DiskSnapshot() = default;

    // Records the file as it is now, reading its bytes for the hash.
    static DiskSnapshot ofFile(const QString &path);
    // Records the file just written with these bytes (no second read).
    static DiskSnapshot ofWrittenFile(const QString &path, const QByteArray &bytes);
    // Records times, size and identity only, without the bytes.
    static DiskSnapshot ofFileState(const QString &path);
    // A file known to have been written since the document last matched
    // it, with nothing else recorded: it compares as changed (or deleted).
    static DiskSnapshot ofFileChangedSince();

    // The snapshot as values a later run reads back (a recovery journal
    // keeps it), so that the file compares as it would have in this run.
    QJsonObject toJson() const;
    // Nothing when the values are not such a snapshot.
    static std::optional<DiskSnapshot> fromJson(const QJsonObject &json);

    bool isRecorded() const { return m_recorded; }
    bool exists() const { return m_exists; }

    // Compares the file at path with this snapshot. When the bytes prove
    // the same although times or identity moved on (a touch, or a rewrite
    // with the same text), the snapshot takes the new times and identity so
    // that the next comparison need not read the file.
    DiskChange compareWithDisk(const QString &path);

    // Whether both name the same state of a file by its times, size and
    // identity (the bytes are not compared).
    bool sameFileState(const DiskSnapshot &other) const;

    bool operator==(const DiskSnapshot &) const = default;

private:
    bool mayHideAChange() const;

    bool m_recorded = false;
    bool m_exists = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = 0;
    qint64 m_modifiedNs = 0;   // modification time, ns since the epoch
    qint64 m_changedNs = 0;    // status change time
    qint64 m_recordedNs = 0;   // when the snapshot was taken
    size_t m_hash = 0;
};

// What a document knows of its file: the file as opened or last saved, and
// the changed (or deleted) file the user was last told about, so that one
// change is told once.
struct FileOnDisk {
    DiskSnapshot recorded;
    DiskSnapshot toldAbout;
    // Lines too long for the editor were broken when the file was read: the
    // text holds line breaks that the file does not.
    bool longLinesBroken = false;
};

} // namespace surimaru
