/*
 * Checks the list-insertion feature end to end. It first covers the pure text builders for <ul>,
 * <ol> and bare <li> runs. It then drives the three dialogs that the TagUL, TagOL and TagLi
 * commands open on a TestWindow. Dialog tests find controls by object name, press options and
 * arrows with real mouse clicks at style-computed spots, press OK or Cancel, and compare the
 * active document's text, selection and caret. Form4 and Form31 are modeless, so other commands
 * may run while they stay up; Form21 is modal and is driven inside a runModal callback.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/lists/list_texts.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QScrollBar>
#include <QStyleOptionSlider>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Radio buttons are numbered Option1, Option2 and so on across both group boxes of a dialog, so
// one number addresses any of them; the first arguments passed to verifyOptions show where each
// box's numbering starts.
QRadioButton *option(QWidget *dialog, int number)
{
    return control<QRadioButton>(dialog, QStringLiteral("Option%1").arg(number));
}

// Clicks an option button on its round indicator, as a user would; the
// middle of a stretched button may lie beyond its caption.
void clickOption(QRadioButton *choice)
{
    // A style option initialised from the button gives the style the same geometry and state it
    // paints with, so the indicator rectangle matches where the circle is drawn.
    QStyleOptionButton option;
    option.initFrom(choice);
    const QRect indicator = choice->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, choice);
    QTest::mouseClick(choice, Qt::LeftButton, {}, indicator.center());
}

// Text1 shows the number of items Form31 will insert; it is read-only, so the tests change it only
// through the scroll bar.
QLineEdit *countBox(QWidget *dialog)
{
    return control<QLineEdit>(dialog, QStringLiteral("Text1"));
}

// VScroll1 runs inverted against the number shown: value 999 shows 0 and value 1 shows 998, so the
// shown number is 999 minus the value.
QScrollBar *spin(QWidget *dialog)
{
    return control<QScrollBar>(dialog, QStringLiteral("VScroll1"));
}

// Clicks one of the scroll bar's arrows with the mouse.
void clickArrow(QScrollBar *bar, QStyle::SubControl arrow)
{
    // Copies the bar's orientation, range, position and steps so the style lays out the arrows as
    // it does for the bar on screen; SC_All asks it to consider every sub-control.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect area = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, area.center());
}

// "x [sel] y": the text with the middle word selected.
void selectMiddleWord(DocumentWindow *document)
{
    document->loadText(QStringLiteral("x sel y"));
    // Offset 2 with length 3 covers exactly "sel" in "x sel y".
    document->setSelStart(2);
    document->setSelLength(3);
    // Clearing the changed flag lets noItemsKeepsSelectionAndCloses see whether the dialog itself
    // marked the document as modified.
    document->setChanged(false);
}

// Expected item lines in editor form: the builders emit "<li>\r\n", but the document text is
// compared with "\n" line ends, so items(3) is three "<li>\n" lines and items(0) is empty.
QString items(int count)
{
    return QStringLiteral("<li>\n").repeated(count);
}

// Checks the window chrome: the caption, a close box present or absent as given, and no minimize
// or maximize buttons; equal minimum and maximum sizes mean a fixed size.
void verifyFrame(QDialog *dialog, const QString &caption, bool closeBox)
{
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(bool(dialog->windowFlags() & Qt::WindowCloseButtonHint), closeBox);
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
}

// Walks the captions in order against Option<first>, Option<first+1>, and so on; each must sit
// directly in the named group box, and only the button numbered checked may be on.
void verifyOptions(QDialog *dialog, const char *frame, const QString &title, int first, const QStringList &captions,
                   int checked)
{
    auto *box = control<QGroupBox>(dialog, QString::fromLatin1(frame));
    QCOMPARE(box->title(), title);
    for (int i = 0; i < captions.size(); ++i) {
        QRadioButton *choice = option(dialog, first + i);
        QCOMPARE(choice->parentWidget(), box);
        QCOMPARE(choice->text(), captions[i]);
        QCOMPARE(choice->isChecked(), first + i == checked);
    }
}

} // namespace

class ListDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void listText_data();
    void listText();
    void listItemsText_data();
    void listItemsText();

    void unorderedDialogDefaults();
    void unorderedDialogInserts_data();
    void unorderedDialogInserts();
    void unorderedDialogOpensOnceAndWritesIntoActiveDocument();
    void orderedDialogDefaults();
    void orderedDialogInserts_data();
    void orderedDialogInserts();

    void itemsDialogDefaults();
    void itemsDialogArrowsSetTheNumber_data();
    void itemsDialogArrowsSetTheNumber();
    void noItemsKeepsSelectionAndCloses();
    void itemsInsertedUnderBusyCursor();
    void itemsDialogOpensOnceAndKeepsNumber();

    void cancelInsertsNothing_data();
    void cancelInsertsNothing();
};

void ListDialogsTest::listText_data()
{
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // The type attribute is copied in verbatim, and the count sets how many "<li>" lines sit
    // between the opening and closing tags, all joined with CRLF.
    QTest::newRow("ul disc 1") << false << "disc" << 1 << "<ul type=\"disc\">\r\n<li>\r\n</ul>";
    QTest::newRow("ul square 3") << false << "square" << 3
                                 << "<ul type=\"square\">\r\n<li>\r\n<li>\r\n<li>\r\n</ul>";
    QTest::newRow("ol 1 1") << true << "1" << 1 << "<ol type=\"1\">\r\n<li>\r\n</ol>";
    QTest::newRow("ol i 6") << true << "i" << 6
                            << "<ol type=\"i\">\r\n<li>\r\n<li>\r\n<li>\r\n<li>\r\n<li>\r\n<li>\r\n</ol>";
}

void ListDialogsTest::listText()
{
    QFETCH(bool, ordered);
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(QString, text);
    // ListFields takes the type text, then the item count.
    const ListFields fields{type, count};
    QCOMPARE(ordered ? orderedListText(fields) : unorderedListText(fields), text);
}

void ListDialogsTest::listItemsText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // A count of zero yields an empty string rather than a bare line break.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "<li>\r\n";
    QTest::newRow("3") << 3 << "<li>\r\n<li>\r\n<li>\r\n";
}

void ListDialogsTest::listItemsText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(surimaru::listItemsText(count), text);
}

void ListDialogsTest::unorderedDialogDefaults()
{
    TestWindow w;
    // Form4 must be parented to the main window without being modal.
    QDialog *dialog = openModeless(w, QStringLiteral("TagUL"), QStringLiteral("Form4"));
    QVERIFY(dialog);
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), w.window.get());
    verifyFrame(dialog, QStringLiteral("<UL>タグ"), false);
    verifyOptions(dialog, "Frame1", QStringLiteral("タイプ"), 1, {"●", "○", "■"}, 1);
    // The count buttons Option4 to Option9 start at one item; the first caption is a full-width
    // digit and the rest are ASCII, and both are checked as they stand.
    verifyOptions(dialog, "Frame2", QStringLiteral("<LI>の数"), 4, {"１", "2", "3", "4", "5", "6"}, 4);
    QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
    QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("キャンセル"));
}

void ListDialogsTest::unorderedDialogInserts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("list");
    // type and count name option buttons to click, with 0 meaning keep the default. Option3 is
    // square and Option6 is the third count, so the second row expects three items; Option2 is
    // circle and Option9 is six.
    QTest::newRow("x [sel] y, at once") << 0 << 0 << "<ul type=\"disc\">\n" + items(1) + "</ul>";
    QTest::newRow("x [sel] y, ■ 3") << 3 << 6 << "<ul type=\"square\">\n" + items(3) + "</ul>";
    QTest::newRow("x [sel] y, ○ 6") << 2 << 9 << "<ul type=\"circle\">\n" + items(6) + "</ul>";
}

void ListDialogsTest::unorderedDialogInserts()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QString, list);
    TestWindow w;
    selectMiddleWord(w.active());
    QDialog *dialog = openModeless(w, QStringLiteral("TagUL"), QStringLiteral("Form4"));
    QPointer<QDialog> alive = dialog;
    // Clicks the type, then the count; zero entries are skipped so the defaults (disc, one item)
    // stay checked.
    for (int number : {type, count}) {
        if (number)
            clickOption(option(dialog, number));
    }
    button(dialog, "Command1")->click();
    // Destruction may wait for the event loop, so QTRY_ polls until the QPointer clears; focus is
    // then expected back in the document's text control.
    QTRY_VERIFY(!alive);
    QTRY_COMPARE(QApplication::focusWidget(), w.active()->textControl());
    // The list replaces "sel", "|" marks the caret just after the closing tag, and the original
    // text is passed so verifyInsertedOnce can compare against the state before insertion.
    verifyInsertedOnce(w.active(), "x " + list + "| y", QStringLiteral("x sel y"));
}

void ListDialogsTest::unorderedDialogOpensOnceAndWritesIntoActiveDocument()
{
    TestWindow w;
    DocumentWindow *first = w.active();
    QDialog *dialog = openModeless(w, QStringLiteral("TagUL"), QStringLiteral("Form4"));
    clickOption(option(dialog, 3));
    // The main window stays usable and the item brings the same dialog back.
    w.run(QStringLiteral("TagBR"));
    // Reopening hands back the same instance, only one Form4 child exists, and the square choice
    // made earlier survives.
    QCOMPARE(openModeless(w, QStringLiteral("TagUL"), QStringLiteral("Form4")), dialog);
    QCOMPARE(w->findChildren<QDialog *>(QStringLiteral("Form4")).size(), 1);
    QVERIFY(option(dialog, 3)->isChecked());

    // A second document becomes active only after the dialog is open; OK must write into it,
    // leaving the first document with just the "<br>" from TagBR.
    DocumentWindow *second = w->createDocument(QStringLiteral("無題1"));
    w->mdiArea()->setActiveSubWindow(second);
    button(dialog, "Command1")->click();
    QCOMPARE(second->text(), QStringLiteral("<ul type=\"square\">\n<li>\n</ul>"));
    QCOMPARE(first->text(), QStringLiteral("<br>"));
}

void ListDialogsTest::orderedDialogDefaults()
{
    TestWindow w;
    // Form21 is modal, so the checks run inside the callback while it is the active modal widget.
    runModal(w, QStringLiteral("TagOL"), [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Form21"));
        QVERIFY(dialog->isModal());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->parentWidget(), w.window.get());
        verifyFrame(dialog, QStringLiteral("<OL>タグ"), true);
        verifyOptions(dialog, "Frame1", QStringLiteral("数字のタイプ"), 1,
                      {"アルファベット大文字(A)", "アルファベット小文字(a)", "ローマ数字大文字(I)",
                       "ローマ数字小文字(i)", "アラビア数字(初期状態）（1)"},
                      5);
        // Counts Option6 to Option11 stand for one to six items, and Option6 is on at the start.
        verifyOptions(dialog, "Frame2", QStringLiteral("<LI>の挿入数"), 6, {"１", "２", "３", "４", "５", "６"}, 6);
        QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
        QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    });
}

void ListDialogsTest::orderedDialogInserts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("list");
    // Ordered types run Option1 to Option5 as A, a, I, i, 1, with 1 the default; counts run
    // Option6 to Option11. For example, 4 and 11 pick lowercase roman with six items.
    QTest::newRow("x [sel] y, at once") << 0 << 0 << "<ol type=\"1\">\n" + items(1) + "</ol>";
    QTest::newRow("x [sel] y, i ６") << 4 << 11 << "<ol type=\"i\">\n" + items(6) + "</ol>";
    QTest::newRow("x [sel] y, A ２") << 1 << 7 << "<ol type=\"A\">\n" + items(2) + "</ol>";
    QTest::newRow("x [sel] y, a ５") << 2 << 10 << "<ol type=\"a\">\n" + items(5) + "</ol>";
    QTest::newRow("x [sel] y, I ３") << 3 << 8 << "<ol type=\"I\">\n" + items(3) + "</ol>";
}

void ListDialogsTest::orderedDialogInserts()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QString, list);
    TestWindow w;
    selectMiddleWord(w.active());
    runModal(w, QStringLiteral("TagOL"), [&](QDialog *dialog) {
        for (int number : {type, count}) {
            if (number)
                clickOption(option(dialog, number));
        }
        button(dialog, "Command1")->click();
    });
    // Once runModal returns, the modal dialog must no longer exist under the main window.
    QVERIFY(!findDialog(w, QStringLiteral("Form21")));
    verifyInsertedOnce(w.active(), "x " + list + "| y", QStringLiteral("x sel y"));
}

void ListDialogsTest::itemsDialogDefaults()
{
    TestWindow w;
    QDialog *dialog = openModeless(w, QStringLiteral("TagLi"), QStringLiteral("Form31"));
    QVERIFY(dialog);
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), w.window.get());
    verifyFrame(dialog, QStringLiteral("<LI>の追加"), true);
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("追加する数："));
    // The box shows 0 while the bar sits at its maximum of 999, matching the inverted mapping
    // noted at spin.
    QCOMPARE(countBox(dialog)->text(), QStringLiteral("0"));
    QVERIFY(countBox(dialog)->isReadOnly());
    QScrollBar *bar = spin(dialog);
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 999);
    QCOMPARE(bar->value(), 999);
    QCOMPARE(bar->singleStep(), 1);
    // The bar stands to the right of the count box.
    QVERIFY(bar->x() > countBox(dialog)->x());
    QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("<LI>の追加"));
    QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

void ListDialogsTest::itemsDialogArrowsSetTheNumber_data()
{
    QTest::addColumn<int>("startPosition");
    QTest::addColumn<int>("upClicks");
    QTest::addColumn<int>("downClicks");
    QTest::addColumn<QString>("number");
    // startPosition is the bar value, not the shown number. From 999, three up-clicks give value
    // 996, shown as 3, and one down-click is held at the maximum, still 0. From value 1, an
    // up-click is held at the minimum, shown as 998, and a down-click gives value 2, shown as 997.
    QTest::newRow("0, up x3") << 999 << 3 << 0 << "3";
    QTest::newRow("0, down: stays 0") << 999 << 0 << 1 << "0";
    QTest::newRow("0, up x3, down x1") << 999 << 3 << 1 << "2";
    QTest::newRow("998, up: stays 998") << 1 << 1 << 0 << "998";
    QTest::newRow("998, down") << 1 << 0 << 1 << "997";
}

void ListDialogsTest::itemsDialogArrowsSetTheNumber()
{
    QFETCH(int, startPosition);
    QFETCH(int, upClicks);
    QFETCH(int, downClicks);
    QFETCH(QString, number);
    TestWindow w;
    QDialog *dialog = openModeless(w, QStringLiteral("TagLi"), QStringLiteral("Form31"));
    spin(dialog)->setValue(startPosition);
    for (int i = 0; i < upClicks; ++i)
        clickArrow(spin(dialog), QStyle::SC_ScrollBarSubLine);
    for (int i = 0; i < downClicks; ++i)
        clickArrow(spin(dialog), QStyle::SC_ScrollBarAddLine);
    QCOMPARE(countBox(dialog)->text(), number);

    // With an empty document the items form the whole text and the caret ends after the last one;
    // for 0 the text stays empty.
    button(dialog, "Command1")->click();
    QCOMPARE(w.active()->text(), items(number.toInt()));
    QCOMPARE(w.active()->selStart(), int(w.active()->text().size()));
}

void ListDialogsTest::noItemsKeepsSelectionAndCloses()
{
    TestWindow w;
    selectMiddleWord(w.active());
    QDialog *dialog = openModeless(w, QStringLiteral("TagLi"), QStringLiteral("Form31"));
    QPointer<QDialog> alive = dialog;
    // The default count is 0, so OK only closes: the text, the "sel" selection and the unchanged
    // flag must all survive.
    button(dialog, "Command1")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QStringLiteral("x sel y"));
    QCOMPARE(w.active()->selText(), QStringLiteral("sel"));
    QVERIFY(!w.active()->isChanged());
}

void ListDialogsTest::itemsInsertedUnderBusyCursor()
{
    TestWindow w;
    selectMiddleWord(w.active());
    QDialog *dialog = openModeless(w, QStringLiteral("TagLi"), QStringLiteral("Form31"));
    spin(dialog)->setValue(1);   // the largest number
    QList<Qt::CursorShape> whileWriting;
    // Samples the override cursor at every text change during insertion; a missing override is
    // recorded as an arrow, so it fails the wait-cursor check below.
    connect(w.active()->textControl(), &QPlainTextEdit::textChanged, this, [&] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        whileWriting << (cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    button(dialog, "Command1")->click();
    QVERIFY(!whileWriting.isEmpty());
    for (Qt::CursorShape shape : whileWriting)
        QCOMPARE(shape, Qt::WaitCursor);
    // The busy cursor must be gone once writing ends.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    verifyInsertedOnce(w.active(), "x " + items(998) + "| y", QStringLiteral("x sel y"));
}

void ListDialogsTest::itemsDialogOpensOnceAndKeepsNumber()
{
    TestWindow w;
    QDialog *dialog = openModeless(w, QStringLiteral("TagLi"), QStringLiteral("Form31"));
    // One up-click moves the count from 0 to 1.
    clickArrow(spin(dialog), QStyle::SC_ScrollBarSubLine);
    w.run(QStringLiteral("TagBR"));
    QCOMPARE(openModeless(w, QStringLiteral("TagLi"), QStringLiteral("Form31")), dialog);
    QCOMPARE(countBox(dialog)->text(), QStringLiteral("1"));
    QPointer<QDialog> alive = dialog;
    // Closing destroys the dialog, so the next opening is a fresh instance with the count back at
    // 0, and nothing was inserted along the way.
    dialog->close();
    QTRY_VERIFY(!alive);
    dialog = openModeless(w, QStringLiteral("TagLi"), QStringLiteral("Form31"));
    QCOMPARE(countBox(dialog)->text(), QStringLiteral("0"));
    QCOMPARE(w.active()->text(), QStringLiteral("<br>"));
}

void ListDialogsTest::cancelInsertsNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("modal");
    QTest::newRow("TagUL") << "TagUL" << "Form4" << false;
    QTest::newRow("TagOL") << "TagOL" << "Form21" << true;
    QTest::newRow("TagLi") << "TagLi" << "Form31" << false;
}

void ListDialogsTest::cancelInsertsNothing()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(bool, modal);
    TestWindow w;
    selectMiddleWord(w.active());
    // Form21 is modal and must be cancelled from inside runModal; the modeless forms are cancelled
    // directly and awaited until destroyed.
    if (modal) {
        runModal(w, item, [](QDialog *dialog) { button(dialog, "Command2")->click(); });
    } else {
        QPointer<QDialog> alive = openModeless(w, item, name);
        button(alive, "Command2")->click();
        QTRY_VERIFY(!alive);
    }
    QVERIFY(!findDialog(w, name));
    QCOMPARE(w.active()->text(), QStringLiteral("x sel y"));
    QCOMPARE(w.active()->selText(), QStringLiteral("sel"));
}

QTEST_MAIN(ListDialogsTest)
#include "tst_list_dialogs.moc"
