/*
 * Checks how the main window reacts when another program writes, replaces or deletes a file that
 * is open in a document. Files are changed through the otherProgram helpers, the window's
 * QFileSystemWatcher reports the change, and a child object named DiskWatch runs a timer that must
 * stop before anything is told. A change is told when its document becomes active, or when the
 * main window is active or gets activated, and only once per change. Answering Yes reloads the
 * file as one undoable step, and a deleted file leaves its document marked changed. Saves made by
 * the program itself must tell nothing.
 */
#include "file_bytes.h"
#include "other_program.h"
#include "test_window.h"
#include "typing.h"

#include "shell/status_panels.h"

#include <QApplication>
#include <QFileSystemWatcher>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// The opened file uses CR LF line breaks and the other program's version uses LF, so a reload can
// be seen changing the document's line-ending format.
const QByteArray kOpened = "<p>old</p>\r\n";
const QByteArray kTheirs = "<p>theirs</p>\n<p>two</p>\n";

// Makes the document the active one and lets the queued notice run.
void activate(TestWindow &w, DocumentWindow *document)
{
    w->mdiArea()->setActiveSubWindow(document);
    QCoreApplication::processEvents();
}

// findChild searches recursively, so the watcher is found wherever it sits under the main window.
QFileSystemWatcher *watcherOf(TestWindow &w)
{
    return w->findChild<QFileSystemWatcher *>();
}

// Waits until the watch reported a change and the moment it waits for
// quiet has passed.
bool settledAfterAChange(TestWindow &w)
{
    // The spy only catches emissions made after it exists. The watcher delivers its signal through
    // the event loop that wait() runs, so a call made right after the write still sees it.
    QSignalSpy changed(watcherOf(w), &QFileSystemWatcher::fileChanged);
    if (!changed.wait(5000))
        return false;
    // Takes the first QTimer under the DiskWatch object; once that timer is inactive, the quiet
    // period has ended.
    const QTimer *settle = w->findChild<QObject *>(QStringLiteral("DiskWatch"))->findChild<QTimer *>();
    const bool settled = QTest::qWaitFor([settle] { return !settle->isActive(); }, 5000);
    // One more pass runs whatever the timer's timeout queued before the caller looks at the
    // messages.
    QCoreApplication::processEvents();
    return settled;
}

// Focusing first makes Ctrl+Z reach the editor's own undo, the same path a user's key press takes.
void undoByKey(DocumentWindow *document)
{
    document->textControl()->setFocus();
    QTest::keyClick(document->textControl(), Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

// Telling the user when another program changed or deleted an open file.
class DiskWatchTest : public QObject {
    Q_OBJECT
private slots:
    void activationTellsOnceAndReloadIsOneUndo();
    void declinedNoticeReturnsOnlyForTheNextChange();
    void unsavedChangesAreAskedAboutAndComeBackByUndo();
    void deletedFileIsToldOnceAndTheDocumentKept();
    void theSaveQuestionCountsAsTelling();
    void changeWhileTheProgramIsActiveIsTold();
    void changeInTheBackgroundIsToldWhenTheMainWindowIsActivated();
    void fileReplacedByRenameStaysWatched();
    void fileDeletedAndWrittenAgainIsWatchedAgain();
    void closedDocumentsFileIsWatchedNoMore();
    void ownSavesTriggerNothing_data();
    void ownSavesTriggerNothing();
};

// The last line break of the file is not part of the document's text: kTheirs ends in "\n", yet
// the text ends in "</p>".
void DiskWatchTest::activationTellsOnceAndReloadIsOneUndo()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    // The second document gives the test somewhere to move the activation away to and back from.
    w.run(QStringLiteral("FileNew"));
    DocumentWindow *other = w.active();
    otherProgram::writes(path, kTheirs);

    w.dialogs.messageAnswers << QMessageBox::Yes;
    // Activating the page shows the notice, and the queued Yes reloads it.
    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 1);
    const ShownMessage &told = w.dialogs.messages[0];
    QCOMPARE(told.title, QStringLiteral("ファイルの変更"));
    QCOMPARE(told.icon, QMessageBox::Question);
    QVERIFY(told.text.contains(path));
    QVERIFY(told.text.contains(QStringLiteral("読み込み直しますか？")));
    QCOMPARE(page->text(), QStringLiteral("<p>theirs</p>\n<p>two</p>"));
    // The format comes from the file again: LF line breaks now.
    QCOMPARE(page->fileFormat().lineEnding, LineEnding::Lf);
    QVERIFY(!page->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QString());

    // Switching away and back shows nothing more, because this change has already been told.
    activate(w, other);
    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 1);

    // The whole reload is one undo step. One Ctrl+Z brings back the old text, and the document is
    // then marked changed because it no longer matches the file.
    undoByKey(page);
    QCOMPARE(page->text(), QStringLiteral("<p>old</p>"));
    QVERIFY(page->isChanged());
    undoByKey(page);   // nothing older: the document was opened with that text
    QCOMPARE(page->text(), QStringLiteral("<p>old</p>"));
}

