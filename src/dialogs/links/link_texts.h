#pragma once

#include <QString>

namespace surimaru {

// The fields of the link dialog Form5.
struct LinkFields {
    QString address;
    QString text;
    bool lineBreakTag = false;   // "<br>" after the anchor
    bool newLine = true;         // the caret moves on to a new line
};

// The fields of the image dialog Form33.
struct ImageFields {
    QString file;
    bool nameOnly = false;       // a bare file name: no "file://" in front
    QString alt;
    QString border;              // empty: no border attribute
    bool centered = false;
};

// The anchor with its text on a line of its own between the tags.
QString linkText(const LinkFields &fields);

// The IMG tag, centred in a CENTER element when asked. No line break.
QString imageText(const ImageFields &fields);

// A local path in the form a link uses: the system's separators become "/",
// and the few characters that would make a browser read the link as another
// file, or end the attribute, are written as %XX escapes ("%", "#", "?", the
// double quote, "&", a backslash that belongs to a file name, control
// characters). Everything else, Japanese names and spaces included, stays
// as it is.
QString linkPathOfFile(const QString &path);

// The opening and closing tag of a link to a local file at a full path
// already in link form.
QString fileLinkOpening(const QString &linkPath);
QString fileLinkClosing();

} // namespace surimaru
