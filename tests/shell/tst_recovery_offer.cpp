/*
 * Tests crash recovery: DocumentJournal writes an edited document's text to a .journal file in the
 * recovery folder, and offerLeftDocuments finds journals left there and lets the user restore,
 * keep or discard them. Killed runs are faked in two ways. leaveJournal serializes a
 * RecoveryRecord by hand. journalOfAKilledRun runs a real TestWindow, forces a journal write and
 * reads the file back, and restoreJournal plants those bytes in a fresh window and answers
 * Restore. The tests cover when journals are written and removed, what restored documents contain
 * and save, how damaged or foreign files are handled, and the recovery dialog's own table.
 */
#include "file_bytes.h"
#include "other_program.h"
#include "test_window.h"

#include "storage/recovery_folder.h"
#include "storage/recovery_journal.h"
#include "shell/document_journal.h"
#include "workspace/recovery_dialog.h"
#include "shell/recovery_offer.h"

#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Every helper below finds the folder through the window's options rather than a fixed path.
QString recoveryFolder(TestWindow &w)
{
    return w->options().recoveryFolder;
}

QStringList journalFiles(TestWindow &w)
{
    // Waiting first makes sure that any journal write still in progress has finished before the
    // folder is listed.
    w->documentJournal()->journal().waitForDone();
    // Only *.journal files directly in the folder are counted; QDir::Files leaves out subfolders
    // such as damaged.
    return QDir(recoveryFolder(w)).entryList({QStringLiteral("*.journal")}, QDir::Files);
}

// Leaves a journal as a run that was killed would have left it.
void leaveJournal(TestWindow &w, const QString &fileName, const QString &caption, const QString &text,
                  const FileFormat &format, int minutesAgo)
{
    RecoveryRecord record;
    record.caption = caption;
    // A caption starting with 無題 marks an untitled document with no file path; any other caption
    // is used as the path.
    record.filePath = caption.startsWith(QStringLiteral("無題")) ? QString() : caption;
    record.format = format;
    record.text = text;
    // minutesAgo sets the record's time back by that many minutes, so 3 gives 180 seconds before
    // now.
    record.savedAt = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    // makeRecoveryFolder reports a problem as a non-empty string, so an empty result is expected.
    QVERIFY(makeRecoveryFolder(recoveryFolder(w)).isEmpty());
    writeBytes(recoveryFolder(w) + u'/' + fileName, serializeRecoveryRecord(record));
}

void typeInto(DocumentWindow *document, const QString &text)
{
    document->textControl()->setFocus();
    QTest::keyClicks(document->textControl(), text);
}

// What a run that was killed leaves of the file it had open with an edit:
// its journal. With afterJournal, the run goes on to save (as one that was
// not killed would) and that function is told the bytes it saved.
QByteArray journalOfAKilledRun(const QString &path, const QString &typed,
                               const std::function<void(const QByteArray &)> &afterJournal = {})
{
    TestWindow run;
    run.open(path);
    typeInto(run.active(), typed);
    // writeNow writes at once rather than waiting for the quiet pause, so the journal exists
    // before the folder is read.
    run->documentJournal()->writeNow(run.active());
    const QStringList left = journalFiles(run);
    // Only the one opened document was edited, so exactly one journal is expected; anything else
    // stops the whole test program.
    if (left.size() != 1)
        qFatal("the edited document left %lld journals", qlonglong(left.size()));
    const QByteArray journal = readBytes(recoveryFolder(run) + u'/' + left[0]);
    // The same run saves only after its journal has been read, so the caller learns what an
    // uninterrupted session writes, to compare with a later restore.
    if (afterJournal) {
        run.run(QStringLiteral("FileSave"));
        afterJournal(readBytes(path));
    }
    return journal;
}

// Starts again after the kill: offers the journal and restores it.
DocumentWindow *restoreJournal(TestWindow &w, const QByteArray &journal)
{
    if (!makeRecoveryFolder(recoveryFolder(w)).isEmpty())
        qFatal("no recovery folder");
    writeBytes(recoveryFolder(w) + QStringLiteral("/killed-1.journal"), journal);
    // One Restore answer is queued for the single journal the dialog will list.
    w.dialogs.recoveryAnswers << QList<RecoveryChoice>{RecoveryChoice::Restore};
    offerLeftDocuments(*w.window);
    // The restored document is taken as the last in the window's list and made active, so FileSave
    // acts on it.
    DocumentWindow *restored = w->documents().constLast();
    w->mdiArea()->setActiveSubWindow(restored);
    return restored;
}

