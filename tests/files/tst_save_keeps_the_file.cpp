// What a save keeps of the file it writes over: its other hard links, its
// owner, its symbolic links; and what a new file gets: the user's umask.
// Links that lead nowhere or round in a circle are told, and nothing typed
// is lost. A name as long as the file system allows is saved, and another
// user's link in a folder that everyone may write to is not followed.
#include "file_bytes.h"
#include "test_window.h"
#include "typing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Uses lstat, so a symbolic link is described itself rather than its target; any failure ends the
// whole run through qFatal.
struct stat statOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return info;
}

// The target text is stored as given; a relative one is resolved from the link's folder when
// followed.
void makeSymlink(const QString &target, const QString &link)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) != 0)
        qFatal("cannot make the symbolic link %s", qPrintable(link));
}

// Sets the process's umask for one scope.
class UmaskScope {
public:
    // umask sets the new mask and returns the old one, which the destructor puts back.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }
    // Not copyable, so the old mask is put back exactly once.
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_old;
};

// The user's text is still in the document, unsaved, under its old name.
void verifyNothingLost(TestWindow &w, const QString &caption, const QString &text)
{
    QCOMPARE(w.active()->caption(), caption);
    QCOMPARE(w.active()->text(), text);
    QVERIFY(w.active()->isChanged());
}

} // namespace

class SaveKeepsTheFileTest : public QObject {
    Q_OBJECT
private slots:
    void hardLinkedFileIsWrittenInPlace();
    void ownerIsKeptWhenRootSaves();
    void newFileFollowsTheUmask_data();
    void newFileFollowsTheUmask();
    void symbolicLinkLoopIsToldAtOpen();
    void saveAsOntoASymbolicLinkLoopLosesNothing();
    void danglingLinkOpensEmptyAndTheFirstSaveCreatesItsTarget();
    void danglingLinkIntoAMissingFolderLosesNothing();
    void fileWithALongNameIsSaved_data();
    void fileWithALongNameIsSaved();
    void temporariesLeftByAnInterruptedSaveGo_data();
    void temporariesLeftByAnInterruptedSaveGo();
    void anotherUsersLinkInASharedFolderIsNotFollowed_data();
    void anotherUsersLinkInASharedFolderIsNotFollowed();
};

void SaveKeepsTheFileTest::hardLinkedFileIsWrittenInPlace()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    const QString twin = w.path(QStringLiteral("twin.htm"));
    writeBytes(path, "<p>old</p>\r\n");
    // twin is a second name for the same inode, so the file's link count becomes 2.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()), 0);
    const ino_t inode = statOf(path).st_ino;

    w.open(path);
    typeText(w.active(), QStringLiteral("新しい"));
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(!w.active()->isChanged());
    // One file under both names, the new text under both.
    QCOMPARE(readBytes(path), QByteArray("新しい<p>old</p>\r\n"));
    QCOMPARE(readBytes(twin), readBytes(path));
    // The same inode under both names and a link count of 2 show the save wrote into the existing
    // file; a new file put in its place would give path another inode and leave twin with the old
    // text.
    QCOMPARE(statOf(path).st_ino, inode);
    QCOMPARE(statOf(twin).st_ino, inode);
    QCOMPARE(statOf(path).st_nlink, nlink_t(2));
}

void SaveKeepsTheFileTest::ownerIsKeptWhenRootSaves()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    TestWindow w;
    const QString path = w.path(QStringLiteral("theirs.htm"));
    writeBytes(path, "<p>theirs</p>\r\n");
    const QByteArray nativePath = QFile::encodeName(path);
    QCOMPARE(::chown(nativePath.constData(), nobody, nogroup), 0);
    // A mode the check at the end expects to find unchanged.
    QCOMPARE(::chmod(nativePath.constData(), 0640), 0);

    w.open(path);
    typeText(w.active(), QStringLiteral("root: "));
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(path), QByteArray("root: <p>theirs</p>\r\n"));
    const struct stat after = statOf(path);
    // Root wrote the new text, yet the file still belongs to the other user and group, with mode
    // 0640.
    QCOMPARE(after.st_uid, nobody);
    QCOMPARE(after.st_gid, nogroup);
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
}

