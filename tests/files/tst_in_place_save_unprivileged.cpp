// The read-only folder cases run as an unprivileged user: permission checks
// mean nothing to root.
#include "file_bytes.h"
#include "test_window.h"

#include "storage/recovery_folder.h"
#include "storage/recovery_journal.h"
#include "shell/document_journal.h"
#include "shell/recovery_offer.h"

#include <QDir>
#include <QMdiArea>
#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Read and search rights without write: no entry in the folder can be created, renamed or removed.
// A save there can only rewrite the existing file's contents.
constexpr auto kReadOnlyFolder = QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser;
// Adds the write bits back so that the TestWindow's temporary folder can be deleted.
constexpr auto kWritableFolder = kReadOnlyFolder | QFile::WriteOwner | QFile::WriteUser;

// Gives a locked folder its write permission back, so that the temporary
// folder can be removed. Declared after the TestWindow, it runs first.
struct Unlock {
    QString folder;
    // Failures are ignored here because this only cleans up. An Unlock with an empty folder
    // restores nothing.
    ~Unlock()
    {
        if (!folder.isEmpty())
            QFile::setPermissions(folder, kWritableFolder);
    }
};

bool privileged()
{
    // Root skips permission checks, so the read-only folder cases could not fail as intended and
    // are skipped.
    return ::geteuid() == 0;
}

// A file that has to be written in place: in a read-only folder, or with a
// second hard link.
QString inPlaceFile(TestWindow &w, bool readOnlyFolder, const QByteArray &bytes)
{
    // Always builds site/page.htm in the window's folder. A test that calls this twice would reuse
    // the same file.
    const QString folder = w.path(QStringLiteral("site"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/page.htm");
    writeBytes(path, bytes);
    if (readOnlyFolder)
        QFile::setPermissions(folder, kReadOnlyFolder);
    else if (::link(QFile::encodeName(path).constData(), QFile::encodeName(folder + QStringLiteral("/twin.htm")).constData()) != 0)
        qFatal("cannot make a hard link");
    return path;
}

void openAndType(TestWindow &w, const QString &path, const QString &text)
{
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // The text is inserted at the caret, which after opening is at position 0, so it comes before
    // the old text; for example "new " + "old\r\n" saves as "new old\r\n".
    w.active()->textControl()->insertPlainText(text);
}

QStringList recoveryFiles(TestWindow &w)
{
    // Waits for the journal's pending work first, so files it writes or removes in the background
    // are counted. Sorting by name keeps the indices stable.
    w->documentJournal()->journal().waitForDone();
    return QDir(w->options().recoveryFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class InPlaceSaveTest : public QObject {
    Q_OBJECT
private slots:
    void inPlaceSaveLeavesNothingBehind_data();
    void inPlaceSaveLeavesNothingBehind();
    void inPlaceSaveIsRefusedWithoutARecoveryCopy();
    void staleBackupNeverBlocksTheNextSave();
    void interruptedSaveIsOfferedWithBothVersions();
    void interruptedSaveIsOfferedAtTheNextOpen_data();
    void interruptedSaveIsOfferedAtTheNextOpen();
    void temporariesOfAKilledSaveGoAtTheNextSave();
};

void InPlaceSaveTest::inPlaceSaveLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("hard-linked file") << false;
    QTest::newRow("writable file in a read-only folder") << true;
}

// In both in-place cases the save shows no message, writes the new text, and clears the modified
// flag. It also leaves the recovery folder empty and no name containing "backup" in the site
// folder.
void InPlaceSaveTest::inPlaceSaveLeavesNothingBehind()
{
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && privileged())
        QSKIP("needs an unprivileged user (run through as_user.sh)");
    TestWindow w;
    const QString path = inPlaceFile(w, readOnlyFolder, "古い本文\r\n");
    const Unlock unlock{QFileInfo(path).absolutePath()};
    openAndType(w, path, QStringLiteral("新しい"));
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(path), QByteArray("新しい古い本文\r\n"));
    QVERIFY(!w.active()->isChanged());
    QVERIFY(recoveryFiles(w).isEmpty());
    for (const QString &name : QDir(unlock.folder).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!name.contains(QStringLiteral("backup")), qPrintable(name));
}

// This case uses the hard link, so it runs as root as well. A plain file in place of the recovery
// folder makes the copy of the old bytes impossible. The save is then refused with one message
// naming that folder, and the file and the modified flag stay unchanged.
void InPlaceSaveTest::inPlaceSaveIsRefusedWithoutARecoveryCopy()
{
    TestWindow w;
    const QString path = inPlaceFile(w, false, "old\r\n");
    // A file where the recovery folder should be: no copy can be made.
    writeBytes(w->options().recoveryFolder, "in the way");
    openAndType(w, path, QStringLiteral("new "));
    w.run(QStringLiteral("FileSave"));

    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("控え")));
    QVERIFY(w.dialogs.messages[0].text.contains(w->options().recoveryFolder));
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
    QVERIFY(w.active()->isChanged());
}