QList<ShownMessage> saveQuestions(const TestWindow &w)
{
    QList<ShownMessage> questions;
    // Only messages titled 保存の確認 are counted, so other messages in the same test do not change the
    // count.
    for (const ShownMessage &message : w.dialogs.messages)
        if (message.title == QStringLiteral("保存の確認"))
            questions << message;
    return questions;
}

void setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // The file is opened before setFileTime because Qt sets the time on an open file; tests use
    // this to make a file look older than a journal.
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of %s", qPrintable(path));
}

} // namespace

class RecoveryOfferTest : public QObject {
    Q_OBJECT
private slots:
    void editedDocumentIsJournaledAfterAQuietPause();
    void longStretchOfTypingIsJournaledWithoutAPause();
    void journalGoesWhenTheDocumentIsSavedOrClosed_data();
    void journalGoesWhenTheDocumentIsSavedOrClosed();
    void unmodifiedDocumentLeavesNoJournal();
    void leftDocumentsAreRestoredKeptOrDiscarded();
    void damagedFilesAreReportedOnceAndNothingElseIsLost();
    void ownFilesAreNotOffered();
    void restoredDocumentSavesWhatAnUninterruptedOneWould_data();
    void restoredDocumentSavesWhatAnUninterruptedOneWould();
    void firstSaveAfterRestoreAsksWhenTheFileChanged_data();
    void firstSaveAfterRestoreAsksWhenTheFileChanged();
    void recoveryFolderOfAnotherUserIsRefusedAndEditingGoesOn();
    void dialogListsEveryDocumentAndReturnsTheChoices();
};

void RecoveryOfferTest::editedDocumentIsJournaledAfterAQuietPause()
{
    TestWindow w;
    typeInto(w.active(), QStringLiteral("<p>abc"));
    // The 日本語 part is inserted directly as a single edit, so the record's text has to carry
    // non-ASCII characters.
    w.active()->textControl()->insertPlainText(QStringLiteral("日本語"));
    // Typing alone writes nothing: the write waits for a pause.
    QVERIFY(journalFiles(w).isEmpty());
    // Polled for up to three quiet periods: one file must appear after typing stops.
    QTRY_COMPARE_WITH_TIMEOUT(journalFiles(w).size(), 1, 3 * DocumentJournal::kQuietMs);
    const ParsedRecoveryRecord parsed = parseRecoveryRecord(readBytes(recoveryFolder(w) + u'/' + journalFiles(w)[0]));
    QVERIFY2(parsed.record, qPrintable(parsed.problem));
    QCOMPARE(parsed.record->text, QStringLiteral("<p>abc日本語"));
    // The record keeps the untitled caption and an empty path, which is what leaveJournal also
    // produces for 無題 captions.
    QCOMPARE(parsed.record->caption, QStringLiteral("無題0"));
    QVERIFY(parsed.record->filePath.isEmpty());
}

void RecoveryOfferTest::longStretchOfTypingIsJournaledWithoutAPause()
{
    // A key every 50 ms never leaves the quiet pause; the deadline still
    // writes the text while the typing goes on.
    QTemporaryDir folder;
    RecoveryJournal journal(folder.path(), QStringLiteral("session"));
    DocumentJournal documents(journal, nullptr, JournalTiming{400, 1000});
    DocumentWindow document(QStringLiteral("無題0"));
    document.show();
    documents.watch(&document);
    QTimer typist;
    typist.setInterval(50);
    // The lambda's context object is the document, and each tick types one more a into it.
    connect(&typist, &QTimer::timeout, &document, [&] { typeInto(&document, QStringLiteral("a")); });
    typist.start();

    const auto journalFilesThere = [&] {
        journal.waitForDone();
        return QDir(folder.path()).entryList({QStringLiteral("*.journal")}, QDir::Files);
    };
    QTRY_COMPARE_WITH_TIMEOUT(journalFilesThere().size(), 1, 5000);
    // The typist must still be running when the file appears, which shows the write did not wait
    // for typing to stop.
    QVERIFY(typist.isActive());
    const ParsedRecoveryRecord parsed = parseRecoveryRecord(readBytes(folder.filePath(journalFilesThere()[0])));
    QVERIFY2(parsed.record, qPrintable(parsed.problem));
    // Only the start of the text is checked, since more keys keep arriving while the journal is
    // read.
    QVERIFY(parsed.record->text.startsWith(QStringLiteral("aaaa")));
    typist.stop();
}

