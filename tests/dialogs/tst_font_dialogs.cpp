/*
 * Qt Test suite for the two font-tag dialogs. The text builders (fontBlockText,
 * coloredFontOpenTag, sortedFontNames, fontFaceNames) are checked row by row against literal
 * expected strings. The dialogs are opened modelessly by menu item through a TestWindow, driven by
 * clicking and typing into child widgets found by object name, and judged by the active document's
 * text, selection and caret. Color pickers answer from w.dialogs.colorAnswers in queue order, and
 * the initial colors they were shown land in w.dialogs.colorInitials. A QPointer plus QTRY_VERIFY
 * waits for a dialog's deferred deletion after OK or Cancel.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/fonts/font_dialogs.h"
#include "dialogs/fonts/font_texts.h"
#include "text/html_colors.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

using namespace surimaru;
using namespace surimaru::testing;

// FontFields must be registered as a metatype so QTest::addColumn<FontFields> and QFETCH can carry
// it through the data table.
Q_DECLARE_METATYPE(surimaru::FontFields)

namespace {

// Opens the plain font dialog, object name "Form2", by its menu item; while that dialog exists a
// second call returns the same instance, as fontDialogOpensOnceAndWritesIntoActiveDocument checks.
QDialog *openFontDialog(TestWindow &w)
{
    return openModeless(w, QStringLiteral("TagFontSet"), QStringLiteral("Form2"));
}

// Opens the colored-font dialog, object name "Form32", by the "TagFontColor" item.
QDialog *openColoredFontDialog(TestWindow &w)
{
    return openModeless(w, QStringLiteral("TagFontColor"), QStringLiteral("Form32"));
}

} // namespace

// Each *_data slot fills a table that Qt Test feeds, one row at a time, to the slot of the same
// name without the suffix.
class FontDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void fontBlockText_data();
    void fontBlockText();
    void coloredFontOpenTag_data();
    void coloredFontOpenTag();
    void sortedFontNames_data();
    void sortedFontNames();
    void fontFaceNames_data();
    void fontFaceNames();

    void fontDialogDefaults();
    void faceListNamesEachFamilyOnceAsBrowsersDo();
    void checkBoxesSwitchTheirControls();
    void fontDialogReplacesSelectionWithBlock();
    void faceUncheckedAgainIsNotWritten();
    void lineBreakAfterLeavesCaretAfterIt();
    void colorButtonAndListPaintTheSwatch();
    void fontDialogOpensOnceAndWritesIntoActiveDocument();
    void cancelAndCloseBoxDestroyFontDialog();
    void fontDialogClosesWithMainWindow();
    void fontDialogStaysWhenMainWindowCloseIsCancelled();

    void coloredFontDialogDefaults();
    void coloredFontDialogWraps_data();
    void coloredFontDialogWraps();
    void chosenColorShowsInSampleTypedColorDoesNot();
    void coloredFontDialogCancel();
};

// Expected blocks use \r\n line ends. The font tag gets an attribute only when its box (withFace,
// withSizeAndColor) is set, whatever values the fields hold.
void FontDialogsTest::fontBlockText_data()
{
    QTest::addColumn<FontFields>("fields");
    QTest::addColumn<QString>("text");

    // Builds fields with only the text set, so every box is unchecked and every style is off.
    auto fields = [](const QString &text) {
        FontFields f;
        f.text = text;
        return f;
    };
    // Text follows a bare <font> on the same line. Only a tag carrying size and color gets its own
    // line break; a face alone keeps the text on the tag's line, as the two-line row shows.
    QTest::newRow("abc, nothing checked") << fields("abc") << "<font>abc\r\n</font>";

    FontFields sized = fields("abc");
    sized.withSizeAndColor = true;
    sized.size = "3";
    sized.color = "red";
    QTest::newRow("size 3 red: tag on its own line")
        << sized << "<font size=\"3\" color=\"red\">\r\nabc\r\n</font>";

    // Checked but empty size and color are still written as empty attributes, and empty text still
    // leaves a blank line between the tags.
    FontFields emptySized = fields("");
    emptySized.withSizeAndColor = true;
    QTest::newRow("size and color checked, empty") << emptySized << "<font size=\"\" color=\"\">\r\n\r\n</font>";

    FontFields unchecked = fields("abc");
    unchecked.face = "Arial";
    unchecked.size = "3";
    unchecked.color = "red";
    QTest::newRow("values without their boxes") << unchecked << "<font>abc\r\n</font>";

    // The style tags close in the same order they opened, as the expected string shows.
    FontFields boldItalic = fields("abc");
    boldItalic.styles = FontStyle::Bold | FontStyle::Italic;
    QTest::newRow("<b><i>abc</b></i>") << boldItalic << "<font><b><i>abc</b></i>\r\n</font>";

    FontFields everything = fields("x");
    everything.withFace = true;
    everything.face = "MS Gothic";
    everything.withSizeAndColor = true;
    everything.size = "7";
    everything.color = "#0000FF";
    everything.styles = FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::Strike
                        | FontStyle::Center | FontStyle::Emphasis;
    everything.lineBreakAfter = true;
    QTest::newRow("everything")
        << everything
        << "<font face=\"MS Gothic\" size=\"7\" color=\"#0000FF\">\r\n"
           "<b><i><u><s><center><em>x</b></i></u></s></center></em>\r\n</font><br>\r\n";

    // withFace with an empty face writes face="". Without size and color the text stays on the
    // tag's line, and the text's own \r\n is kept as is.
    FontFields centerEmphasis = fields("a\r\nb");
    centerEmphasis.styles = FontStyle::Emphasis | FontStyle::Center;
    centerEmphasis.withFace = true;
    QTest::newRow("two lines, empty face, center em")
        << centerEmphasis << "<font face=\"\"><center><em>a\r\nb</center></em>\r\n</font>";

    // The text is written as typed, with no escaping of <, & or quotes. lineBreakAfter appends
    // <br>\r\n after </font>.
    FontFields raw = fields("<&\"x\">");
    raw.lineBreakAfter = true;
    QTest::newRow("text as typed, <br> after") << raw << "<font><&\"x\">\r\n</font><br>\r\n";
}

void FontDialogsTest::fontBlockText()
{
    QFETCH(FontFields, fields);
    QFETCH(QString, text);
    QCOMPARE(surimaru::fontBlockText(fields), text);
}

// The color goes into the attribute verbatim, spaces and quotes included; an empty color still
// writes color="".
void FontDialogsTest::coloredFontOpenTag_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("tag");
    QTest::newRow("black") << "black" << "<font color=\"black\">";
    QTest::newRow("#0000FF") << "#0000FF" << "<font color=\"#0000FF\">";
    QTest::newRow("empty") << "" << "<font color=\"\">";
    QTest::newRow("as typed") << " r\"d" << "<font color=\" r\"d\">";
}

void FontDialogsTest::coloredFontOpenTag()
{
    QFETCH(QString, color);
    QFETCH(QString, tag);
    QCOMPARE(surimaru::coloredFontOpenTag(color), tag);
    // The closing tag is fixed and independent of the color.
    QCOMPARE(fontCloseTag(), QStringLiteral("</font>"));
}

// The expected order ignores case, and names that differ only by case put the uppercase one first,
// so [b, A, a, B] becomes [A, a, B, b].
void FontDialogsTest::sortedFontNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("[Zapf, arial, Courier]") << QStringList{"Zapf", "arial", "Courier"}
                                            << QStringList{"arial", "Courier", "Zapf"};
    QTest::newRow("[b, A, a, B]: uppercase first") << QStringList{"b", "A", "a", "B"}
                                                   << QStringList{"A", "a", "B", "b"};
    // "Noto Sans" sorts before "Noto Sans CJK JP" because a prefix comes first.
    QTest::newRow("[Noto Sans CJK JP, Noto Sans, IPAGothic]")
        << QStringList{"Noto Sans CJK JP", "Noto Sans", "IPAGothic"}
        << QStringList{"IPAGothic", "Noto Sans", "Noto Sans CJK JP"};
    QTest::newRow("[]") << QStringList{} << QStringList{};
}

void FontDialogsTest::sortedFontNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    QCOMPARE(surimaru::sortedFontNames(names), sorted);
}

// The rows expect a bracketed foundry suffix to be dropped, the duplicates that leaves to collapse
// into one, Qt's generic aliases Serif, Sans Serif and Monospace to be removed, and the result
// sorted. For example, [Nimbus Sans [URW ], Arial, Nimbus Sans [UKWN]] gives [Arial, Nimbus Sans].
void FontDialogsTest::fontFaceNames_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("[C059 [UKWN], C059 [urw]]") << QStringList{"C059 [UKWN]", "C059 [urw]"} << QStringList{"C059"};
    QTest::newRow("[Nimbus Sans [URW ], Arial, Nimbus Sans [UKWN]]")
        << QStringList{"Nimbus Sans [URW ]", "Arial", "Nimbus Sans [UKWN]"} << QStringList{"Arial", "Nimbus Sans"};
    QTest::newRow("[Serif, Monospace, DejaVu Serif, Sans Serif]: Qt's aliases")
        << QStringList{"Serif", "Monospace", "DejaVu Serif", "Sans Serif"} << QStringList{"DejaVu Serif"};
    QTest::newRow("[Noto Sans CJK JP, IPAGothic]") << QStringList{"Noto Sans CJK JP", "IPAGothic"}
                                                   << QStringList{"IPAGothic", "Noto Sans CJK JP"};
    QTest::newRow("[]") << QStringList{} << QStringList{};
}

void FontDialogsTest::fontFaceNames()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, offered);
    QCOMPARE(surimaru::fontFaceNames(families), offered);
}

// Checks the opening state: a modeless child of the main window, fixed size, a close box without
// minimize or maximize, every check box off, and the controls each box switches on still disabled.
void FontDialogsTest::fontDialogDefaults()
{
    TestWindow w;
    QDialog *dialog = openFontDialog(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("フォントタグ設定"));
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), w.window.get());
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

    QCOMPARE(textBox(dialog, "Text1")->text(), QString());
    QVERIFY(textBox(dialog, "Text1")->isEnabled());
    const QList<std::pair<const char *, QString>> checkBoxes = {
        {"Check8", "改行コード(<&br>)追加"}, {"Check9", "フォントを指定"}, {"Check1", "サイズ、色を指定する："},
        {"Check2", "太字"},                   {"Check3", "斜体"},           {"Check4", "下線"},
        {"Check5", "抹消線"},                 {"Check6", "中央そろえ"},     {"Check7", "強調"}};
    for (const auto &[name, caption] : checkBoxes) {
        QCOMPARE(checkBox(dialog, name)->text(), caption);
        QVERIFY(!checkBox(dialog, name)->isChecked());
    }

    QComboBox *faces = combo(dialog, "Combo3");
    QVERIFY(!faces->isEditable());
    QVERIFY(!faces->isEnabled());
    QCOMPARE(faces->currentText(), QString());
    // The face list is compared with fontFaceNames over the installed non-private families, so the
    // expected list follows the fonts of the machine running the test. The non-empty check keeps
    // the comparison from passing on an empty list.
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString &family) { return QFontDatabase::isPrivateFamily(family); });
    QVERIFY(!families.isEmpty());
    QCOMPARE(listOf(faces), surimaru::fontFaceNames(families));

    QComboBox *sizes = combo(dialog, "Combo1");
    QCOMPARE(listOf(sizes), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    QVERIFY(!sizes->isEditable());
    QCOMPARE(sizes->currentText(), QString());
    QComboBox *colors = combo(dialog, "Combo2");
    QVERIFY(colors->isEditable());
    QCOMPARE(listOf(colors), colorComboNames());
    QCOMPARE(colors->currentText(), QString());
    for (QWidget *switched : {static_cast<QWidget *>(sizes), static_cast<QWidget *>(colors),
                              static_cast<QWidget *>(button(dialog, "Command3"))})
        QVERIFY(!switched->isEnabled());
    QCOMPARE(button(dialog, "Command3")->text(), QStringLiteral("色の参照"));
    QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("OK"));
    QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("キャンセル"));
    // Before any color is chosen, the sample swatch shows the dialog's window background color.
    QCOMPARE(swatch(dialog, "Picture1")->color(), dialog->palette().color(QPalette::Window));
    for (const char *frame : {"Frame1", "Frame2", "Frame3"})
        QVERIFY(dialog->findChild<QWidget *>(QString::fromLatin1(frame)));
    // The main window stays usable.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Checks each offered face against the real font database: it is listed once, has no bracket
// suffix, is known to QFontDatabase and is not a generic alias.
void FontDialogsTest::faceListNamesEachFamilyOnceAsBrowsersDo()
{
    TestWindow w;
    const QStringList faces = listOf(combo(openFontDialog(w), "Combo3"));
    QVERIFY(!faces.isEmpty());
    for (const QString &face : faces) {
        QVERIFY2(faces.count(face) == 1, qPrintable(face));
        QVERIFY2(!face.contains(u'['), qPrintable(face));
        QVERIFY2(QFontDatabase::hasFamily(face), qPrintable(face));
        QVERIFY2(!QStringList({"Serif", "Sans Serif", "Monospace"}).contains(face), qPrintable(face));
    }
}

// Check9 enables only the face combo, while Check1 enables the size combo, the color combo and the
// color button together. Unchecking disables them but keeps their values, and the text box stays
// enabled throughout.
void FontDialogsTest::checkBoxesSwitchTheirControls()
{
    TestWindow w;
    QDialog *dialog = openFontDialog(w);
    QCheckBox *face = checkBox(dialog, "Check9");
    QCheckBox *sizeAndColor = checkBox(dialog, "Check1");

    face->click();
    QVERIFY(combo(dialog, "Combo3")->isEnabled());
    QVERIFY(!combo(dialog, "Combo1")->isEnabled());

    sizeAndColor->click();
    QVERIFY(combo(dialog, "Combo1")->isEnabled());
    QVERIFY(combo(dialog, "Combo2")->isEnabled());
    QVERIFY(button(dialog, "Command3")->isEnabled());
    pickFromList(combo(dialog, "Combo1"), QStringLiteral("5"));
    typeInto(combo(dialog, "Combo2"), QStringLiteral("navy"));

    // Switched off, the controls keep their values.
    sizeAndColor->click();
    face->click();
    QVERIFY(!combo(dialog, "Combo3")->isEnabled());
    QVERIFY(!combo(dialog, "Combo1")->isEnabled());
    QVERIFY(!combo(dialog, "Combo2")->isEnabled());
    QVERIFY(!button(dialog, "Command3")->isEnabled());
    QCOMPARE(combo(dialog, "Combo1")->currentText(), QStringLiteral("5"));
    QCOMPARE(combo(dialog, "Combo2")->currentText(), QStringLiteral("navy"));
    QVERIFY(textBox(dialog, "Text1")->isEnabled());
}

// The selection covers "selected" (start 3, length 8). The expected block uses \n where
// fontBlockText yields \r\n, because that is how the document's text reads back. '|' marks the
// caret after the block, and focus must return to the document's text control.
void FontDialogsTest::fontDialogReplacesSelectionWithBlock()
{
    TestWindow w;
    w.active()->loadText(QStringLiteral("<p>selected</p>"));
    w.active()->setSelStart(3);
    w.active()->setSelLength(8);
    QDialog *dialog = openFontDialog(w);
    QPointer<QDialog> alive = dialog;
    QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("abc"));
    checkBox(dialog, "Check1")->click();
    pickFromList(combo(dialog, "Combo1"), QStringLiteral("3"));
    pickFromList(combo(dialog, "Combo2"), QStringLiteral("red"));
    checkBox(dialog, "Check2")->click();
    checkBox(dialog, "Check3")->click();
    button(dialog, "Command2")->click();

    const QString block = QStringLiteral("<font size=\"3\" color=\"red\">\n<b><i>abc</b></i>\n</font>");
    QTRY_VERIFY(!alive);
    QTRY_COMPARE(QApplication::focusWidget(), w.active()->textControl());
    verifyInsertedOnce(w.active(), QStringLiteral("<p>") + block + QStringLiteral("|</p>"),
                       QStringLiteral("<p>selected</p>"));
}

// Checking the face box, picking a face and unchecking it leaves the face out of the tag. The
// second run keeps the box checked and shows the same face is then written. The combo's first item
// is used so the test works with whatever fonts are installed.
void FontDialogsTest::faceUncheckedAgainIsNotWritten()
{
    TestWindow w;
    QDialog *dialog = openFontDialog(w);
    QComboBox *faces = combo(dialog, "Combo3");
    const QString face = faces->itemText(0);
    checkBox(dialog, "Check9")->click();
    pickFromList(faces, face);
    checkBox(dialog, "Check9")->click();
    QPointer<QDialog> alive = dialog;
    button(dialog, "Command2")->click();
    QCOMPARE(w.active()->text(), QStringLiteral("<font>\n</font>"));
    QTRY_VERIFY(!alive);

    w.active()->loadText(QString());
    dialog = openFontDialog(w);
    checkBox(dialog, "Check9")->click();
    pickFromList(combo(dialog, "Combo3"), face);
    button(dialog, "Command2")->click();
    QCOMPARE(w.active()->text(), QStringLiteral("<font face=\"%1\">\n</font>").arg(face));
}

// The caret sits at 1, between a and b, with no selection. The block "<font>x\n</font><br>\n" is
// 20 characters long, so the caret must end at 1 + 20 = 21, after the <br> line.
void FontDialogsTest::lineBreakAfterLeavesCaretAfterIt()
{
    TestWindow w;
    w.active()->loadText(QStringLiteral("ab"));
    w.active()->setSelStart(1);
    QDialog *dialog = openFontDialog(w);
    QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("x"));
    checkBox(dialog, "Check8")->click();
    button(dialog, "Command2")->click();
    const QString block = QStringLiteral("<font>x\n</font><br>\n");
    QCOMPARE(w.active()->text(), QStringLiteral("a") + block + QStringLiteral("b"));
    QCOMPARE(w.active()->selStart(), 1 + block.size());
}

// The color picker is scripted to answer blue first and to cancel second. Picking "gray" from the
// list paints the swatch 192,192,192, while typing a name into the editable combo leaves the
// swatch as it was.
void FontDialogsTest::colorButtonAndListPaintTheSwatch()
{
    TestWindow w;
    const QColor blue(0, 0, 255);
    w.dialogs.colorAnswers << blue << std::nullopt;
    QDialog *dialog = openFontDialog(w);
    checkBox(dialog, "Check1")->click();
    QComboBox *colors = combo(dialog, "Combo2");
    ColorSwatch *sample = swatch(dialog, "Picture1");

    pickFromList(colors, QStringLiteral("gray"));
    QCOMPARE(sample->color(), QColor(192, 192, 192));
    typeInto(colors, QStringLiteral("red"));
    QCOMPARE(sample->color(), QColor(192, 192, 192));

    // The picked color is written into the combo as uppercase hex, here #0000FF.
    button(dialog, "Command3")->click();
    QCOMPARE(colors->currentText(), QStringLiteral("#0000FF"));
    QCOMPARE(sample->color(), blue);
    // The main window's color dialog: it remembers the color for next time.
    QCOMPARE(w->colorDialog().current, blue);

    button(dialog, "Command3")->click();   // cancelled
    QCOMPARE(colors->currentText(), QStringLiteral("#0000FF"));
    QCOMPARE(sample->color(), blue);
    // The picker was first shown an invalid QColor, then the blue from the previous pick.
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), blue}));

    button(dialog, "Command2")->click();
    // Size is written as an empty attribute although only the color was set, because the one box
    // covers both.
    QCOMPARE(w.active()->text(), QStringLiteral("<font size=\"\" color=\"#0000FF\">\n\n</font>"));
}

// While the modeless dialog is open, other commands still run: TagBR goes into the first document.
// Reopening returns the same dialog with its typed text, and OK writes into whichever document is
// active at that moment, here the second.
void FontDialogsTest::fontDialogOpensOnceAndWritesIntoActiveDocument()
{
    TestWindow w;
    DocumentWindow *first = w.active();
    QDialog *dialog = openFontDialog(w);
    QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("kept"));

    // Other commands still work, and the item brings the same dialog back.
    w.run(QStringLiteral("TagBR"));
    DocumentWindow *second = w->createDocument(QStringLiteral("無題1"));
    w->mdiArea()->setActiveSubWindow(second);
    QCOMPARE(openFontDialog(w), dialog);
    QCOMPARE(w->findChildren<QDialog *>(QStringLiteral("Form2")).size(), 1);
    QCOMPARE(textBox(dialog, "Text1")->text(), QStringLiteral("kept"));

    button(dialog, "Command2")->click();
    QCOMPARE(second->text(), QStringLiteral("<font>kept\n</font>"));
    QCOMPARE(first->text(), QStringLiteral("<br>"));
}

// Cancel and the close box both delete the dialog without writing, and the next opening starts
// again with empty text and unchecked boxes.
void FontDialogsTest::cancelAndCloseBoxDestroyFontDialog()
{
    TestWindow w;
    QDialog *dialog = openFontDialog(w);
    QPointer<QDialog> alive = dialog;
    QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("abc"));
    checkBox(dialog, "Check2")->click();
    button(dialog, "Command1")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QString());

    dialog = openFontDialog(w);
    QCOMPARE(textBox(dialog, "Text1")->text(), QString());
    QVERIFY(!checkBox(dialog, "Check2")->isChecked());
    alive = dialog;
    dialog->close();   // the close box
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QString());
}

// Closing the main window also deletes the open dialog.
void FontDialogsTest::fontDialogClosesWithMainWindow()
{
    TestWindow w;
    QPointer<QDialog> dialog = openFontDialog(w);
    QVERIFY(w->close());
    QTRY_VERIFY(!dialog);
}

// The typed text leaves the document unsaved, so closing asks one question. The scripted Cancel
// stops the close, and the dialog must stay open and visible.
void FontDialogsTest::fontDialogStaysWhenMainWindowCloseIsCancelled()
{
    TestWindow w;
    QTest::keyClicks(w.active()->textControl(), QStringLiteral("unsaved"));
    QPointer<QDialog> dialog = openFontDialog(w);
    w.dialogs.messageAnswers << QMessageBox::Cancel;
    QVERIFY(!w->close());
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
}

// Text1 starts at "black" and the swatch at the palette's Shadow color, while the sample label
// keeps the dialog's normal text color.
void FontDialogsTest::coloredFontDialogDefaults()
{
    TestWindow w;
    QDialog *dialog = openColoredFontDialog(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("色つきフォントタグ作成"));
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), w.window.get());
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(textBox(dialog, "Text1")->text(), QStringLiteral("black"));
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("文字の色："));
    QCOMPARE(swatch(dialog, "Picture1")->color(), dialog->palette().color(QPalette::Shadow));
    auto *sample = control<QLabel>(dialog, QStringLiteral("Label2"));
    QCOMPARE(sample->text(), QStringLiteral("S a m p l e T e x t"));
    QCOMPARE(sample->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(sample->font().pointSizeF(), 20.25);
    QVERIFY(sample->alignment() & Qt::AlignHCenter);
    QCOMPARE(sample->palette().color(QPalette::WindowText), dialog->palette().color(QPalette::WindowText));
    QCOMPARE(button(dialog, "Command3")->text(), QStringLiteral("色参照"));
    QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
    QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

// caret is the expected caret offset after OK. With a selection the tags wrap it; without one an
// empty pair is inserted and the caret lands after </font>. For example, "x" (1) plus <font
// color="black"> (20) plus "abc" (3) plus </font> (7) gives 31.
void FontDialogsTest::coloredFontDialogWraps_data()
{
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("retype");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("x[abc]y") << 1 << 3 << false << "" << "x<font color=\"black\">abc</font>y" << 31;
    QTest::newRow("x|abcy") << 1 << 0 << false << "" << "x<font color=\"black\"></font>abcy" << 28;
    QTest::newRow("[xabcy] as red") << 0 << 5 << true << "red" << "<font color=\"red\">xabcy</font>" << 30;
    // An emptied color writes color="", so the caret lands at 1 + 15 + 7 = 23.
    QTest::newRow("x|abcy emptied") << 1 << 0 << true << "" << "x<font color=\"\"></font>abcy" << 23;
}

void FontDialogsTest::coloredFontDialogWraps()
{
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, retype);
    QFETCH(QString, color);
    QFETCH(QString, text);
    QFETCH(int, caret);
    TestWindow w;
    w.active()->loadText(QStringLiteral("xabcy"));
    w.active()->setSelStart(selStart);
    w.active()->setSelLength(selLength);
    QDialog *dialog = openColoredFontDialog(w);
    QPointer<QDialog> alive = dialog;
    // Clearing first removes the default "black", so the row's color replaces it instead of being
    // appended.
    if (retype) {
        textBox(dialog, "Text1")->clear();
        QTest::keyClicks(textBox(dialog, "Text1"), color);
    }
    button(dialog, "Command1")->click();
    QTRY_VERIFY(!alive);
    // Splits the expected text at caret and puts the '|' caret marker between the two parts.
    verifyInsertedOnce(w.active(), text.left(caret) + u'|' + text.mid(caret), QStringLiteral("xabcy"));
}

// Typing a color changes neither the swatch nor the sample. Only a picked color recolors both, and
// the second pick, cancelled, keeps the previous blue.
void FontDialogsTest::chosenColorShowsInSampleTypedColorDoesNot()
{
    TestWindow w;
    const QColor blue(0, 0, 255);
    w.dialogs.colorAnswers << blue << std::nullopt;
    QDialog *dialog = openColoredFontDialog(w);
    QLineEdit *color = textBox(dialog, "Text1");
    auto *sample = control<QLabel>(dialog, QStringLiteral("Label2"));
    const QColor frame = swatch(dialog, "Picture1")->color();
    const QColor text = sample->palette().color(QPalette::WindowText);

    color->selectAll();
    QTest::keyClicks(color, QStringLiteral("red"));
    QCOMPARE(swatch(dialog, "Picture1")->color(), frame);
    QCOMPARE(sample->palette().color(QPalette::WindowText), text);

    button(dialog, "Command3")->click();
    QCOMPARE(color->text(), QStringLiteral("#0000FF"));
    QCOMPARE(swatch(dialog, "Picture1")->color(), blue);
    QCOMPARE(sample->palette().color(QPalette::WindowText), blue);

    button(dialog, "Command3")->click();   // cancelled
    QCOMPARE(color->text(), QStringLiteral("#0000FF"));
    QCOMPARE(sample->palette().color(QPalette::WindowText), blue);
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), blue}));
}

// Cancel must leave both the text and the three-character selection as they were.
void FontDialogsTest::coloredFontDialogCancel()
{
    TestWindow w;
    w.active()->loadText(QStringLiteral("abc"));
    w.active()->setSelStart(0);
    w.active()->setSelLength(3);
    QDialog *dialog = openColoredFontDialog(w);
    QPointer<QDialog> alive = dialog;
    button(dialog, "Command2")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QStringLiteral("abc"));
    QCOMPARE(w.active()->selLength(), 3);
}

QTEST_MAIN(FontDialogsTest)
#include "tst_font_dialogs.moc"
