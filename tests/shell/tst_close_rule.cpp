/*
 * Checks what closing a document or the main window does with unsaved text. It covers whether the
 * user is asked, what each answer at the save prompt leads to, and what the Edit menu, the
 * FileSave command and the status panels show afterwards. Each test builds a TestWindow, queues in
 * w.dialogs the answers its dialogs will give, runs a command or closes the window, then reads
 * back the messages shown, the files written and the document count. Answers are used in the order
 * the prompts appear, so a close that asks about several documents takes one queued answer per
 * prompt, in document order.
 */
#include "file_bytes.h"
#include "test_window.h"

#include "shell/status_panels.h"

#include <QFile>
#include <QMenu>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Inserts text at the editor's cursor so the document counts as changed; the default single
// character is enough to make a close ask.
void modify(DocumentWindow *document, const QString &text = QStringLiteral("x"))
{
    document->textControl()->insertPlainText(text);
}

// The Edit menu is visible only while a document is open, so its visibility tells whether the last
// document really closed.
bool editMenuShown(MainWindow &window)
{
    return window.menu(QStringLiteral("Edit"))->menuAction()->isVisible();
}

} // namespace

class CloseRuleTest : public QObject {
    Q_OBJECT
private slots:
    void unmodifiedDocumentClosesWithoutAQuestion();
    void promptNamesTheDocument();
    void answersAtThePromptOfTheLastDocument_data();
    void answersAtThePromptOfTheLastDocument();
    void yesOnAKnownFileSavesWithoutADialog();
    void failedSaveKeepsTheDocumentOpen();
    void mainWindowCloseAsksEveryDocumentAndSavesEachToItsOwnFile();
    void cancelAtAnyPromptStopsTheWholeClose();
    void settingsStepRunsFirstEvenWhenTheCloseIsCancelled();
};

// A fresh TestWindow starts with one untitled, unmodified document, so closing it must show no
// message and leave no document.
void CloseRuleTest::unmodifiedDocumentClosesWithoutAQuestion()
{
    TestWindow w;
    w.run(QStringLiteral("FileClose"));
    QCOMPARE(w->documentCount(), 0);
    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(!editMenuShown(*w));
    QVERIFY(!w->command(QStringLiteral("FileSave"))->isEnabled());
    // Panel 1 keeps the caption of the window that closed.
    QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("無題0"));
}

// Cancel is queued so that the prompt returns without closing; only the wording, title, icon and
// three buttons of that single prompt are checked.
void CloseRuleTest::promptNamesTheDocument()
{
    TestWindow w;
    modify(w.active());
    QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));
    w.dialogs.messageAnswers << QMessageBox::Cancel;
    w.run(QStringLiteral("FileClose"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    const ShownMessage &prompt = w.dialogs.messages[0];
    QCOMPARE(prompt.text, QStringLiteral("無題0は保存されていません。保存しますか？"));
    QCOMPARE(prompt.title, QStringLiteral("保存の確認"));
    QCOMPARE(prompt.icon, QMessageBox::Question);
    QCOMPARE(prompt.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// Each row pairs the answer at the save prompt with what the file dialog then returns, and the
// expected outcome. In the Yes rows the file dialog decides: a name saves and closes, while an
// empty answer leaves both the document and the disk untouched.
void CloseRuleTest::answersAtThePromptOfTheLastDocument_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("saveDialogAnswer");   // "-" when no dialog is expected
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("fileWritten");

    QTest::newRow("no: closes, changes dropped") << QMessageBox::No << "-" << true << false;
    QTest::newRow("cancel: stays") << QMessageBox::Cancel << "-" << false << false;
    QTest::newRow("yes, name chosen: saved and closed") << QMessageBox::Yes << "out.htm" << true << true;
    // Cancelling the file dialog keeps the document, as Cancel at the prompt does.
    QTest::newRow("yes, file dialog cancelled: stays") << QMessageBox::Yes << "" << false << false;
}

void CloseRuleTest::answersAtThePromptOfTheLastDocument()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, saveDialogAnswer);
    QFETCH(bool, closes);
    QFETCH(bool, fileWritten);

    TestWindow w;
    const QString path = w.path(QStringLiteral("out.htm"));
    modify(w.active(), QStringLiteral("abc"));
    // Panels 4 and 5 are read before the close so the test can require them to empty when the
    // document closes and to stay as they were when it stays open.
    const QString formatShown = w->statusPanels()->panelText(5);
    QVERIFY(!formatShown.isEmpty());
    w.dialogs.messageAnswers << answer;
    // Only rows that expect the file dialog queue an answer: an empty answer becomes a null
    // QString, and a name becomes the full path in the test's folder.
    if (saveDialogAnswer != QLatin1String("-"))
        w.dialogs.saveAnswers << (saveDialogAnswer.isEmpty() ? QString() : path);

    w.run(QStringLiteral("FileClose"));

    QCOMPARE(w->documentCount(), closes ? 0 : 1);
    QCOMPARE(QFile::exists(path), fileWritten);
    // A written file holds the typed text followed by a CR LF line break.
    if (fileWritten)
        QCOMPARE(readBytes(path), QByteArray("abc\r\n"));
    QCOMPARE(editMenuShown(*w), !closes);
    QCOMPARE(w->command(QStringLiteral("FileSave"))->isEnabled(), !closes);
    QCOMPARE(w->statusPanels()->panelText(4), closes ? QString() : QStringLiteral("変更あり"));
    QCOMPARE(w->statusPanels()->panelText(5), closes ? QString() : formatShown);
    // A document that stays open must still be marked changed, so a later close asks again.
    if (!closes)
        QVERIFY(w.active()->isChanged());
}

