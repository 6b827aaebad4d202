/*
 * Drives the find and replace dialogs through the main window's commands and checks what each
 * click does to the active document. A test sets the document's text from a picture string, where
 * [..] marks the selection and | the caret. It opens a dialog with EditFind or EditReplace, finds
 * it by the object name Form11 or Form15 and clicks its buttons. Results are read back as
 * pictures, and w.dialogs.messages holds each message the window showed. The _data slots fill the
 * tables their namesakes read with QFETCH.
 */
#include "selection_picture.h"
#include "test_window.h"

#include "editing/find_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class FindReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void findDialogOpensWithTheSelection();
    void replaceDialogOpensWithTheSelection();
    void keywordList();
    void findNext_data();
    void findNext();
    void replace_data();
    void replace();
    void replaceAll_data();
    void replaceAll();
    void shortcutsOpenTheDialogsFromTheDocument_data();
    void shortcutsOpenTheDialogsFromTheDocument();
    void eachDialogOpensOnce_data();
    void eachDialogOpensOnce();
    void buttonsActOnTheDocumentActiveAtTheClick();
    void buttonsWorkWhileTheDialogIsActive();
    void buttonsWithoutDocumentDoNothing();
    void dialogsAreFixedModelessToolWindows_data();
    void dialogsAreFixedModelessToolWindows();
};

namespace {

// Running EditFind while the dialog is open reuses it, as eachDialogOpensOnce checks; findChild
// yields null if no such dialog exists.
FindDialog *openFind(TestWindow &w)
{
    w.run("EditFind");
    return w->findChild<FindDialog *>("Form11");
}

ReplaceDialog *openReplace(TestWindow &w)
{
    w.run("EditReplace");
    return w->findChild<ReplaceDialog *>("Form15");
}

// What one click left behind: the document's picture, after "message: "
// when the click showed a message.
QString outcome(TestWindow &w, qsizetype messagesBefore)
{
    // messagesBefore is the count taken just before the click, so any growth belongs to that
    // click: 2 before and 3 after gives "message: " followed by the picture.
    const QString shown = w.dialogs.messages.size() > messagesBefore ? QStringLiteral("message: ") : QString();
    return shown + picture(w.active());
}

} // namespace

// The selected second "body" becomes the search text. The from-top box starts checked, so Find
// Next lands on the first occurrence rather than after the selection.
void FindReplaceTest::findDialogOpensWithTheSelection()
{
    TestWindow w;
    setPicture(w.active(), "<body> <[body]>");

    FindDialog *dialog = openFind(w);

    QVERIFY(dialog);
    QCOMPARE(dialog->searchBox()->currentText(), QStringLiteral("body"));
    QVERIFY(!dialog->searchBox()->lineEdit()->hasSelectedText());
    // 4 is the length of "body": the caret ends after the text, with nothing selected.
    QCOMPARE(dialog->searchBox()->lineEdit()->cursorPosition(), 4);
    QVERIFY(dialog->fromTopBox()->isChecked());
    QVERIFY(!dialog->matchCaseBox()->isChecked());

    // The first search starts at the top, whatever the caret.
    dialog->findNextButton()->click();
    QCOMPARE(picture(w.active()), QStringLiteral("<[body]> <body>"));
    QTRY_VERIFY(w.active()->textControl()->hasFocus());
}