void RecoveryOfferTest::journalGoesWhenTheDocumentIsSavedOrClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << QStringLiteral("FileSave");
    QTest::newRow("closed without saving") << QStringLiteral("FileClose");
    QTest::newRow("main window closed without saving") << QStringLiteral("FileExit");
}

void RecoveryOfferTest::journalGoesWhenTheDocumentIsSavedOrClosed()
{
    QFETCH(QString, how);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, "old\r\n");
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    typeInto(w.active(), QStringLiteral("new "));
    // Marking the document changed ensures that the forced write below leaves a journal.
    w.active()->setChanged(true);
    w->documentJournal()->writeNow(w.active());
    QCOMPARE(journalFiles(w).size(), 1);

    // Two No answers cover a save prompt for the document and one for closing the main window,
    // whichever the row brings up.
    w.dialogs.messageAnswers << QMessageBox::No << QMessageBox::No;   // do not save
    w.run(how);
    // Every row must remove the journal, including the rows that close without saving.
    QVERIFY(journalFiles(w).isEmpty());
    // Only FileSave changes the file; the text typed at the caret's start gives "new old".
    if (how == QStringLiteral("FileSave"))
        QCOMPARE(readBytes(path), QByteArray("new old\r\n"));
    else
        QCOMPARE(readBytes(path), QByteArray("old\r\n"));
}

void RecoveryOfferTest::unmodifiedDocumentLeavesNoJournal()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, "text\r\n");
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // Even a forced write leaves no journal for a document opened and not edited.
    w->documentJournal()->writeNow(w.active());
    QVERIFY(journalFiles(w).isEmpty());
}

void RecoveryOfferTest::leftDocumentsAreRestoredKeptOrDiscarded()
{
    TestWindow w;
    const QString named = w.path(QStringLiteral("ページ.htm"));
    writeBytes(named, "on disk\r\n");
    // Older than the journal: the file has not changed since the edit.
    setModificationTime(named, QDateTime::currentDateTime().addSecs(-600));
    const FileFormat sjis{Encoding::ShiftJis, false, LineEnding::Lf, false, {}};
    leaveJournal(w, QStringLiteral("old-1.journal"), named, QStringLiteral("変更した本文\n二行目"), sjis, 3);
    leaveJournal(w, QStringLiteral("old-2.journal"), QStringLiteral("無題0"), QStringLiteral("無題の本文"), {}, 2);
    leaveJournal(w, QStringLiteral("old-3.journal"), QStringLiteral("無題5"), QStringLiteral("残す"), {}, 1);
    leaveJournal(w, QStringLiteral("old-4.journal"), QStringLiteral("無題6"), QStringLiteral("捨てる"), {}, 0);
    // Answers follow the listing order: the first two are restored, 無題5 is kept and 無題6 discarded.
    w.dialogs.recoveryAnswers << QList<RecoveryChoice>{RecoveryChoice::Restore, RecoveryChoice::Restore,
                                                       RecoveryChoice::Keep, RecoveryChoice::Discard};
    offerLeftDocuments(*w.window);

    QCOMPARE(w.dialogs.recoveryRequests.size(), 1);
    const QList<RecoveryListing> &listed = w.dialogs.recoveryRequests[0];
    QCOMPARE(listed.size(), 4);
    QCOMPARE(listed[0].caption, named);
    QCOMPARE(listed[1].caption, QStringLiteral("無題0"));
    // The last journal was left 0 minutes ago, so its listed time is within a minute of now.
    QVERIFY(qAbs(listed[3].savedAt.secsTo(QDateTime::currentDateTime())) < 60);

    const QList<DocumentWindow *> documents = w->documents();
    // Three documents: the one the window starts with plus the two restored; kept and discarded
    // journals open nothing.
    QCOMPARE(documents.size(), 3);
    DocumentWindow *restoredNamed = documents[1];
    QCOMPARE(restoredNamed->caption(), named);
    QCOMPARE(restoredNamed->text(), QStringLiteral("変更した本文\n二行目"));
    QVERIFY(restoredNamed->fileFormat() == sjis);
    // The restored document keeps the recorded encoding and line ending, and counts as changed
    // although nothing was typed.
    QVERIFY(restoredNamed->isChanged());
    // An untitled one takes a number that no open document has.
    QCOMPARE(documents[2]->caption(), QStringLiteral("無題1"));
    QCOMPARE(documents[2]->text(), QStringLiteral("無題の本文"));
    QVERIFY(documents[2]->isChanged());
    w.run(QStringLiteral("FileNew"));
    // FileNew goes on past 無題1 to 無題2.
    QCOMPARE(w.active()->caption(), QStringLiteral("無題2"));
    // The file on disk is untouched until the user saves.
    QCOMPARE(readBytes(named), QByteArray("on disk\r\n"));

    // The restored ones are in this run's journal; the kept one stays as it was.
    const QStringList left = journalFiles(w);
    // Three files remain: journals for the two restored documents, plus old-3 as it was; old-4 is
    // gone.
    QCOMPARE(left.size(), 3);
    QVERIFY(left.contains(QStringLiteral("old-3.journal")));
    QVERIFY(!left.contains(QStringLiteral("old-4.journal")));

    restoredNamed->textControl()->setFocus();
    w->mdiArea()->setActiveSubWindow(restoredNamed);
    w.run(QStringLiteral("FileSave"));
    // Saving writes the restored text in the recorded Shift_JIS encoding with LF line ends,
    // replacing what was on disk.
    QCOMPARE(readBytes(named), QByteArray("\x95\xcf\x8d\x58\x82\xb5\x82\xbd\x96\x7b\x95\xb6\n\x93\xf1\x8d\x73\x96\xda"));
    // The save removes the named document's journal, leaving the untitled one's and old-3.
    QCOMPARE(journalFiles(w).size(), 2);
}