void SaveKeepsTheFileTest::newFileFollowsTheUmask_data()
{
    QTest::addColumn<mode_t>("umask");
    QTest::addColumn<mode_t>("mode");
    // A new file gets 0666 with the umask bits cleared: 0666 & ~022 is 0644 and 0666 & ~077 is
    // 0600.
    QTest::newRow("umask 022: rw-r--r--") << mode_t(022) << mode_t(0644);
    QTest::newRow("umask 002: rw-rw-r--") << mode_t(002) << mode_t(0664);
    QTest::newRow("umask 077: rw-------") << mode_t(077) << mode_t(0600);
}

void SaveKeepsTheFileTest::newFileFollowsTheUmask()
{
    QFETCH(mode_t, umask);
    QFETCH(mode_t, mode);
    TestWindow w;
    const QString path = w.path(QStringLiteral("new.htm"));
    typeText(w.active(), QStringLiteral("<p>new</p>"));
    w.dialogs.saveAnswers << path;
    {
        // The mask holds only for the Save As; the scope puts the old one back before the checks
        // run.
        const UmaskScope scope(umask);
        w.run(QStringLiteral("FileSaveAs"));
    }
    QVERIFY(w.dialogs.messages.isEmpty());
    // The saved text ends with the CRLF a save adds.
    QCOMPARE(readBytes(path), QByteArray("<p>new</p>\r\n"));
    QCOMPARE(statOf(path).st_mode & 07777, mode);
}

void SaveKeepsTheFileTest::symbolicLinkLoopIsToldAtOpen()
{
    TestWindow w;
    const QString first = w.path(QStringLiteral("first.htm"));
    const QString second = w.path(QStringLiteral("second.htm"));
    // first points at second and second at first, so following either never ends.
    makeSymlink(second, first);
    makeSymlink(first, second);

    w.dialogs.openAnswers << first;
    w.run(QStringLiteral("FileOpen"));

    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("ファイル「%1」を開けませんでした。\nシンボリックリンクが循環しています。").arg(first));
    // Only the untitled window remains, and it is the active one.
    QCOMPARE(w->documents().size(), 1);
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
}

void SaveKeepsTheFileTest::saveAsOntoASymbolicLinkLoopLosesNothing()
{
    TestWindow w;
    const QString first = w.path(QStringLiteral("first.htm"));
    const QString second = w.path(QStringLiteral("second.htm"));
    makeSymlink(second, first);
    makeSymlink(first, second);
    typeText(w.active(), QStringLiteral("大事な文章\n二行目"));

    w.dialogs.saveAnswers << first;
    w.run(QStringLiteral("FileSaveAs"));

    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("ファイル「%1」を保存できませんでした。\nシンボリックリンクが循環しています。").arg(first));
    // The Save As failed, so the document keeps its untitled name and its typed text, still
    // unsaved.
    verifyNothingLost(w, QStringLiteral("無題0"), QStringLiteral("大事な文章\n二行目"));
    // The links are left as they were, and nothing was put beside them.
    QCOMPARE(QFileInfo(first).symLinkTarget(), second);
    QCOMPARE(QFileInfo(second).symLinkTarget(), first);
    // Listing hidden and system entries too, apart from . and .., finds only the two links.
    QCOMPARE(QDir(w.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("first.htm"), QStringLiteral("second.htm")}));
}

void SaveKeepsTheFileTest::danglingLinkOpensEmptyAndTheFirstSaveCreatesItsTarget()
{
    TestWindow w;
    const QString link = w.path(QStringLiteral("link.htm"));
    const QString target = w.path(QStringLiteral("target.htm"));
    // A relative target, resolved next to link.htm: target.htm in the same folder.
    makeSymlink(QStringLiteral("target.htm"), link);

    DocumentWindow *document = w.open(link);
    // A link to nothing opens as an empty document under the link's name, with no message.
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(document->caption(), link);
    QCOMPARE(document->text(), QString());
    typeText(document, QStringLiteral("<p>はじめの一行</p>"));
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(!document->isChanged());
    // The save created the target and left the link a link.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("<p>はじめの一行</p>\r\n"));
}

