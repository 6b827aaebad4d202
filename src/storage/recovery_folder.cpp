#include "storage/recovery_folder.h"

#include "storage/document_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace surimaru {

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
constexpr char kDamagedFolder[] = "damaged";

// A rename reaches the disk only with its folder.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray readWholeFile(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// Why a file another user put into the folder is not offered.
QString notOwnFileProblem()
{
    return QStringLiteral("ほかのユーザーのファイルか、通常のファイルではないため、読み込みませんでした。");
}

QString stem(const QString &fileName, const char *suffix)
{
    return fileName.chopped(qsizetype(qstrlen(suffix)));
}

} // namespace

QString defaultRecoveryFolder()
{
    // Qt 6.4 has no standard location for state; the XDG rule is simple.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/surimaru/recovery");
}

QString makeRecoveryFolder(const QString &folder)
{
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return QStringLiteral("フォルダー「%1」を作れません。").arg(folder);
    return checkRecoveryFolder(folder);
}

QString checkRecoveryFolder(const QString &folder)
{
    // One descriptor for the look and the change: the folder cannot be
    // swapped for another in between.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? QString() : describeError(errno);
    struct stat info;
    QString failure;
    if (::fstat(fd, &info) != 0)
        failure = describeError(errno);
    else if (info.st_uid != ::geteuid())
        failure = QStringLiteral("このフォルダーはほかのユーザーのものなので使えません。");
    // The unsaved text of the user's documents is for the user's eyes only,
    // and only the user may add or remove recovery files.
    else if ((info.st_mode & 07777) != S_IRWXU && ::fchmod(fd, S_IRWXU) != 0)
        failure = describeError(errno);
    ::close(fd);
    return failure;
}

bool isOwnRecoveryFile(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_uid == ::geteuid();
}

QString writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QByteArray temporary = QFile::encodeName(path) + kTemporaryMark + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return describeError(errno);
    int error = writeAllBytes(fd, bytes);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return describeError(error);
    }
    syncFolder(QFileInfo(path).absolutePath());
    return {};
}

QString newRecoverySession()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-"))
        + QString::number(QCoreApplication::applicationPid());
}

RecoveryScan scanRecoveryFolder(const QString &folder, const QString &ownSession)
{
    RecoveryScan scan;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.startsWith(ownSession))
            continue;
        const QString path = dir.filePath(name);
        // Left by a write that a kill cut short; the file it was to replace
        // is still whole.
        if (name.contains(QLatin1StringView(kTemporaryMark))) {
            QFile::remove(path);
            continue;
        }
        // The old bytes of a save that completed after all.
        if (name.endsWith(QLatin1StringView(kBackupSuffix))
            && !names.contains(stem(name, kBackupSuffix) + QLatin1StringView(kInPlaceSuffix))) {
            QFile::remove(path);
            continue;
        }
        if (!name.endsWith(QLatin1StringView(kJournalSuffix)) && !name.endsWith(QLatin1StringView(kInPlaceSuffix)))
            continue;
        if (!isOwnRecoveryFile(path)) {
            scan.damaged << DamagedRecoveryFile{name, notOwnFileProblem()};
            continue;
        }
        bool readable = false;
        const QByteArray bytes = readWholeFile(path, &readable);
        ParsedRecoveryRecord parsed = readable ? parseRecoveryRecord(bytes)
                                               : ParsedRecoveryRecord{std::nullopt, QStringLiteral("読み込めません。")};
        if (parsed.record)
            scan.records << StoredRecoveryRecord{name, std::move(*parsed.record)};
        else
            scan.damaged << DamagedRecoveryFile{name, parsed.problem};
    }
    std::stable_sort(scan.records.begin(), scan.records.end(), [](const auto &a, const auto &b) {
        return a.record.savedAt < b.record.savedAt;
    });
    return scan;
}

QList<StoredRecoveryRecord> interruptedSavesOf(const QString &folder, const QString &filePath)
{
    QList<StoredRecoveryRecord> found;
    if (!checkRecoveryFolder(folder).isEmpty())
        return found;
    const QDir dir(folder);
    const QString wanted = QFileInfo(filePath).absoluteFilePath();
    for (const QString &name : dir.entryList({QStringLiteral("*") + QLatin1StringView(kInPlaceSuffix)}, QDir::Files)) {
        if (!isOwnRecoveryFile(dir.filePath(name)))
            continue;   // reported and set aside at the next start
        bool readable = false;
        ParsedRecoveryRecord parsed = parseRecoveryRecord(readWholeFile(dir.filePath(name), &readable));
        if (parsed.record && parsed.record->kind == RecoveryRecord::InPlaceSave
            && QFileInfo(parsed.record->filePath).absoluteFilePath() == wanted)
            found << StoredRecoveryRecord{name, std::move(*parsed.record)};
    }
    return found;
}

QString setAsideDamagedFile(const QString &folder, const QString &fileName)
{
    const QString aside = folder + u'/' + QLatin1StringView(kDamagedFolder);
    // Not into a folder others could read: the file stays where it is.
    if (!makeRecoveryFolder(aside).isEmpty())
        return folder + u'/' + fileName;
    const auto moveAside = [&](const QString &name) {
        QFile::remove(aside + u'/' + name);
        QFile::rename(folder + u'/' + name, aside + u'/' + name);
    };
    moveAside(fileName);
    // The old bytes of a damaged in-place save record are still whole: they
    // go with it rather than being cleared as a finished save's backup.
    if (fileName.endsWith(QLatin1StringView(kInPlaceSuffix)))
        moveAside(stem(fileName, kInPlaceSuffix) + QLatin1StringView(kBackupSuffix));
    return aside + u'/' + fileName;
}

void removeRecoveryRecord(const QString &folder, const StoredRecoveryRecord &stored)
{
    // The record goes first: a backup without its record is cleared at the
    // next scan, a record without its backup would offer nothing old.
    QFile::remove(folder + u'/' + stored.fileName);
    if (!stored.record.backupName.isEmpty())
        QFile::remove(folder + u'/' + stored.record.backupName);
}

QString InPlaceSaveRecord::begin(const QString &folder, const QString &filePath,
                                 const QByteArray &oldBytes, const QByteArray &newBytes)
{
    if (QString failure = makeRecoveryFolder(folder); !failure.isEmpty())
        return failure;
    // A name of its own for each save: a backup left by an earlier save that
    // was killed is never overwritten and never in the way.
    m_folder = folder;
    m_id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    RecoveryRecord record;
    record.kind = RecoveryRecord::InPlaceSave;
    record.caption = filePath;
    record.filePath = QFileInfo(filePath).absoluteFilePath();
    record.savedAt = QDateTime::currentDateTime();
    record.newBytes = newBytes;
    record.backupName = m_id + QLatin1StringView(kBackupSuffix);
    QString failure = writeFileAtomically(folder + u'/' + record.backupName, oldBytes);
    if (failure.isEmpty())
        failure = writeFileAtomically(folder + u'/' + m_id + QLatin1StringView(kInPlaceSuffix),
                                      serializeRecoveryRecord(record));
    if (!failure.isEmpty()) {
        finish();
        return failure;
    }
    return {};
}

void InPlaceSaveRecord::finish()
{
    if (m_id.isEmpty())
        return;
    QFile::remove(m_folder + u'/' + m_id + QLatin1StringView(kInPlaceSuffix));
    QFile::remove(m_folder + u'/' + m_id + QLatin1StringView(kBackupSuffix));
    syncFolder(m_folder);
    m_id.clear();
}

} // namespace surimaru