// Declining keeps the old text and leaves the document unchanged. The same change is not told
// again on later activations, but a new write to the file is.
void DiskWatchTest::declinedNoticeReturnsOnlyForTheNextChange()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    w.run(QStringLiteral("FileNew"));
    DocumentWindow *other = w.active();

    otherProgram::replaces(path, kTheirs);
    activate(w, page);   // unscripted: No
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(page->text(), QStringLiteral("<p>old</p>"));
    QVERIFY(!page->isChanged());

    activate(w, other);
    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 1);

    // The switch to the other document and back makes this new change be told, with Yes queued
    // just before the return.
    otherProgram::writes(path, "<p>third</p>\r\n");
    activate(w, other);
    w.dialogs.messageAnswers << QMessageBox::Yes;
    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 2);
    QCOMPARE(page->text(), QStringLiteral("<p>third</p>"));
}

// The notice mentions the unsaved typing. Reloading still clears the changed mark, and one undo
// returns to the text as it was before the reload, typed part included.
void DiskWatchTest::unsavedChangesAreAskedAboutAndComeBackByUndo()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    typeAtEnd(page, QStringLiteral("<p>mine</p>"));
    w.run(QStringLiteral("FileNew"));
    otherProgram::writes(path, kTheirs);

    w.dialogs.messageAnswers << QMessageBox::Yes;
    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("保存されていない変更")));
    QCOMPARE(page->text(), QStringLiteral("<p>theirs</p>\n<p>two</p>"));
    QVERIFY(!page->isChanged());

    undoByKey(page);
    QCOMPARE(page->text(), QStringLiteral("<p>old</p><p>mine</p>"));
    QVERIFY(page->isChanged());
}

// A deletion is told once and keeps the text. Because the user has been told, a later FileSave
// recreates the file without another message.
void DiskWatchTest::deletedFileIsToldOnceAndTheDocumentKept()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    w.run(QStringLiteral("FileNew"));
    DocumentWindow *other = w.active();
    otherProgram::deletes(path);

    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("ファイルの削除"));
    QVERIFY(w.dialogs.messages[0].text.contains(path));
    QCOMPARE(page->text(), QStringLiteral("<p>old</p>"));
    // Closing must ask: the text lives only in the document now.
    QVERIFY(page->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));

    activate(w, other);
    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 1);

    // Told already: the save writes the file again without asking.
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    // The save keeps the document's CR LF format, so the file comes back byte for byte as it was
    // opened.
    QCOMPARE(readBytes(path), kOpened);
    QVERIFY(!page->isChanged());
}

// The document has unsaved typing and the file has changed on disk, so FileSave asks first, and
// the Cancel leaves the file as the other program wrote it. That question counts as telling the
// user, so activating the page later shows no second notice and keeps the typed text.
void DiskWatchTest::theSaveQuestionCountsAsTelling()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    typeAtEnd(page, QStringLiteral("<p>mine</p>"));
    otherProgram::writes(path, kTheirs);
    w.run(QStringLiteral("FileSave"));   // unscripted: Cancel
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("保存の確認"));

    w.run(QStringLiteral("FileNew"));
    activate(w, page);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(page->text(), QStringLiteral("<p>old</p><p>mine</p>"));
    QCOMPARE(readBytes(path), kTheirs);
}

// With the main window active, the change is told without any switch of documents, but only after
// the quiet period, hence the polling QTRY_COMPARE.
void DiskWatchTest::changeWhileTheProgramIsActiveIsTold()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    QTRY_VERIFY(w->isActiveWindow());
    // The path must be in the watch before the write, or the change would never be reported.
    QTRY_VERIFY(watcherOf(w)->files().contains(path));

    w.dialogs.messageAnswers << QMessageBox::Yes;
    otherProgram::writes(path, kTheirs);
    QTRY_COMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(page->text(), QStringLiteral("<p>theirs</p>\n<p>two</p>"));
}