void SaveKeepsTheFileTest::danglingLinkIntoAMissingFolderLosesNothing()
{
    TestWindow w;
    const QString link = w.path(QStringLiteral("link.htm"));
    // The target's folder does not exist, so nothing can be written through the link.
    makeSymlink(w.path(QStringLiteral("gone/target.htm")), link);

    w.open(link);
    typeText(w.active(), QStringLiteral("消えては困る"));
    w.run(QStringLiteral("FileSave"));

    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("ファイル「%1」を保存できませんでした。\nファイルまたはフォルダーが見つかりません。").arg(link));
    verifyNothingLost(w, link, QStringLiteral("消えては困る"));
    QVERIFY(QFileInfo(link).isSymLink());
    // The save did not create the missing folder.
    QVERIFY(!QFileInfo::exists(w.path(QStringLiteral("gone"))));
}

void SaveKeepsTheFileTest::fileWithALongNameIsSaved_data()
{
    QTest::addColumn<QString>("name");
    // File systems take names of up to 255 bytes.
    QTest::newRow("255 bytes: aaa…a.htm") << QString(251, u'a') + QStringLiteral(".htm");
    // 82 characters of three UTF-8 bytes each, plus "a.htm", make 251 bytes.
    QTest::newRow("251 bytes: あああ…あa.htm") << QString(82, u'あ') + QStringLiteral("a.htm");
}

