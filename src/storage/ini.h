#pragma once

#include "storage/text_encoding.h"

#include <QString>
#include <QStringList>

namespace surimaru {

// Profile files: "[section]" lines, each followed by "key=value" lines.
// Section and key names match without regard to case; lines starting with
// ";" or "#" are comments. A value is everything after the first "=" of its
// line, however long.

// The value of key in section, or the empty text when either is missing.
QString profileValue(const QStringList &lines, const QString &section, const QString &key);

// Sets key in section: an existing value is replaced in its line, a missing
// key is added at the end of its section, a missing section at the end of
// the file. Every other line stays as it is. The value is stored as
// storableValue() gives it.
void setProfileValue(QStringList &lines, const QString &section, const QString &key, const QString &value);

// The text with each line break (CRLF, CR, LF, or a Unicode line or
// paragraph separator) turned into one space.
QString withoutLineBreaks(QString value);

// What a value can hold so that the file stays readable: each line break
// becomes one space (a value cannot span lines), each U+0000 is dropped (a
// text file cannot hold it, and it means nothing in a page), and half a
// surrogate pair, which no encoding can write, becomes U+FFFD.
QString storableValue(QString value);

// A profile file read into memory, changed, then written back whole.
class ProfileFile {
public:
    // Reads the file (UTF-8, Shift_JIS as written on Windows, or another
    // encoding the document reader knows). A missing file reads as empty,
    // so does one that cannot be read. A file with U+0000 in a value (as
    // earlier versions wrote it) still gives its values, without that
    // character, but counts as unreadable: it is never overwritten.
    explicit ProfileFile(const QString &path);

    const QString &path() const { return m_path; }
    // Why an existing file could not be read, in Japanese; empty when it
    // was read or did not exist.
    const QString &readFailure() const { return m_readFailure; }
    Encoding encoding() const { return m_format.encoding; }
    QString value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    // Writes the lines back with CRLF line ends, creating its folder if
    // needed. The file keeps the encoding it was read in (UTF-8 for a new
    // file, or where a character does not fit the old encoding). Where the
    // bytes alone would be read back in another encoding, a comment line
    // at the top names it, so the next read decides as this one did. Leaves
    // a file alone that would not change, and refuses to overwrite one that
    // could not be read. Returns the empty text on success, otherwise why it
    // failed, in Japanese.
    QString save();

private:
    QString m_path;
    QStringList m_lines;
    QStringList m_linesAsRead;
    FileFormat m_format;
    bool m_existed = false;
    QString m_readFailure;   // why an existing file could not be read
};

// GetAppDir: the folder of the program's executable, ending in "/".
QString getAppDir();

// ReadIni and WriteIni on the settings file at path. writeIni returns false
// when the file could not be written.
QString readIni(const QString &path, const QString &section, const QString &key);
bool writeIni(const QString &path, const QString &section, const QString &key, const QString &value);

} // namespace surimaru
