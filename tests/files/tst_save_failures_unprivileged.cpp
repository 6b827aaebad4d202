// Runs as an unprivileged user: permission checks mean nothing to root.
#include "file_bytes.h"
#include "test_window.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Read and search for the owner only, with no write and no group or other bits: on a folder this
// stops entries from being added or removed.
constexpr auto kReadOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser;

} // namespace

class SaveFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveIntoAReadOnlyPlaceKeepsTheOldFile_data();
    void saveIntoAReadOnlyPlaceKeepsTheOldFile();
    void writableFileInAReadOnlyFolderIsWrittenInPlace();
    void unreadableFileIsNotOpened();
};

void SaveFailuresTest::initTestCase()
{
    // Root passes every permission check, so none of these failures could happen and the whole
    // case is skipped.
    if (::geteuid() == 0)
        QSKIP("permission checks need an unprivileged user (run through as_user.sh)");
}

void SaveFailuresTest::saveIntoAReadOnlyPlaceKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only file") << true << false;
    QTest::newRow("read-only file in read-only folder") << true << true;
}

void SaveFailuresTest::saveIntoAReadOnlyPlaceKeepsTheOldFile()
{
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    TestWindow w;
    const QString folder = w.path(QStringLiteral("site"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/page.htm");
    writeBytes(path, "old\r\n");
    // Queued answer for the open dialog, so FileOpen opens path without asking.
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // Permissions change only after the open, so opening succeeds and only the save meets them.
    if (fileReadOnly)
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    if (folderReadOnly)
        QVERIFY(QFile::setPermissions(folder, kReadOnly));

    w.active()->textControl()->insertPlainText(QStringLiteral("new "));
    w.run(QStringLiteral("FileSave"));

    // One error naming the file and the access-denied reason; the old bytes stay and the edit
    // stays unsaved under the same name.
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("エラー"));
    QVERIFY(w.dialogs.messages[0].text.contains(path));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("アクセスが拒否されました。")));
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
    QVERIFY(w.active()->isChanged());
    QCOMPARE(w.active()->caption(), path);
    // Hidden files are counted too, so a temporary left beside the file would show here.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Gives the folder its write bits back so the test's folder can be removed afterwards.
    QFile::setPermissions(folder, kReadOnly | QFile::WriteOwner | QFile::WriteUser);
}

void SaveFailuresTest::writableFileInAReadOnlyFolderIsWrittenInPlace()
{
    TestWindow w;
    const QString folder = w.path(QStringLiteral("site"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/page.htm");
    writeBytes(path, "old\r\n");
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // Only the folder is read-only; the file itself stays writable.
    QVERIFY(QFile::setPermissions(folder, kReadOnly));

    w.active()->textControl()->insertPlainText(QStringLiteral("new "));
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    // Nothing new can be made in the folder, yet the save succeeds by writing the existing file;
    // the typed text went in before "old".
    QCOMPARE(readBytes(path), QByteArray("new old\r\n"));
    QVERIFY(!w.active()->isChanged());
    QFile::setPermissions(folder, kReadOnly | QFile::WriteOwner | QFile::WriteUser);
}

void SaveFailuresTest::unreadableFileIsNotOpened()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("secret.htm"));
    writeBytes(path, "secret\r\n");
    // Write bits only: the file cannot be opened for reading.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteUser));
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // The count stays at the one window the test started with.
    QCOMPARE(w->documentCount(), 1);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("アクセスが拒否されました。")));
}

QTEST_MAIN(SaveFailuresTest)
#include "tst_save_failures_unprivileged.moc"