void RecoveryOfferTest::damagedFilesAreReportedOnceAndNothingElseIsLost()
{
    TestWindow w;
    leaveJournal(w, QStringLiteral("old-1.journal"), QStringLiteral("無題3"), QStringLiteral("無事な本文"), {}, 1);
    const QByteArray whole = readBytes(recoveryFolder(w) + QStringLiteral("/old-1.journal"));
    // Cutting three bytes off an intact journal gives a file cut off in the middle of writing.
    writeBytes(recoveryFolder(w) + QStringLiteral("/old-2.journal"), whole.left(whole.size() - 3));
    // 4096 zero bytes give a second damaged file of another kind.
    writeBytes(recoveryFolder(w) + QStringLiteral("/old-3.journal"), QByteArray(4096, '\0'));
    offerLeftDocuments(*w.window);

    // Both damaged files are named in one warning, the cut-off one with its reason, and only the
    // intact journal is offered.
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Warning);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("old-2.journal: 書き込みの途中で切れています。")));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("old-3.journal")));
    QCOMPARE(w.dialogs.recoveryRequests.size(), 1);
    QCOMPARE(w.dialogs.recoveryRequests[0].size(), 1);
    // The cut-off file ends up in the damaged subfolder inside the recovery folder.
    QVERIFY(QFile::exists(recoveryFolder(w) + QStringLiteral("/damaged/old-2.journal")));

    // Kept (the unscripted answer): offered again, damaged ones not reported again.
    offerLeftDocuments(*w.window);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.recoveryRequests.size(), 2);
    QCOMPARE(w.dialogs.recoveryRequests[1][0].caption, QStringLiteral("無題3"));
}

void RecoveryOfferTest::ownFilesAreNotOffered()
{
    TestWindow w;
    typeInto(w.active(), QStringLiteral("this run's text"));
    w->documentJournal()->writeNow(w.active());
    QCOMPARE(journalFiles(w).size(), 1);
    // A journal this run wrote itself is neither offered nor removed.
    offerLeftDocuments(*w.window);
    QVERIFY(w.dialogs.recoveryRequests.isEmpty());
    QCOMPARE(journalFiles(w).size(), 1);
}

void RecoveryOfferTest::restoredDocumentSavesWhatAnUninterruptedOneWould_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::newRow("CR only, UTF-8") << QByteArray("<p>一</p>\r<p>二</p>\r");
    QTest::newRow("mixed, mostly CR, Shift_JIS, no final break")
        << QByteArray("<p>\x88\xea</p>\r<p>b</p>\r<p>c</p>\r\n<p>d</p>\n<p>e</p>");
    // The explicit length of 10 keeps the embedded zero bytes, where a C string would stop at the
    // first one.
    QTest::newRow("UTF-16LE with BOM, LF") << QByteArray("\xff\xfe<\0p\0>\0\n\0", 10);
    QTest::newRow("EUC-JP, CRLF, no final break") << QByteArray("<p>\xb0\xec</p>\r\n<p>\xc6\xf3</p>");
}