// Here the search box is a line edit, not a combo box, and its text starts wholly selected.
void FindReplaceTest::replaceDialogOpensWithTheSelection()
{
    TestWindow w;
    setPicture(w.active(), "abc x [abc]");

    ReplaceDialog *dialog = openReplace(w);
    QCOMPARE(dialog->searchBox()->text(), QStringLiteral("abc"));
    QCOMPARE(dialog->searchBox()->selectedText(), QStringLiteral("abc"));
    QCOMPARE(dialog->replacementBox()->text(), QString());
    QVERIFY(dialog->fromTopBox()->isChecked());
    QVERIFY(!dialog->matchCaseBox()->isChecked());

    // The selected word is the search text: the first click replaces it,
    // then selects the first occurrence from the top.
    dialog->replacementBox()->setText(QStringLiteral("Z"));
    dialog->replaceButton()->click();

    QCOMPARE(picture(w.active()), QStringLiteral("[abc] x Z"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

// The combo box comes filled with 119 fixed entries; entries 110 and 111 are both "type", so
// duplicates are kept.
void FindReplaceTest::keywordList()
{
    TestWindow w;
    QComboBox *box = openFind(w)->searchBox();

    QCOMPARE(box->count(), 119);
    QCOMPARE(box->itemText(0), QStringLiteral("<"));
    QCOMPARE(box->itemText(1), QStringLiteral("<!--"));
    QCOMPARE(box->itemText(46), QStringLiteral("file://"));
    QCOMPARE(box->itemText(110), QStringLiteral("type"));
    QCOMPARE(box->itemText(111), QStringLiteral("type"));
    QCOMPARE(box->itemText(118), QStringLiteral("xmp"));

    // Picking an entry makes it the search text; searching adds nothing.
    box->setCurrentIndex(23);
    QCOMPARE(box->currentText(), QStringLiteral("body"));
    box->setEditText(QStringLiteral("nothing such"));
    // An editable QComboBox inserts typed text on Return by default; the unchanged count shows
    // that this one does not.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->count(), 119);
}

// Each row is added once per dialog, since both have Find Next, and only the end message differs.
// clicks holds the picture after each successive click, prefixed "message: " when that click
// reported the end of the search.
void FindReplaceTest::findNext_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("endMessage");

    const QString findEnd = QStringLiteral("文字列の検索が終了しました。");
    const QString replaceEnd = QStringLiteral("文字列の検索と置換が終了しました。");
    for (const auto &[dialog, end] : {std::pair{QStringLiteral("Form11"), findEnd},
                                      std::pair{QStringLiteral("Form15"), replaceEnd}}) {
        auto row = [&dialog = dialog](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(dialog), name); };
        // The caret is at the end, yet click 1 selects the first abc because from-top starts
        // checked. Click 2 selects the next one, and click 3 finds no more, keeps the selection
        // and shows the message.
        row("abc......abc| thrice") << dialog << "abc......abc|" << "abc" << false
                                    << QStringList{"[abc]......abc", "abc......[abc]",
                                                   "message: abc......[abc]"}
                                    << end;
        row("<body>, BODY, case off") << dialog << "|<body>" << "BODY" << false
                                      << QStringList{"<[body]>"} << end;
        row("<body>, BODY, case on") << dialog << "|<body>" << "BODY" << true
                                     << QStringList{"message: |<body>"} << end;
        // An empty search shows no message; each click drops the selection and puts the caret at
        // the start.
        row("a[b]ab, empty search") << dialog << "a[b]ab" << "" << false
                                    << QStringList{"|abab", "|abab"} << end;
    }
}

void FindReplaceTest::findNext()
{
    QFETCH(QString, dialog);
    QFETCH(QString, before);
    QFETCH(QString, search);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, clicks);
    QFETCH(QString, endMessage);

    TestWindow w;
    setPicture(w.active(), before);
    // The search box is a combo box in one dialog and a line edit in the other, so it is filled
    // per dialog before the shared click loop.
    QPushButton *findNextButton;
    QCheckBox *fromTop;
    if (dialog == "Form11") {
        FindDialog *find = openFind(w);
        find->searchBox()->setEditText(search);
        find->matchCaseBox()->setChecked(matchCase);
        findNextButton = find->findNextButton();
        fromTop = find->fromTopBox();
    } else {
        ReplaceDialog *replace = openReplace(w);
        replace->searchBox()->setText(search);
        replace->matchCaseBox()->setChecked(matchCase);
        findNextButton = replace->findNextButton();
        fromTop = replace->fromTopBox();
    }

    for (const QString &expected : clicks) {
        const qsizetype shown = w.dialogs.messages.size();
        findNextButton->click();
        QCOMPARE(outcome(w, shown), expected);
        // From-top clears on the first click and stays clear, so only a fresh dialog's first
        // search starts at the top.
        QVERIFY(!fromTop->isChecked());
    }
    for (const ShownMessage &message : w.dialogs.messages) {
        QCOMPARE(message.text, endMessage);
        QCOMPARE(message.title, QStringLiteral("Surihon"));
        QCOMPARE(message.icon, QMessageBox::Information);
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

// A Replace click replaces the selection when it matches the search text and then searches on;
// when nothing matching is selected, it only selects.
void FindReplaceTest::replace_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("clicks");

    // Click 1 selects the first abc, and click 2 replaces it and selects the second. Click 3
    // replaces that one, finds no more and leaves the caret after the last Z. Click 4 has nothing
    // to replace and reports the end again.
    QTest::newRow("|xx abc abc: first click only selects")
        << "|xx abc abc" << "abc" << "Z" << false
        << QStringList{"xx [abc] abc", "xx Z [abc]", "message: xx Z Z|", "message: xx Z Z|"};
    QTest::newRow("[ABC] abc, case off: ABC replaced")
        << "[ABC] abc" << "abc" << "Z" << false << QStringList{"Z [abc]", "message: Z Z|"};
    // With match case on, the selected ABC is no match, so click 1 only searches from the top.
    QTest::newRow("[ABC] abc, case on: ABC stays")
        << "[ABC] abc" << "abc" << "Z" << true << QStringList{"ABC [abc]", "message: ABC Z|"};
    // Click 1 replaces the selection, then the from-top search finds the abc inside the inserted
    // text. Click 2 replaces that abc and searches on from after the inserted text, so the new abc
    // is not found again.
    QTest::newRow("[abc], replacement holds abc")
        << "[abc]" << "abc" << "<b>abc</b>" << true
        << QStringList{"<b>[abc]</b>", "message: <b><b>abc</b>|</b>"};
    QTest::newRow("ab|c, empty search inserts at the caret")
        << "ab|c" << "" << "Z" << false << QStringList{"|abZc"};
}

void FindReplaceTest::replace()
{
    QFETCH(QString, before);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, clicks);

    TestWindow w;
    setPicture(w.active(), before);
    ReplaceDialog *dialog = openReplace(w);
    dialog->searchBox()->setText(search);
    dialog->replacementBox()->setText(replacement);
    dialog->matchCaseBox()->setChecked(matchCase);

    for (const QString &expected : clicks) {
        const qsizetype shown = w.dialogs.messages.size();
        dialog->replaceButton()->click();
        QCOMPARE(outcome(w, shown), expected);
        QVERIFY(!dialog->fromTopBox()->isChecked());
    }
    for (const ShownMessage &message : w.dialogs.messages) {
        QCOMPARE(message.text, QStringLiteral("文字の検索と置換が終了しました。"));
        QCOMPARE(message.title, QStringLiteral("Surihon"));
        QCOMPARE(message.icon, QMessageBox::Information);
    }
}

