#pragma once

#include <QString>
#include <QStringList>

namespace surimaru {

class ProfileFile;

// Writes the eight user-defined tags as keys "1" to "8" of section "Tags".
void setTagValues(ProfileFile &file, const QStringList &texts);

// Where the user-defined tags went when the settings file could not take
// them.
struct RescuedTags {
    QString path;       // the new file, or empty when no place took them
    QString failure;    // when no place took them: why, in Japanese
};

// Keeps the tags in a new settings file of their own, so that the work of a
// session is not lost: beside the settings file (its name with the date and
// time added, "Data-20240501-093000.ini"), or where that folder cannot be
// written, in the user's configuration folder. Never touches an existing
// file.
RescuedTags keepTagsInNewFile(const QString &settingsFile, const QStringList &texts);

} // namespace surimaru