// The first FileSave uses up the only queued file name. The Yes at the close prompt must then save
// to that known path, so saveRequests stays at one and the file holds both edits, v1 followed by
// "v2 ".
void CloseRuleTest::yesOnAKnownFileSavesWithoutADialog()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("known.htm"));
    w.dialogs.saveAnswers << path;
    modify(w.active(), QStringLiteral("v1"));
    w.run(QStringLiteral("FileSave"));
    modify(w.active(), QStringLiteral("v2 "));
    w.dialogs.messageAnswers << QMessageBox::Yes;
    w.run(QStringLiteral("FileClose"));
    QCOMPARE(w.dialogs.saveRequests.size(), 1);
    QCOMPARE(readBytes(path), QByteArray("v1v2 \r\n"));
    QCOMPARE(w->documentCount(), 0);
}

// The chosen path lies in a folder that does not exist, so the write fails. The second message is
// the error naming the file, and the document stays open, changed and still untitled.
void CloseRuleTest::failedSaveKeepsTheDocumentOpen()
{
    TestWindow w;
    modify(w.active());
    w.dialogs.messageAnswers << QMessageBox::Yes;
    w.dialogs.saveAnswers << w.path(QStringLiteral("no-such-folder/page.htm"));
    w.run(QStringLiteral("FileClose"));
    QCOMPARE(w->documentCount(), 1);
    QCOMPARE(w.dialogs.messages.size(), 2);
    QCOMPARE(w.dialogs.messages[1].title, QStringLiteral("エラー"));
    QVERIFY(w.dialogs.messages[1].text.contains(QStringLiteral("page.htm")));
    QVERIFY(w.active()->isChanged());
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    QVERIFY(editMenuShown(*w));
}

// Three documents are open, and the unmodified third closes without a prompt, so two Yes answers
// and two file names suffice. The prompts come in the order the documents were created, and each
// save takes the next queued name, so zero goes to first.htm and one to second.htm.
void CloseRuleTest::mainWindowCloseAsksEveryDocumentAndSavesEachToItsOwnFile()
{
    TestWindow w;
    const QString first = w.path(QStringLiteral("first.htm"));
    const QString second = w.path(QStringLiteral("second.htm"));
    DocumentWindow *untitled0 = w.active();
    modify(untitled0, QStringLiteral("zero"));
    w.run(QStringLiteral("FileNew"));
    modify(w.active(), QStringLiteral("one"));
    w.run(QStringLiteral("FileNew"));   // 無題2, unmodified: no prompt

    w.dialogs.messageAnswers << QMessageBox::Yes << QMessageBox::Yes;
    w.dialogs.saveAnswers << first << second;
    QVERIFY(w->close());

    QCOMPARE(w.dialogs.messages.size(), 2);
    QVERIFY(w.dialogs.messages[0].text.startsWith(QStringLiteral("無題0")));
    QVERIFY(w.dialogs.messages[1].text.startsWith(QStringLiteral("無題1")));
    QCOMPARE(readBytes(first), QByteArray("zero\r\n"));
    QCOMPARE(readBytes(second), QByteArray("one\r\n"));
    QCOMPARE(w->documentCount(), 0);
}

// No on the first document and Cancel on the second: the Cancel stops the whole close, close()
// returns false, and both documents stay open, even the one whose prompt was answered No.
void CloseRuleTest::cancelAtAnyPromptStopsTheWholeClose()
{
    TestWindow w;
    modify(w.active());
    w.run(QStringLiteral("FileNew"));
    modify(w.active());
    w.dialogs.messageAnswers << QMessageBox::No << QMessageBox::Cancel;
    QVERIFY(!w->close());
    QCOMPARE(w->documentCount(), 2);
    QVERIFY(w->isVisible());
    QVERIFY(editMenuShown(*w));
}

// Each closeRequested emission is recorded with the number of messages shown at that moment. Zero
// proves it fired before the save prompt, and it is recorded even though Cancel then stops the
// close.
void CloseRuleTest::settingsStepRunsFirstEvenWhenTheCloseIsCancelled()
{
    TestWindow w;
    modify(w.active());
    QStringList order;
    connect(&*w, &MainWindow::closeRequested, this, [&] {
        order << QStringLiteral("settings:%1").arg(w.dialogs.messages.size());
    });
    w.dialogs.messageAnswers << QMessageBox::Cancel;
    QVERIFY(!w->close());
    QCOMPARE(order, QStringList{QStringLiteral("settings:0")});
    QCOMPARE(w.dialogs.messages.size(), 1);
}

QTEST_MAIN(CloseRuleTest)
#include "tst_close_rule.moc"