// Replace All matches left to right without overlaps, from the top whatever the caret, and leaves
// the caret at the start. For example, aa|aaa splits as aa, aa, a and becomes bba, with 2
// replaced.
void FindReplaceTest::replaceAll_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("count");

    QTest::newRow("aa|aaa, aa -> b") << "aa|aaa" << "aa" << "b" << "|bba" << 2;
    // Match case is unchecked, yet only the lowercase abc is replaced.
    QTest::newRow("ABC abc|, abc -> x: exact only") << "ABC abc|" << "abc" << "x" << "|ABC x" << 1;
    QTest::newRow("[abc], z -> x: none") << "[abc]" << "z" << "x" << "|abc" << 0;
    QTest::newRow("a\\nb|, empty search") << "a\nb|" << "" << "x" << "|a\nb" << 0;
    QTest::newRow("|, empty text") << "|" << "a" << "x" << "|" << 0;
}

void FindReplaceTest::replaceAll()
{
    QFETCH(QString, before);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, after);
    QFETCH(int, count);

    TestWindow w;
    setPicture(w.active(), before);
    const QString textBefore = w.active()->text();
    // The flag is cleared first, so the isChanged check shows that Replace All marked the document
    // changed, even in rows that replace nothing.
    w.active()->setChanged(false);
    ReplaceDialog *dialog = openReplace(w);
    dialog->searchBox()->setText(search);
    dialog->replacementBox()->setText(replacement);
    dialog->fromTopBox()->setChecked(false);   // neither box is read nor changed

    dialog->replaceAllButton()->click();

    QCOMPARE(picture(w.active()), after);
    QVERIFY(w.active()->isChanged());
    QVERIFY(!dialog->fromTopBox()->isChecked());
    QVERIFY(!dialog->matchCaseBox()->isChecked());
    QCOMPARE(w.dialogs.messages.size(), 1);
    const ShownMessage message = w.dialogs.messages.first();
    QCOMPARE(message.text, QString::number(count) + QStringLiteral("個の項目を置換しました。"));
    QCOMPARE(message.title, QStringLiteral("すべて置換完了"));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // One edit: one Undo brings the old text back.
    w.run("EditUndo");
    QCOMPARE(w.active()->text(), textBefore);
}

void FindReplaceTest::shortcutsOpenTheDialogsFromTheDocument_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("name");

    QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F) << "Form11";
    QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R) << "Form15";
}

// The window is made active and the text control focused, so the keys arrive as a user's key press
// would.
void FindReplaceTest::shortcutsOpenTheDialogsFromTheDocument()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, name);

    TestWindow w;
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.active()->textControl()->setFocus();

    QTest::keySequence(w.active()->textControl(), keys);

    QTRY_VERIFY(w->findChild<QDialog *>(name) && w->findChild<QDialog *>(name)->isVisible());
}

void FindReplaceTest::eachDialogOpensOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");

    QTest::newRow("EditFind") << "EditFind" << "Form11";
    QTest::newRow("EditReplace") << "EditReplace" << "Form15";
}