void InPlaceSaveTest::staleBackupNeverBlocksTheNextSave()
{
    if (privileged())
        QSKIP("needs an unprivileged user (run through as_user.sh)");
    TestWindow w;
    const QString path = inPlaceFile(w, true, "whole old text\r\n");
    const Unlock unlock{QFileInfo(path).absolutePath()};
    // An earlier save was killed: its copy of the old text is still there.
    InPlaceSaveRecord killed;
    // begin records an interrupted save, with the old and new bytes, for the path; it returns an
    // empty QString when that succeeds.
    QCOMPARE(killed.begin(w->options().recoveryFolder, path, "whole old text\r\n", "killed new text\r\n"), QString());

    // The user opens the file as it is (the offer of the two versions is
    // answered No) and saves it.
    openAndType(w, path, QStringLiteral("next "));
    // Opening shows one Question about the interrupted save. With no answer queued, it is
    // declined.
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Question);
    w.run(QStringLiteral("FileSave"));
    // The count is still 1, so the save itself raised no further message.
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(readBytes(path), QByteArray("next whole old text\r\n"));
    // The declined record is still the only one left, and its backup still holds the old text.
    const QList<StoredRecoveryRecord> left = interruptedSavesOf(w->options().recoveryFolder, path);
    QCOMPARE(left.size(), 1);
    QCOMPARE(readBytes(w->options().recoveryFolder + u'/' + left[0].record.backupName),
             QByteArray("whole old text\r\n"));
}

void InPlaceSaveTest::interruptedSaveIsOfferedWithBothVersions()
{
    if (privileged())
        QSKIP("needs an unprivileged user (run through as_user.sh)");
    TestWindow w;
    const QByteArray oldBytes = "<p>元の本文</p>\r\n";
    const QByteArray newBytes = "<p>新しい本文です</p>\r\n";
    const QString path = inPlaceFile(w, true, oldBytes);
    const Unlock unlock{QFileInfo(path).absolutePath()};
    // The state a kill during the write leaves: the record and the copy of
    // the old bytes, and the file cut short in the middle of a character.
    InPlaceSaveRecord killed;
    // Together with the truncated file, this reproduces what a kill during the write would leave.
    QCOMPARE(killed.begin(w->options().recoveryFolder, path, oldBytes, newBytes), QString());
    const QByteArray partial = newBytes.left(6);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(partial);
    }

    w.dialogs.recoveryAnswers << QList<RecoveryChoice>{RecoveryChoice::Restore};
    // offerLeftDocuments asks once, listing one entry captioned with the path and noting the
    // interrupted save. The Restore answer opens the new version under the path and the old one
    // under a fresh untitled caption, both modified.
    offerLeftDocuments(*w.window);

    QCOMPARE(w.dialogs.recoveryRequests.size(), 1);
    QCOMPARE(w.dialogs.recoveryRequests[0].size(), 1);
    QCOMPARE(w.dialogs.recoveryRequests[0][0].caption, path);
    QVERIFY(w.dialogs.recoveryRequests[0][0].note.contains(QStringLiteral("上書き保存の途中")));
    const QList<DocumentWindow *> documents = w->documents();
    QCOMPARE(documents.size(), 3);
    QCOMPARE(documents[1]->caption(), path);
    QCOMPARE(documents[1]->text(), QStringLiteral("<p>新しい本文です</p>"));
    QVERIFY(documents[1]->isChanged());
    QCOMPARE(documents[2]->caption(), QStringLiteral("無題1"));
    QCOMPARE(documents[2]->text(), QStringLiteral("<p>元の本文</p>"));
    QVERIFY(documents[2]->isChanged());
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("無題1")));
    // Nothing was written over the file; the versions are journaled instead.
    QCOMPARE(readBytes(path), partial);
    const QStringList left = recoveryFiles(w);
    // Both restored versions are kept as journal files rather than written anywhere near the file.
    QCOMPARE(left.size(), 2);
    QVERIFY(left[0].endsWith(QStringLiteral(".journal")) && left[1].endsWith(QStringLiteral(".journal")));

    // FileSave acts on the active subwindow, so the restored new version is activated first.
    w->mdiArea()->setActiveSubWindow(documents[1]);
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), newBytes);
}

