#include "storage/document_file.h"

#include "storage/recovery_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace surimaru {

namespace {

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; returns errno of a failing close, or 0.
    int reset()
    {
        int error = 0;
        if (m_fd >= 0 && ::close(m_fd) != 0)
            error = errno;
        m_fd = -1;
        return error;
    }

private:
    int m_fd;
};

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// "1.5 GB（1,610,612,736 バイト）": the round size (1024 bytes a kilobyte, as
// file managers count) and the exact one.
QString formatSize(qint64 bytes)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    return QStringLiteral("%1（%2 バイト）")
        .arg(japanese.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat), japanese.toString(bytes));
}

// Why a file too large to be opened is refused; its size when it is known.
QString describeTooLarge(std::optional<qint64> size)
{
    const QString limit = formatSize(kMaxDocumentFileBytes);
    if (!size)
        return QStringLiteral("ファイルが大きすぎます。開けるのは %1までです。").arg(limit);
    return QStringLiteral("ファイルが大きすぎます。このファイルは %1ですが、開けるのは %2までです。")
        .arg(formatSize(*size), limit);
}

// The rule of the kernel's fs.protected_symlinks, kept whether or not the
// kernel is set to keep it (a save follows links itself, so the kernel would
// not see them): in a sticky folder that everyone may write to, such as
// /tmp, a symbolic link is followed only when it belongs to the user or to
// the folder's owner. Anyone else's link there could lead a save onto a file
// the user did not mean, or make one where it should not be.
// Returns the reason in Japanese when the link must not be followed.
QString refusalToFollow(const QString &link)
{
    struct stat linkInfo;
    struct stat folderInfo;
    if (::lstat(nativePath(link).constData(), &linkInfo) != 0
        || ::stat(nativePath(QFileInfo(link).absolutePath()).constData(), &folderInfo) != 0)
        return describeError(errno);
    const bool sharedFolder = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    if (!sharedFolder || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid)
        return {};
    return QStringLiteral("「%1」は、誰でも書き込めるフォルダーに他のユーザーが置いたシンボリックリンクです。"
                          "別の場所のファイルを書き換えるおそれがあるため、リンク先には保存しません。")
        .arg(link);
}

// Follows symbolic links to the file they finally name (which may not exist
// yet) and puts it in target. Returns the reason in Japanese when they cannot
// be followed: a loop, or a link that refusalToFollow forbids.
QString resolveLinks(const QString &path, QString &target)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink()) {
            target = current;
            return {};
        }
        if (const QString refusal = refusalToFollow(current); !refusal.isEmpty())
            return refusal;
        QString next = info.symLinkTarget();
        if (next.isEmpty()) {
            // Dangling: symLinkTarget() gives nothing; read the link itself.
            char buffer[4096];
            const ssize_t n = ::readlink(nativePath(current).constData(), buffer, sizeof buffer - 1);
            if (n < 0) {
                target = current;
                return {};
            }
            next = QFile::decodeName(QByteArray(buffer, n));
            if (QFileInfo(next).isRelative())
                next = info.absoluteDir().filePath(next);
        }
        current = QDir::cleanPath(next);
    }
    return describeError(ELOOP);
}

// A save writes its new file under ".surimaru-" and twelve random letters or
// digits: 22 bytes, so that it fits a file system's 255-byte name limit
// whatever the saved file's name. (Older versions named it ".NAME.XXXXXX".)
constexpr char kTemporaryPrefix[] = ".surimaru-";
constexpr int kTemporaryRandomLength = 12;
constexpr int kOldTemporaryRandomLength = 6;