void RecoveryOfferTest::restoredDocumentSavesWhatAnUninterruptedOneWould()
{
    QFETCH(QByteArray, original);
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("page.htm"));
    writeBytes(path, original);
    QByteArray uninterrupted;
    // The callback keeps the saved bytes; the file is then reset to its original bytes so the
    // restore starts from the state before that save.
    const QByteArray journal = journalOfAKilledRun(path, QStringLiteral("abc"),
                                                   [&](const QByteArray &saved) { uninterrupted = saved; });
    writeBytes(path, original);   // as the killed run left it

    TestWindow w;
    DocumentWindow *restored = restoreJournal(w, journal);
    // A restored named document takes its file path as caption.
    QCOMPARE(restored->caption(), path);
    w.run(QStringLiteral("FileSave"));
    // The save must match what the uninterrupted run saved, byte for byte, encoding and line
    // endings included.
    QCOMPARE(readBytes(path), uninterrupted);
}

void RecoveryOfferTest::firstSaveAfterRestoreAsksWhenTheFileChanged_data()
{
    QTest::addColumn<bool>("journalOfAnEarlierVersion");   // kept no record of the file
    QTest::addColumn<QString>("afterTheKill");
    QTest::addColumn<QString>("noteSays");
    QTest::addColumn<QString>("saveAsks");                 // empty: saves without a question
    const QString unsaved = QStringLiteral("保存されていない変更");
    const QString changed = QStringLiteral("ほかのプログラムによって変更されています");
    const QString deleted = QStringLiteral("ほかのプログラムによって削除されています");
    QTest::newRow("file untouched") << false << QString() << unsaved << QString();
    QTest::newRow("file touched, bytes the same") << false << QStringLiteral("touches") << unsaved << QString();
    QTest::newRow("file rewritten") << false << QStringLiteral("writes") << changed << changed;
    // Same size and time but different bytes: this must still be reported as a change.
    QTest::newRow("file rewritten, time kept") << false << QStringLiteral("writesKeepingTheTime") << changed
                                               << changed;
    QTest::newRow("file replaced") << false << QStringLiteral("replaces") << changed << changed;
    // Told in the offer: saving makes the file again, as after the notice.
    QTest::newRow("file deleted") << false << QStringLiteral("deletes") << deleted << QString();
    QTest::newRow("earlier journal, file untouched") << true << QString() << unsaved << QString();
    QTest::newRow("earlier journal, file rewritten") << true << QStringLiteral("writes") << changed << changed;
}

void RecoveryOfferTest::firstSaveAfterRestoreAsksWhenTheFileChanged()
{
    QFETCH(bool, journalOfAnEarlierVersion);
    QFETCH(QString, afterTheKill);
    QFETCH(QString, noteSays);
    QFETCH(QString, saveAsks);
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("a.html"));
    const QByteArray before = "<p>before</p>\r\n";
    const QByteArray theirs = "<p>the other program's text</p>\r\n";
    writeBytes(path, before);
    QByteArray journal;
    if (journalOfAnEarlierVersion) {
        // Such a journal names the file and the time of the edit, nothing more.
        setModificationTime(path, QDateTime::currentDateTime().addSecs(-600));
        RecoveryRecord record;
        record.caption = record.filePath = path;
        // The text is what the other branch produces by typing mine at the start, so both branches
        // restore the same text.
        record.text = QStringLiteral("mine<p>before</p>");
        record.savedAt = QDateTime::currentDateTime().addSecs(-60);
        journal = serializeRecoveryRecord(record);
    } else {
        journal = journalOfAKilledRun(path, QStringLiteral("mine"));
    }
    if (afterTheKill == QStringLiteral("touches"))
        otherProgram::touches(path);
    else if (afterTheKill == QStringLiteral("writes"))
        otherProgram::writes(path, theirs);
    else if (afterTheKill == QStringLiteral("writesKeepingTheTime"))
        otherProgram::writesKeepingTheTime(path, "<p>BEFORE</p>\r\n");   // the same size too
    else if (afterTheKill == QStringLiteral("replaces"))
        otherProgram::replaces(path, theirs);
    else if (afterTheKill == QStringLiteral("deletes"))
        otherProgram::deletes(path);
    // onDisk holds whatever the other program left, so a cancelled save can be checked to leave it
    // alone.
    const QByteArray onDisk = readBytes(path);

    TestWindow w;
    DocumentWindow *restored = restoreJournal(w, journal);
    QCOMPARE(w.dialogs.recoveryRequests.size(), 1);
    // The listing's note for the single restored document must name the file's state after the
    // kill.
    QVERIFY2(w.dialogs.recoveryRequests[0][0].note.contains(noteSays),
             qPrintable(w.dialogs.recoveryRequests[0][0].note));
    QCOMPARE(restored->text(), QStringLiteral("mine<p>before</p>"));

    w.run(QStringLiteral("FileSave"));   // the unscripted answer: キャンセル
    const QList<ShownMessage> asked = saveQuestions(w);
    // With no question, the save writes the restored text with CRLF and clears the flag; for a
    // deleted file this creates it again.
    if (saveAsks.isEmpty()) {
        QVERIFY(asked.isEmpty());
        QCOMPARE(readBytes(path), QByteArray("mine<p>before</p>\r\n"));
        QVERIFY(!restored->isChanged());
        return;
    }
    // The question goes unanswered, so the file keeps the bytes found before the save and the
    // document stays modified.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].text.contains(saveAsks), qPrintable(asked[0].text));
    QCOMPARE(readBytes(path), onDisk);
    QVERIFY(restored->isChanged());
}