void InPlaceSaveTest::interruptedSaveIsOfferedAtTheNextOpen_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("yes: both versions") << QMessageBox::Yes
                                        << QStringList{QStringLiteral("new text"), QStringLiteral("old text")};
    QTest::newRow("no: the file as it is") << QMessageBox::No << QStringList{QStringLiteral("new")};
}

void InPlaceSaveTest::interruptedSaveIsOfferedAtTheNextOpen()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, texts);
    TestWindow w;
    // "new" is what the file holds after the kill cut the write short.
    const QString path = inPlaceFile(w, false, "new");   // cut short by the kill
    InPlaceSaveRecord killed;
    QCOMPARE(killed.begin(w->options().recoveryFolder, path, "old text\r\n", "new text\r\n"), QString());

    w.dialogs.messageAnswers << answer;
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));

    QVERIFY(!w.dialogs.messages.isEmpty());
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Question);
    QVERIFY(w.dialogs.messages[0].text.contains(path));
    QStringList opened;
    // sliced(1) skips the starting document and keeps the ones the open produced, in window order.
    for (DocumentWindow *document : w->documents().sliced(1))
        opened << document->text();
    QCOMPARE(opened, texts);
    QCOMPARE(w->documents()[1]->caption(), path);
    QCOMPARE(readBytes(path), QByteArray("new"));
    w->documentJournal()->journal().waitForDone();
    // Yes consumes the record by opening both versions; No keeps it for a later offer. The journal
    // is drained first so that the removal has taken place before the count.
    QCOMPARE(interruptedSavesOf(w->options().recoveryFolder, path).size(), answer == QMessageBox::Yes ? 0 : 1);
}

void InPlaceSaveTest::temporariesOfAKilledSaveGoAtTheNextSave()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, "old\r\n");
    // The two names removed share the form dot, file name, dot, six characters. Each kept name
    // differs from that form: a four-character suffix, another file's name, or no leading dot.
    const QStringList killedSaves = {QStringLiteral(".page.htm.Ab12Cd"), QStringLiteral(".page.htm.zzzzzz")};
    const QStringList others = {QStringLiteral(".page.htm.keep"), QStringLiteral(".other.htm.Ab12Cd"),
                                QStringLiteral("page.htm.Ab12Cd")};
    for (const QString &name : killedSaves + others)
        writeBytes(w.path(name), "half");
    openAndType(w, path, QStringLiteral("new "));
    w.run(QStringLiteral("FileSave"));

    QCOMPARE(readBytes(path), QByteArray("new old\r\n"));
    for (const QString &name : killedSaves)
        QVERIFY2(!QFile::exists(w.path(name)), qPrintable(name));
    for (const QString &name : others)
        QVERIFY2(QFile::exists(w.path(name)), qPrintable(name));
}

// QTEST_MAIN runs every slot; the moc include belongs to the Q_OBJECT class defined here.
QTEST_MAIN(InPlaceSaveTest)
#include "tst_in_place_save_unprivileged.moc"
