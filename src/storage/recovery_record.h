#pragma once

#include "storage/disk_snapshot.h"
#include "storage/text_encoding.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace surimaru {

// What a recovery file holds: either the unsaved text of one document, or
// the state of a save that was writing a file in place.
struct RecoveryRecord {
    enum Kind { Document, InPlaceSave };
    Kind kind = Document;
    QString caption;            // the document's caption ("無題3" or the path)
    QString filePath;           // the file the document belongs to; empty when untitled
    FileFormat format;
    // Document: the file as the document was opened from it or last saved
    // to it, so that a save after recovery asks when another program has
    // changed the file since. Not recorded for an untitled document, nor by
    // versions that kept no snapshot.
    DiskSnapshot fileOnDisk;
    // Document: lines too long for the editor were broken when the file was
    // read, so that saving over the file must ask first.
    bool longLinesBroken = false;
    QDateTime savedAt;
    QString text;               // Document: the whole text, "\n" line breaks
    QByteArray newBytes;        // InPlaceSave: the bytes that were being written
    QString backupName;         // InPlaceSave: the file beside this one with the old bytes

    bool operator==(const RecoveryRecord &) const = default;
};

// The bytes of a recovery file. A header line carries the length and a
// SHA-256 checksum of everything after it, so a cut-short or damaged file is
// recognised when it is read back.
QByteArray serializeRecoveryRecord(const RecoveryRecord &record);

struct ParsedRecoveryRecord {
    std::optional<RecoveryRecord> record;
    QString problem;            // when there is no record: why, in Japanese
};

ParsedRecoveryRecord parseRecoveryRecord(const QByteArray &bytes);

} // namespace surimaru
