/*
 * Saves the user-defined tags to a newly named settings file when the usual one cannot take them.
 * It tries beside the settings file first, then the user's configuration folder, and stops at the
 * first folder whose save succeeds. Otherwise it joins every folder's failure into one message.
 */
#include "settings/tag_rescue.h"

#include "storage/ini.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace surimaru {

namespace {

// A name in folder that no file has yet: "Data-20240501-093000.ini", then
// "Data-20240501-093000-2.ini" and so on.
QString freshName(const QString &folder, const QString &baseName, const QString &suffix)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString stem = folder + u'/' + baseName + u'-' + stamp;
    QString candidate = stem + u'.' + suffix;
    // exists() follows links and is false for a link whose target is missing, so isSymLink also
    // marks such a name as taken; numbering goes stem-2, stem-3 and so on.
    for (int number = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++number)
        candidate = stem + u'-' + QString::number(number) + u'.' + suffix;
    return candidate;
}

} // namespace

void setTagValues(ProfileFile &file, const QStringList &texts)
{
    for (int number = 1; number <= texts.size(); ++number)
        file.setValue(QStringLiteral("Tags"), QString::number(number), texts[number - 1]);
}

RescuedTags keepTagsInNewFile(const QString &settingsFile, const QStringList &texts)
{
    const QFileInfo settings(settingsFile);
    // A path with no base name or suffix falls back to Data and ini.
    const QString baseName = settings.completeBaseName().isEmpty() ? QStringLiteral("Data") : settings.completeBaseName();
    const QString suffix = settings.suffix().isEmpty() ? QStringLiteral("ini") : settings.suffix();
    QStringList folders{settings.absolutePath()};
    const QString configFolder = QDir::cleanPath(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/surimaru"));
    // When the settings file already lies in the configuration folder, that folder is tried only
    // once.
    if (!folders.contains(configFolder))
        folders << configFolder;

    QStringList failures;
    for (const QString &folder : folders) {
        ProfileFile file(freshName(folder, baseName, suffix));
        setTagValues(file, texts);
        const QString failure = file.save();
        if (failure.isEmpty())
            return {file.path(), {}};
        failures << QStringLiteral("「%1」: %2").arg(QDir::toNativeSeparators(file.path()), failure);
    }
    return {{}, failures.join(u'\n')};
}

} // namespace surimaru