void SaveKeepsTheFileTest::fileWithALongNameIsSaved()
{
    QFETCH(QString, name);
    // Guards the rows: each encoded name is at least 251 bytes, within 4 of the 255-byte limit.
    QVERIFY(QFile::encodeName(name).size() >= 251);
    TestWindow w;
    const QString path = w.path(name);
    writeBytes(path, "<p>old</p>\r\n");

    w.open(path);
    typeText(w.active(), QStringLiteral("新しい"));
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(!w.active()->isChanged());
    QCOMPARE(readBytes(path), QByteArray("新しい<p>old</p>\r\n"));
    // Only the file remains in the folder, hidden entries included, so no temporary was left.
    QCOMPARE(QDir(w.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void SaveKeepsTheFileTest::temporariesLeftByAnInterruptedSaveGo_data()
{
    QTest::addColumn<QString>("leftName");
    QTest::addColumn<bool>("heldBySave");
    QTest::addColumn<bool>("removed");
    // Stale temporaries of both name forms for page.htm are removed; one locked by a running save,
    // one made for another file, and one that merely starts with the same prefix are kept.
    QTest::newRow(".surimaru-Ab12Cd34Ef56") << QStringLiteral(".surimaru-Ab12Cd34Ef56") << false << true;
    QTest::newRow(".page.htm.Ab12Cd (older versions)") << QStringLiteral(".page.htm.Ab12Cd") << false << true;
    QTest::newRow(".surimaru-Ab12Cd34Ef56 of a save going on")
        << QStringLiteral(".surimaru-Ab12Cd34Ef56") << true << false;
    QTest::newRow(".other.htm.Ab12Cd (older versions, another file)")
        << QStringLiteral(".other.htm.Ab12Cd") << false << false;
    QTest::newRow(".surimaru-notes.txt") << QStringLiteral(".surimaru-notes.txt") << false << false;
}

void SaveKeepsTheFileTest::temporariesLeftByAnInterruptedSaveGo()
{
    QFETCH(QString, leftName);
    QFETCH(bool, heldBySave);
    QFETCH(bool, removed);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    const QString left = w.path(leftName);
    writeBytes(path, "<p>old</p>\r\n");
    // Cut-off bytes, as an interrupted save leaves them.
    writeBytes(left, "<p>half wr");
    // A save going on holds its temporary file locked.
    QFile held(left);
    if (heldBySave) {
        QVERIFY(held.open(QIODevice::ReadOnly));
        // With LOCK_NB, flock takes the exclusive lock at once or fails; 0 means it is held.
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    }

    w.open(path);
    typeText(w.active(), QStringLiteral("新しい"));
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(path), QByteArray("新しい<p>old</p>\r\n"));
    // The leftover is gone exactly in the rows marked removed.
    QCOMPARE(QFileInfo::exists(left), !removed);
}

void SaveKeepsTheFileTest::anotherUsersLinkInASharedFolderIsNotFollowed_data()
{
    constexpr uid_t root = 0;
    constexpr uid_t nobody = 65534;
    QTest::addColumn<mode_t>("folderMode");
    QTest::addColumn<uid_t>("folderOwner");
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("followed");
    // In a sticky folder anyone may write to, another user's link is not followed, whether or not
    // its target exists; the saving user's own link, a link of the folder's owner, and any link in
    // a folder without the sticky bit are followed.
    QTest::newRow("/tmp-like: nobody's link -> root's file") << mode_t(01777) << root << nobody << true << false;
    QTest::newRow("/tmp-like: nobody's link -> nothing") << mode_t(01777) << root << nobody << false << false;
    QTest::newRow("/tmp-like: root's own link") << mode_t(01777) << root << root << true << true;
    QTest::newRow("/tmp-like, nobody's: nobody's link") << mode_t(01777) << nobody << nobody << true << true;
    QTest::newRow("not sticky: nobody's link") << mode_t(0777) << root << nobody << true << true;
}

void SaveKeepsTheFileTest::anotherUsersLinkInASharedFolderIsNotFollowed()
{
    QFETCH(mode_t, folderMode);
    QFETCH(uid_t, folderOwner);
    QFETCH(uid_t, linkOwner);
    QFETCH(bool, targetExists);
    QFETCH(bool, followed);
    // Handing the folder and the link to another user needs root, so the saving user is root.
    if (::geteuid() != 0)
        QSKIP("only root can give a link to another user");
    TestWindow w;
    const QString shared = w.path(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    // gid_t(-1) leaves the group as it is.
    QCOMPARE(::chown(QFile::encodeName(shared).constData(), folderOwner, gid_t(-1)), 0);
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), folderMode), 0);
    const QString target = w.path(QStringLiteral("root-only.htm"));
    if (targetExists) {
        writeBytes(target, "<p>root only</p>\r\n");
        // Only root can read or write the target.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    }
    const QString link = shared + QStringLiteral("/page.htm");
    makeSymlink(target, link);
    // lchown changes the link's own owner, not its target's.
    QCOMPARE(::lchown(QFile::encodeName(link).constData(), linkOwner, gid_t(-1)), 0);
    typeText(w.active(), QStringLiteral("上書き"));

    w.dialogs.saveAnswers << link;
    w.run(QStringLiteral("FileSaveAs"));

    // Either way the link stays a link and nothing else appears in the shared folder.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("page.htm")});
    if (followed) {
        QVERIFY(w.dialogs.messages.isEmpty());
        // Followed: the text went to the target through the link.
        QCOMPARE(readBytes(target), QByteArray("上書き\r\n"));
        return;
    }
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("ファイル「%1」を保存できませんでした。\n「%1」は、誰でも書き込めるフォルダーに"
                            "他のユーザーが置いたシンボリックリンクです。別の場所のファイルを書き換えるおそれが"
                            "あるため、リンク先には保存しません。")
                 .arg(link));
    // Refused: the document stays untitled and unsaved with its text, and the target is neither
    // made nor changed.
    verifyNothingLost(w, QStringLiteral("無題0"), QStringLiteral("上書き"));
    QCOMPARE(QFileInfo::exists(target), targetExists);
    if (targetExists)
        QCOMPARE(readBytes(target), QByteArray("<p>root only</p>\r\n"));
}

QTEST_MAIN(SaveKeepsTheFileTest)
#include "tst_save_keeps_the_file.moc"