// While another window is active, the change is taken in but nothing is shown; activating the main
// window then brings up the notice.
void DiskWatchTest::changeInTheBackgroundIsToldWhenTheMainWindowIsActivated()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    QTRY_VERIFY(watcherOf(w)->files().contains(path));

    // Another window has the focus, as when the user works in another program.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_VERIFY(elsewhere.isActiveWindow());

    otherProgram::writes(path, kTheirs);
    // Waiting until the settle timer has stopped shows the change was seen and held back, not
    // simply not yet processed.
    QVERIFY(settledAfterAChange(w));
    QVERIFY(w.dialogs.messages.isEmpty());

    w.dialogs.messageAnswers << QMessageBox::Yes;
    w->activateWindow();
    QTRY_COMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(page->text(), QStringLiteral("<p>theirs</p>\n<p>two</p>"));
}

// Each replacement must leave the path watched. No answer is queued for the first two notices,
// which are declined; then a plain write is told and reloaded.
void DiskWatchTest::fileReplacedByRenameStaysWatched()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_VERIFY(watcherOf(w)->files().contains(path));

    otherProgram::replaces(path, "first\r\n");
    QTRY_COMPARE(w.dialogs.messages.size(), 1);   // declined
    otherProgram::replaces(path, "second\r\n");
    QTRY_COMPARE(w.dialogs.messages.size(), 2);
    w.dialogs.messageAnswers << QMessageBox::Yes;
    otherProgram::writes(path, "third\r\n");
    QTRY_COMPARE(w.dialogs.messages.size(), 3);
    QCOMPARE(page->text(), QStringLiteral("third"));
}

// After a deletion, the file written again at the same path is told as a change, reloaded, and
// watched once more, so a later write is caught too.
void DiskWatchTest::fileDeletedAndWrittenAgainIsWatchedAgain()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *page = w.open(path);
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_VERIFY(watcherOf(w)->files().contains(path));

    otherProgram::deletes(path);
    QTRY_COMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("ファイルの削除"));

    w.dialogs.messageAnswers << QMessageBox::Yes;
    writeBytes(path, "again\r\n");
    QTRY_COMPARE(w.dialogs.messages.size(), 2);
    QCOMPARE(w.dialogs.messages[1].title, QStringLiteral("ファイルの変更"));
    QCOMPARE(page->text(), QStringLiteral("again"));
    QTRY_VERIFY(watcherOf(w)->files().contains(path));

    w.dialogs.messageAnswers << QMessageBox::Yes;
    otherProgram::writes(path, "third\r\n");
    QTRY_COMPARE(w.dialogs.messages.size(), 3);
    QCOMPARE(page->text(), QStringLiteral("third"));
}

// Closing the only document removes its path from the watch, and the test folder is not left among
// the watched directories either.
void DiskWatchTest::closedDocumentsFileIsWatchedNoMore()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    w.open(path);
    QTRY_VERIFY(watcherOf(w)->files().contains(path));
    w.run(QStringLiteral("FileClose"));
    QTRY_VERIFY(!watcherOf(w)->files().contains(path));
    QVERIFY(!watcherOf(w)->directories().contains(w.folder.path()));
}

// The rows name the two ways the program's own save can reach the file; the second hard link is
// what sets up the in-place case.
void DiskWatchTest::ownSavesTriggerNothing_data()
{
    QTest::addColumn<bool>("hardLinked");
    QTest::newRow("replaced by rename") << false;
    QTest::newRow("hard link, written in place") << true;
}

void DiskWatchTest::ownSavesTriggerNothing()
{
    QFETCH(bool, hardLinked);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    // ::link returns 0 on success, giving the file a second name in the same folder.
    if (hardLinked)
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(w.path(QStringLiteral("second-name.htm"))).constData()), 0);
    DocumentWindow *page = w.open(path);
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_VERIFY(watcherOf(w)->files().contains(path));

    // Two rounds of typing and saving, each waiting for the watcher's report and the quiet period,
    // so that any notice a save might cause would already have appeared.
    for (int round = 0; round < 2; ++round) {
        typeAtEnd(page, QString::number(round));
        w.run(QStringLiteral("FileSave"));
        QVERIFY(settledAfterAChange(w));
    }
    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(!page->isChanged());

    // Still watched after its own saves.
    otherProgram::writes(path, kTheirs);
    QTRY_COMPARE(w.dialogs.messages.size(), 1);
}

QTEST_MAIN(DiskWatchTest)
#include "tst_disk_watch.moc"