// A second run with another selection must reuse the dialog with its state untouched. After the
// dialog is closed, a new one starts from the defaults and the current selection.
void FindReplaceTest::eachDialogOpensOnce()
{
    QFETCH(QString, command);
    QFETCH(QString, name);

    TestWindow w;
    setPicture(w.active(), "[sel]");
    w.run(command);
    QPointer<QDialog> first = w->findChild<QDialog *>(name);
    auto *fromTop = first->findChild<QCheckBox *>(name == "Form11" ? "Check2" : "ChkTop");
    // Unchecking from-top makes the reuse visible, since a fresh dialog starts with it checked.
    fromTop->setChecked(false);
    setPicture(w.active(), "[other]");

    w.run(command);

    QCOMPARE(w->findChildren<QDialog *>(name).size(), 1);
    QCOMPARE(w->findChild<QDialog *>(name), first.data());
    QVERIFY(first->isVisible());
    QVERIFY(!fromTop->isChecked());

    // Closed, it is gone; the next opening starts afresh.
    first->findChild<QPushButton *>(name == "Form11" ? "Command2" : "Command4")->click();
    // WA_DeleteOnClose, checked in dialogsAreFixedModelessToolWindows, deletes the dialog only
    // once the event loop runs, so QTRY waits for the QPointer to clear.
    QTRY_VERIFY(!first);
    w.run(command);
    auto *again = w->findChild<QDialog *>(name);
    QVERIFY(again->findChild<QCheckBox *>(name == "Form11" ? "Check2" : "ChkTop")->isChecked());
    if (name == "Form11")
        QCOMPARE(again->findChild<QComboBox *>("Text1")->currentText(), QStringLiteral("other"));
    else
        QCOMPARE(again->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("other"));
}

// After FileNew the new document is active. Find Next and Replace All act on it, and the document
// the dialog was opened over keeps its text.
void FindReplaceTest::buttonsActOnTheDocumentActiveAtTheClick()
{
    TestWindow w;
    setPicture(w.active(), "|abc");
    DocumentWindow *first = w.active();
    ReplaceDialog *dialog = openReplace(w);
    dialog->searchBox()->setText(QStringLiteral("b"));
    dialog->replacementBox()->setText(QStringLiteral("Z"));

    w.run("FileNew");
    setPicture(w.active(), "|xbxb");
    dialog->findNextButton()->click();
    QCOMPARE(picture(w.active()), QStringLiteral("x[b]xb"));
    dialog->replaceAllButton()->click();
    QCOMPARE(picture(w.active()), QStringLiteral("|xZxZ"));

    QCOMPARE(picture(first), QStringLiteral("|abc"));
}

// Match case starts unchecked, so <P> matches <p>. The click is a real mouse click on the dialog
// while it is the active window.
void FindReplaceTest::buttonsWorkWhileTheDialogIsActive()
{
    TestWindow w;
    setPicture(w.active(), "|a<p>b");
    FindDialog *dialog = openFind(w);
    dialog->searchBox()->setEditText(QStringLiteral("<P>"));
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    QTest::mouseClick(dialog->findNextButton(), Qt::LeftButton);

    QCOMPARE(picture(w.active()), QStringLiteral("a[<p>]b"));
    // The user goes on typing in the document.
    QTRY_COMPARE(QApplication::activeWindow(), w.window.get());
    QTRY_VERIFY(w.active()->textControl()->hasFocus());
}

// Closing the only document completes through the event loop. Afterwards every button does
// nothing: no message appears and both dialogs stay shown.
void FindReplaceTest::buttonsWithoutDocumentDoNothing()
{
    TestWindow w;
    FindDialog *find = openFind(w);
    ReplaceDialog *replace = openReplace(w);
    w.active()->closeWithoutAsking();
    QTRY_COMPARE(w->documentCount(), 0);

    for (QPushButton *button : {find->findNextButton(), replace->findNextButton(), replace->replaceButton(),
                                replace->replaceAllButton()})
        button->click();

    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(find->isVisible() && replace->isVisible());
}

void FindReplaceTest::dialogsAreFixedModelessToolWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");

    QTest::newRow("Form11") << "EditFind" << "Form11" << "文字列の検索";
    QTest::newRow("Form15") << "EditReplace" << "Form15" << "置換";
}

void FindReplaceTest::dialogsAreFixedModelessToolWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, title);

    TestWindow w;
    w.run(command);
    auto *dialog = w->findChild<QDialog *>(name);

    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->parentWidget(), w.window.get());
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The main window stays usable while the dialog is open.
    QVERIFY(!QApplication::activeModalWidget());
    // The window starts with one document, so a count of 2 shows that FileNew ran while the dialog
    // was open.
    w.run("FileNew");
    QCOMPARE(w->documentCount(), 2);
}

QTEST_MAIN(FindReplaceTest)
#include "tst_find_replace.moc"