void RecoveryOfferTest::recoveryFolderOfAnotherUserIsRefusedAndEditingGoesOn()
{
    // Giving a folder to another user needs root, so runs as any other user skip this test.
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    constexpr uid_t nobody = 65534;
    TestWindow w;
    leaveJournal(w, QStringLiteral("planted-1.journal"), QStringLiteral("無題3"), QStringLiteral("誰かの本文"), {}, 1);
    const QByteArray folder = QFile::encodeName(recoveryFolder(w));
    // Once the folder belongs to another user, offerLeftDocuments must refuse it.
    QCOMPARE(::chown(folder.constData(), nobody, nobody), 0);

    // Refused means no recovery dialog at all, and one warning that names the folder.
    offerLeftDocuments(*w.window);
    QVERIFY(w.dialogs.recoveryRequests.isEmpty());
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Warning);
    QVERIFY2(w.dialogs.messages[0].text.contains(recoveryFolder(w)), qPrintable(w.dialogs.messages[0].text));

    // Without recovery the editor goes on, and says it no second time.
    typeInto(w.active(), QStringLiteral("text"));
    w->documentJournal()->writeNow(w.active());
    w->documentJournal()->journal().waitForDone();
    // processEvents lets any queued message arrive before counting; a later write must neither
    // warn again nor add a file to that folder.
    QCoreApplication::processEvents();
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(QDir(recoveryFolder(w)).entryList(QDir::Files), QStringList{QStringLiteral("planted-1.journal")});
    QCOMPARE(w.active()->text(), QStringLiteral("text"));
}

void RecoveryOfferTest::dialogListsEveryDocumentAndReturnsTheChoices()
{
    const QDateTime time = QDateTime::currentDateTime();
    // Each row gives a caption, a time and a note; the third row's note is empty.
    RecoveryDialog dialog({{QStringLiteral("/a/ページ.htm"), time, QStringLiteral("保存されていない変更")},
                           {QStringLiteral("無題2"), time, QStringLiteral("保存されていない変更")},
                           {QStringLiteral("無題3"), time, QString()}});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("文書の復元"));
    QTableWidget *table = dialog.table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("/a/ページ.htm"));
    // The time column uses the current locale's short format.
    QCOMPARE(table->item(0, 1)->text(), QLocale().toString(time, QLocale::ShortFormat));
    // Every row starts on Restore.
    QCOMPARE(dialog.choices(), QList<RecoveryChoice>(3, RecoveryChoice::Restore));
    // Choices follow the combo boxes in the column with index 3, row by row.
    qobject_cast<QComboBox *>(table->cellWidget(1, 3))->setCurrentText(QStringLiteral("残しておく"));
    qobject_cast<QComboBox *>(table->cellWidget(2, 3))->setCurrentText(QStringLiteral("破棄する"));
    QCOMPARE(dialog.choices(), (QList<RecoveryChoice>{RecoveryChoice::Restore, RecoveryChoice::Keep,
                                                      RecoveryChoice::Discard}));
}

QTEST_MAIN(RecoveryOfferTest)
#include "tst_recovery_offer.moc"