bool isLetterOrDigitOnly(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

// Whether a name in the target's folder is a temporary file of a save: one
// of any file, or one in the old form of the target itself.
bool isTemporaryName(const QString &name, const QString &targetName)
{
    const QString prefix = QLatin1String(kTemporaryPrefix);
    const QString oldPrefix = u'.' + targetName + u'.';
    if (name.size() == prefix.size() + kTemporaryRandomLength && name.startsWith(prefix))
        return isLetterOrDigitOnly(QStringView(name).sliced(prefix.size()));
    if (name.size() == oldPrefix.size() + kOldTemporaryRandomLength && name.startsWith(oldPrefix))
        return isLetterOrDigitOnly(QStringView(name).sliced(oldPrefix.size()));
    return false;
}

// Creates a temporary file beside the target with mode 0666, so that the
// kernel applies the umask (and a default ACL) as for any new file. mkostemp
// would create it 0600, and reading the umask means setting it for a moment,
// which races with other threads creating files. It is locked while the save
// goes on, so that removeLeftTemporaries leaves it alone. Fills tempPath with
// the name. Returns the descriptor, or -1 with errno set.
int createTemporaryBeside(const QString &target, QByteArray &tempPath)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray prefix = nativePath(QFileInfo(target).absolutePath()) + '/' + kTemporaryPrefix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix;
        for (int i = 0; i < kTemporaryRandomLength; ++i)
            tempPath.append(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);   // new: nobody else holds it
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Flushes a folder's entries (a rename in it) to the disk. A folder that we
// may write but not read cannot be opened to be synced, and a file system
// that cannot sync folders (EINVAL) has nothing more to offer: the rename
// stands in both cases.
int syncFolder(const QString &folder)
{
    Fd fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return errno == EACCES ? 0 : errno;
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        return errno;
    return fd.reset();
}

// Writes to a new file beside the target and renames it over the target.
// Returns errno, or -1 when the new file could not keep the old file's owner
// (the caller then writes in place).
int replaceAtomically(const QString &target, const QByteArray &bytes, const struct stat *old,
                      WriteProgress *progress)
{
    QByteArray tempPath;
    Fd fd(createTemporaryBeside(target, tempPath));
    if (!fd.valid())
        return errno;
    auto fail = [&](int error) {
        fd.reset();
        ::unlink(tempPath.constData());
        return error;
    };
    if (old) {
        struct stat created;
        if (::fstat(fd.get(), &created) != 0)
            return fail(errno);
        if ((created.st_uid != old->st_uid || created.st_gid != old->st_gid)
            && ::fchown(fd.get(), old->st_uid, old->st_gid) != 0)
            return fail(-1);
        // After fchown, which clears the set-user-ID and set-group-ID bits.
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
            return fail(errno);
    }
    if (int error = progress ? writeAllBytes(fd.get(), bytes, *progress) : writeAllBytes(fd.get(), bytes))
        return fail(error);
    // A full disk may show only here, when the data reaches the device.
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    // The last moment the old file can still be kept.
    if (progress && !progress->written(bytes.size(), bytes.size()))
        return fail(ECANCELED);
    if (int error = fd.reset())
        return fail(error);
    if (::rename(tempPath.constData(), nativePath(target).constData()) != 0)
        return fail(errno);
    // The new name is durable only once the folder is on the disk too.
    return syncFolder(QFileInfo(target).absolutePath());
}

// Overwrites the file's own bytes (keeps owner, hard links and inode). Before
// the first byte is overwritten, the old bytes and the new ones are complete
// on disk in the recovery folder, so that a kill in the middle loses neither;
// they go when the file is complete. A failed write puts the old bytes back.
// Returns the empty text on success, otherwise the reason in Japanese.
QString overwriteInPlace(const QString &target, const QByteArray &bytes, const QString &recoveryFolder)
{
    const QByteArray path = nativePath(target);
    Fd fd(::open(path.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        return describeError(errno);
    QByteArray original;
    if (int error = readUpTo(fd.get(), std::numeric_limits<qint64>::max(), original))
        return describeError(error);

    InPlaceSaveRecord record;
    if (const QString failure = record.begin(recoveryFolder, target, original, bytes); !failure.isEmpty())
        return QStringLiteral("このファイルはその場で書き換える必要がありますが、"
                              "元の内容の控えを復元用フォルダー「%1」に作れませんでした。\n%2")
            .arg(recoveryFolder, failure);

    auto restore = [&](int error) {
        if (::ftruncate(fd.get(), 0) == 0 && ::lseek(fd.get(), 0, SEEK_SET) == 0
            && writeAllBytes(fd.get(), original) == 0 && ::fsync(fd.get()) == 0)
            record.finish();
        return describeError(error);
    };
    if (::ftruncate(fd.get(), 0) != 0 || ::lseek(fd.get(), 0, SEEK_SET) != 0)
        return restore(errno);
    if (int error = writeAllBytes(fd.get(), bytes))
        return restore(error);
    if (::fsync(fd.get()) != 0)
        return restore(errno);
    if (int error = fd.reset())
        return describeError(error);
    record.finish();
    return {};
}

// Removes the temporary files that replaceAtomically leaves beside a file when
// the program is killed during a save: the user's own regular files named as
// isTemporaryName says, that no save in progress holds locked.
void removeLeftTemporaries(const QString &target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isTemporaryName(name, info.fileName()))
            continue;
        const QByteArray entryPath = nativePath(folder.filePath(name));
        Fd entry(::open(entryPath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat entryInfo;
        if (entry.valid() && ::fstat(entry.get(), &entryInfo) == 0 && S_ISREG(entryInfo.st_mode)
            && entryInfo.st_uid == ::geteuid() && ::flock(entry.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(entryPath.constData());
    }
}

} // namespace

int readUpTo(int fd, qint64 limit, QByteArray &out)
{
    char buffer[65536];
    for (qint64 total = 0;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        total += got;
        if (total > limit)
            return EFBIG;
        out.append(buffer, got);
    }
}

int writeAllBytes(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

QString describeError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが拒否されました。");
    case ENOENT: return QStringLiteral("ファイルまたはフォルダーが見つかりません。");
    case ENOTDIR: return QStringLiteral("フォルダーが見つかりません。");
    case EISDIR: return QStringLiteral("フォルダーです。");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ディスクの空き容量が足りません。");
    case EROFS: return QStringLiteral("読み取り専用のファイルシステムです。");
    case EIO: return QStringLiteral("入出力エラーが発生しました。");
    case ENAMETOOLONG: return QStringLiteral("ファイル名が長すぎます。");
    case ELOOP: return QStringLiteral("シンボリックリンクが循環しています。");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("ファイルが使用中です。");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

ReadOutcome readDocumentFile(const QString &path, std::optional<Encoding> encoding)
{
    ReadOutcome outcome;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    Fd fd(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        const int error = errno;
        outcome.status = error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
        outcome.reason = describeError(error);
        return outcome;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        outcome.reason = describeError(errno);
        return outcome;
    }
    if (S_ISDIR(info.st_mode)) {
        outcome.reason = describeError(EISDIR);
        return outcome;
    }
    if (!S_ISREG(info.st_mode)) {
        outcome.reason = QStringLiteral("通常のファイルではありません。");
        return outcome;
    }
    if (info.st_size > kMaxDocumentFileBytes) {
        outcome.reason = describeTooLarge(info.st_size);
        return outcome;
    }
    // Qt's containers throw std::bad_alloc when memory runs out; a file that
    // cannot be held is refused like any other, the other documents unharmed.
    try {
        QByteArray bytes;
        bytes.reserve(qsizetype(info.st_size));   // bounded by the check above
        if (int error = readUpTo(fd.get(), kMaxDocumentFileBytes, bytes)) {
            outcome.reason = error == EFBIG ? describeTooLarge(std::nullopt) : describeError(error);
            return outcome;
        }
        auto decoded = encoding ? decodeDocumentAs(bytes, *encoding) : decodeDocument(bytes);
        if (!decoded) {
            outcome.status = ReadOutcome::NotText;
            outcome.reason = QStringLiteral("テキストファイルではないか、対応していない文字コードです。");
            return outcome;
        }
        outcome.document = std::move(*decoded);
    } catch (const std::bad_alloc &) {
        outcome.document = {};
        outcome.reason = QStringLiteral("メモリーが足りないため読み込めません。");
        return outcome;
    }
    outcome.status = ReadOutcome::Read;
    return outcome;
}

// Written by hand rather than with QSaveFile, which replaces the file with
// a new one in every case: that would split a hard-linked file from its other
// names, give the file to the user who saves it instead of its owner, and
// put a regular file in place of a FIFO or a device. Here a hard-linked file,
// and one whose owner the new file cannot keep, is written in place; only a
// regular file is written at all.
// Both forms of writeFileSafely; progress may be null.
static QString writeFileReporting(const QString &path, const QByteArray &bytes, const QString &recoveryFolder,
                                  WriteProgress *progress)
{
    QString target;
    if (const QString refusal = resolveLinks(path, target); !refusal.isEmpty())
        return refusal;

    struct stat old;
    const bool exists = ::stat(nativePath(target).constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return describeError(errno);
    if (exists && S_ISDIR(old.st_mode))
        return describeError(EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        return QStringLiteral("通常のファイルではないため保存できません。");
    // A read-only file stays as it is, although the folder would let us
    // replace it.
    if (exists && ::access(nativePath(target).constData(), W_OK) != 0)
        return describeError(errno);

    // A hard-linked file must stay one file with its links.
    if (exists && old.st_nlink > 1)
        return overwriteInPlace(target, bytes, recoveryFolder);
    removeLeftTemporaries(target);
    const int error = replaceAtomically(target, bytes, exists ? &old : nullptr, progress);
    // The folder takes no new file, or the new one could not keep the owner:
    // write into the existing file instead, if it lets us.
    if (exists && (error == -1 || error == EACCES || error == EPERM))
        return overwriteInPlace(target, bytes, recoveryFolder);
    return error ? describeError(error) : QString();
}

QString writeFileSafely(const QString &path, const QByteArray &bytes, const QString &recoveryFolder)
{
    return writeFileReporting(path, bytes, recoveryFolder, nullptr);
}

QString writeFileSafely(const QString &path, const QByteArray &bytes, const QString &recoveryFolder,
                        WriteProgress &progress)
{
    return writeFileReporting(path, bytes, recoveryFolder, &progress);
}

} // namespace surimaru
