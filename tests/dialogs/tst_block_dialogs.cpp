/*
 * Tests four tag dialogs for block elements through three layers: the text builders headingText,
 * ruleText, divText and marqueeText, the frame of each dialog, and each dialog worked through a
 * TestWindow as a user would. The builders put attribute values in as given and end lines with CR
 * LF, while the document holds LF once the text is inserted. TagHROption is modal and is worked
 * inside runModal; the other three are modeless, opened by openModeless and reached by object
 * name. The text goes into the document that is active when the OK button is pressed and replaces
 * its selection, and the caret ends just after the new text. A modeless dialog deletes itself
 * after OK or close, so a reopened one starts blank. Color tests queue answers in
 * w.dialogs.colorAnswers so the color dialog returns without a user.
 */
#include "dialog_testing.h"

#include "dialogs/blocks/block_dialogs.h"
#include "dialogs/blocks/block_texts.h"
#include "workspace/fixed_dialog.h"
#include "text/html_colors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

using namespace surimaru;
using namespace surimaru::testing;

// Declared so that MarqueeFields can serve as a QTest data column.
Q_DECLARE_METATYPE(surimaru::MarqueeFields)

namespace {

// The marquee fields as the dialog starts.
MarqueeFields startMarquee()
{
    // These are the text boxes' start values, as marqueeDialogDefaults checks; marqueeText adds
    // "%" to width and height, so "100" and "2" are written as 100% and 2%.
    MarqueeFields fields;
    fields.width = "100";
    fields.height = "2";
    fields.scrollAmount = "6";
    fields.scrollDelay = "100";
    return fields;
}

} // namespace

class BlockDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void headingText_data();
    void headingText();
    void ruleText_data();
    void ruleText();
    void divText_data();
    void divText();
    void marqueeText_data();
    void marqueeText();

    void dialogFrames_data();
    void dialogFrames();

    void headingDialogInsertsIntoDocumentActiveAtOk();
    void headingDialogOpensOnceAndCloses();
    void ruleDialogDefaultsAndInsertion();
    void ruleDialogColorButtonAndCancel();
    void divDialogInserts_data();
    void divDialogInserts();
    void divDialogCancel();
    void marqueeDialogDefaults();
    void marqueeDialogInserts();
    void marqueeDialogColorControls();
};

// Level, align and text are written as given, without escaping: "<&>" stays raw, and an empty
// level leaves the bare "<h" and "</h>".
void BlockDialogsTest::headingText_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("heading");
    QTest::newRow("1 center Top") << "1" << "center" << "Top" << "<h1 align=\"center\">Top</h1>";
    QTest::newRow("no choices") << "" << "" << "" << "<h align=\"\"></h>";
    QTest::newRow("6 right <&>") << "6" << "right" << "<&>" << "<h6 align=\"right\"><&></h6>";
}

void BlockDialogsTest::headingText()
{
    QFETCH(QString, level);
    QFETCH(QString, align);
    QFETCH(QString, text);
    QFETCH(QString, heading);
    QCOMPARE(surimaru::headingText({level, align, text}), heading);
}

// The three values fill size, color and align in that order, unchecked, so "1px" and empty strings
// go through as they are.
void BlockDialogsTest::ruleText_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("rule");
    QTest::newRow("5 red center") << "5" << "red" << "center" << "<hr size=\"5\" color=\"red\" align=\"center\">";
    QTest::newRow("empty") << "" << "" << "" << "<hr size=\"\" color=\"\" align=\"\">";
    QTest::newRow("1px cyan left") << "1px" << "cyan" << "left"
                                           << "<hr size=\"1px\" color=\"cyan\" align=\"left\">";
}

void BlockDialogsTest::ruleText()
{
    QFETCH(QString, size);
    QFETCH(QString, color);
    QFETCH(QString, align);
    QFETCH(QString, rule);
    QCOMPARE(surimaru::ruleText({size, color, align}), rule);
}

// An empty align gives no text at all. Any other align is written as given, so "Left" keeps its
// capital, and the div holds one empty line between CR LF ends.
void BlockDialogsTest::divText_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("div");
    QTest::newRow("Left") << "Left" << true << "<div align=\"Left\">\r\n\r\n</div>";
    QTest::newRow("center") << "center" << true << "<div align=\"center\">\r\n\r\n</div>";
    QTest::newRow("right") << "right" << true << "<div align=\"right\">\r\n\r\n</div>";
    QTest::newRow("none") << "" << false << "";
}

void BlockDialogsTest::divText()
{
    QFETCH(QString, align);
    QFETCH(bool, written);
    QFETCH(QString, div);
    const std::optional<QString> text = surimaru::divText(align);
    QCOMPARE(text.has_value(), written);
    QCOMPARE(text.value_or(QString()), div);
}

// Each row after the first changes the example and expects the same text with only the affected
// attribute replaced.
void BlockDialogsTest::marqueeText_data()
{
    QTest::addColumn<MarqueeFields>("fields");
    QTest::addColumn<QString>("text");

    MarqueeFields example = startMarquee();
    example.behavior = "scroll";
    example.direction = "left";
    example.align = "middle";
    example.background = "yellow";
    example.text = "Top";
    const QString exampleText = "<marquee behavior=\"scroll\" direction=\"left\" align=\"middle\" bgcolor=\"yellow\" "
                                "width=\"100%\" height=\"2%\" loop=\"\" scrollamount=\"6\" scrolldelay=\"100\">"
                                "\r\nTop\r\n</marquee>";
    QTest::newRow("scroll left middle yellow Top") << example << exampleText;

    MarqueeFields transparent = example;
    transparent.transparent = true;
    // Transparent empties bgcolor even though the background is set to yellow.
    QTest::newRow("transparent over yellow") << transparent << QString(exampleText).replace("yellow", "");

    MarqueeFields endless = example;
    endless.endless = true;
    // Endless writes loop="infinite" and ignores the count of 3.
    endless.loop = "3";
    QTest::newRow("endless over 3") << endless
                                    << QString(exampleText).replace("loop=\"\"", "loop=\"infinite\"");

    MarqueeFields counted = example;
    counted.loop = "3";
    counted.direction = "right";
    QTest::newRow("3 times, right") << counted
                                    << QString(exampleText)
                                           .replace("loop=\"\"", "loop=\"3\"")
                                           .replace("\"left\"", "\"right\"");

    // Fields left at their start values still give 100% and 2%, with every choice empty.
    QTest::newRow("start values, no direction")
        << startMarquee()
        << "<marquee behavior=\"\" direction=\"\" align=\"\" bgcolor=\"\" width=\"100%\" height=\"2%\" loop=\"\" "
           "scrollamount=\"6\" scrolldelay=\"100\">\r\n\r\n</marquee>";

    // With no fields set at all, only the "%" suffixes of width and height are left.
    QTest::newRow("all empty") << MarqueeFields{}
                               << "<marquee behavior=\"\" direction=\"\" align=\"\" bgcolor=\"\" width=\"%\" "
                                  "height=\"%\" loop=\"\" scrollamount=\"\" scrolldelay=\"\">\r\n\r\n</marquee>";
}

void BlockDialogsTest::marqueeText()
{
    QFETCH(MarqueeFields, fields);
    QFETCH(QString, text);
    QCOMPARE(surimaru::marqueeText(fields), text);
}

// The rows give the menu item, the object name, the caption, whether the dialog is modal and
// whether it has a close button; only the marquee dialog lacks one.
void BlockDialogsTest::dialogFrames_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("TagH") << "TagH" << "Form10" << "見出しの設定" << false << true;
    QTest::newRow("TagHROption") << "TagHROption" << "Form17" << "<HR>タグ設定" << true << true;
    QTest::newRow("TagDiv") << "TagDiv" << "Form6" << "<DIV>タグ選択" << false << true;
    QTest::newRow("TagMAQUEE") << "TagMAQUEE" << "Form8" << "<MAQUEE>タグ設定" << false << false;
}

void BlockDialogsTest::dialogFrames()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, modal);
    QFETCH(bool, closeBox);
    TestWindow w;
    // Modal dialogs are checked inside runModal while they are shown, and modeless ones right
    // after opening. Equal minimum and maximum sizes mean the dialog cannot be resized.
    auto check = [&](QDialog *dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), name);
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(dialog->isModal(), modal);
        QCOMPARE(QApplication::activeModalWidget() == dialog, modal);
        QCOMPARE(dialog->parentWidget(), w.window.get());
        QCOMPARE(bool(dialog->windowFlags() & Qt::WindowCloseButtonHint), closeBox);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    };
    if (modal)
        runModal(w, item, check);
    else
        check(openModeless(w, item, name));
}

void BlockDialogsTest::headingDialogInsertsIntoDocumentActiveAtOk()
{
    TestWindow w;
    DocumentWindow *first = w.active();
    QDialog *dialog = openModeless(w, QStringLiteral("TagH"), QStringLiteral("Form10"));
    QCOMPARE(listOf(combo(dialog, "Combo1")), QStringList({"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(listOf(combo(dialog, "Combo2")), QStringList({"left", "center", "right"}));
    QVERIFY(!combo(dialog, "Combo1")->isEditable());
    QVERIFY(!combo(dialog, "Combo2")->isEditable());
    QCOMPARE(combo(dialog, "Combo1")->currentText(), QString());
    QCOMPARE(textBox(dialog, "Text1")->text(), QString());
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label4(0)"))->text(), QStringLiteral("＊Ｈ１が文字サイズ最大"));
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label4(1)"))->palette().color(QPalette::WindowText),
             QColor(Qt::red));
    QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("閉じる"));

    pickFromList(combo(dialog, "Combo1"), QStringLiteral("1"));
    pickFromList(combo(dialog, "Combo2"), QStringLiteral("center"));
    QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("Top"));
    // The second document, with "[old]" selected, is made active after the dialog has opened, so
    // OK must go to the document active at that moment, not at opening.
    DocumentWindow *second = w->createDocument(QStringLiteral("無題1"));
    second->loadText(QStringLiteral("[old]"));
    second->setSelStart(0);
    second->setSelLength(5);
    w->mdiArea()->setActiveSubWindow(second);
    QPointer<QDialog> alive = dialog;
    button(dialog, "Command1")->click();
    // "[old]" is replaced whole, the caret ends after the heading, the first document stays empty,
    // and the dialog deletes itself.
    QCOMPARE(second->text(), QStringLiteral("<h1 align=\"center\">Top</h1>"));
    QCOMPARE(second->selStart(), second->text().size());
    QCOMPARE(first->text(), QString());
    QTRY_VERIFY(!alive);
}

void BlockDialogsTest::headingDialogOpensOnceAndCloses()
{
    TestWindow w;
    QDialog *dialog = openModeless(w, QStringLiteral("TagH"), QStringLiteral("Form10"));
    pickFromList(combo(dialog, "Combo1"), QStringLiteral("3"));
    // TagBR runs while the dialog is open and writes "<br>" into the document, which the final
    // comparison builds on.
    w.run(QStringLiteral("TagBR"));
    // Running TagH again returns the dialog that is already open, with its choice of 3 kept,
    // instead of making a second one.
    QCOMPARE(openModeless(w, QStringLiteral("TagH"), QStringLiteral("Form10")), dialog);
    QCOMPARE(w->findChildren<QDialog *>(QStringLiteral("Form10")).size(), 1);
    QCOMPARE(combo(dialog, "Combo1")->currentText(), QStringLiteral("3"));

    QPointer<QDialog> alive = dialog;
    button(dialog, "Command2")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QStringLiteral("<br>"));
    // After Close deleted the dialog, the new one starts blank, and OK with nothing chosen appends
    // the empty heading after "<br>".
    dialog = openModeless(w, QStringLiteral("TagH"), QStringLiteral("Form10"));
    QCOMPARE(combo(dialog, "Combo1")->currentText(), QString());
    button(dialog, "Command1")->click();
    QCOMPARE(w.active()->text(), QStringLiteral("<br><h align=\"\"></h>"));
}

void BlockDialogsTest::ruleDialogDefaultsAndInsertion()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagHROption"), [](QDialog *dialog) {
        QCOMPARE(textBox(dialog, "Text1")->text(), QString());
        QComboBox *color = combo(dialog, "Text2");
        QVERIFY(color->isEditable());
        QCOMPARE(listOf(color), ruleColorNames());
        QCOMPARE(listOf(color), QStringList({"black", "blue", "green", "red", "white", "yellow"}));
        QCOMPARE(color->currentText(), QString());
        QCOMPARE(listOf(combo(dialog, "Combo1")), QStringList({"left", "center", "right"}));
        QVERIFY(!combo(dialog, "Combo1")->isEditable());
        QCOMPARE(button(dialog, "Command3")->text(), QStringLiteral("色の参照"));
        QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        ColorSwatch *sample = swatch(dialog, "Picture1");
        // The swatch starts with the dialog's window color, so no color is shown before one is
        // picked.
        QCOMPARE(sample->color(), dialog->palette().color(QPalette::Window));

        QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("5"));
        // Picking from the list paints the swatch with that name's color; typing does not, yet the
        // typed "cyan" is what goes into the tag.
        pickFromList(color, QStringLiteral("red"));
        QCOMPARE(sample->color(), QColor(255, 0, 0));
        // A name typed, even one another combo knows, leaves the swatch alone.
        typeInto(color, QStringLiteral("cyan"));
        QCOMPARE(sample->color(), QColor(255, 0, 0));
        pickFromList(combo(dialog, "Combo1"), QStringLiteral("center"));
        button(dialog, "Command1")->click();
    });
    QCOMPARE(w.active()->text(), QStringLiteral("<hr size=\"5\" color=\"cyan\" align=\"center\">"));
    // After OK the rule is in the document and the modal dialog is gone.
    QVERIFY(!findDialog(w, QStringLiteral("Form17")));
}

void BlockDialogsTest::ruleDialogColorButtonAndCancel()
{
    TestWindow w;
    const QColor chosen(0x12, 0x34, 0x56);
    // The first press of the color button is answered with the chosen color, and the second with
    // nullopt, as if cancelled.
    w.dialogs.colorAnswers << chosen << std::nullopt;
    runModal(w, QStringLiteral("TagHROption"), [&](QDialog *dialog) {
        button(dialog, "Command3")->click();
        // The color is written as # and upper-case hex; the cancelled second press leaves both the
        // text and the swatch as they were.
        QCOMPARE(combo(dialog, "Text2")->currentText(), QStringLiteral("#123456"));
        QCOMPARE(swatch(dialog, "Picture1")->color(), chosen);
        button(dialog, "Command3")->click();   // cancelled
        QCOMPARE(combo(dialog, "Text2")->currentText(), QStringLiteral("#123456"));
        QCOMPARE(swatch(dialog, "Picture1")->color(), chosen);
        button(dialog, "Command2")->click();
    });
    // Cancel inserts nothing, but the color dialog keeps the chosen color. Its initial colors were
    // an invalid QColor on the first call and the chosen one on the next.
    QCOMPARE(w.active()->text(), QString());
    QCOMPARE(w->colorDialog().current, chosen);
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), chosen}));
}

void BlockDialogsTest::divDialogInserts_data()
{
    QTest::addColumn<QString>("optionName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // "bc" is selected in "abcd". The div replaces it with LF line ends in the document; with no
    // option chosen, text and selection stay as they were.
    QTest::newRow("a[bc]d Option1") << "Option1" << "左揃え(&left)" << "a<div align=\"Left\">\n\n</div>d";
    QTest::newRow("a[bc]d Option2") << "Option2" << "中央揃え(&center)" << "a<div align=\"center\">\n\n</div>d";
    QTest::newRow("a[bc]d Option3") << "Option3" << "右揃え(&right)" << "a<div align=\"right\">\n\n</div>d";
    QTest::newRow("a[bc]d no option") << "" << "" << "abcd";
}

void BlockDialogsTest::divDialogInserts()
{
    QFETCH(QString, optionName);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    TestWindow w;
    w.active()->loadText(QStringLiteral("abcd"));
    w.active()->setSelStart(1);
    w.active()->setSelLength(2);
    QDialog *dialog = openModeless(w, QStringLiteral("TagDiv"), QStringLiteral("Form6"));
    QCOMPARE(control<QGroupBox>(dialog, QStringLiteral("Frame1"))->title(), QStringLiteral("位置の指定(&Align)"));
    for (const char *name : {"Option1", "Option2", "Option3"})
        QVERIFY(!option(dialog, name)->isChecked());
    if (!optionName.isEmpty()) {
        auto *chosen = control<QRadioButton>(dialog, optionName);
        QCOMPARE(chosen->text(), caption);
        chosen->click();
    }
    QPointer<QDialog> alive = dialog;
    button(dialog, "Command1")->click();
    QCOMPARE(w.active()->text(), text);
    if (optionName.isEmpty()) {
        QCOMPARE(w.active()->selStart(), 1);
        QCOMPARE(w.active()->selLength(), 2);
    } else {
        // The caret ends just after </div>, before the final "d", which is one less than the
        // text's length.
        QCOMPARE(w.active()->selStart(), text.size() - 1);
    }
    QTRY_VERIFY(!alive);
}

void BlockDialogsTest::divDialogCancel()
{
    TestWindow w;
    QDialog *dialog = openModeless(w, QStringLiteral("TagDiv"), QStringLiteral("Form6"));
    QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("キャンセル"));
    option(dialog, "Option2")->click();
    QPointer<QDialog> alive = dialog;
    button(dialog, "Command2")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QString());
    dialog = openModeless(w, QStringLiteral("TagDiv"), QStringLiteral("Form6"));
    // Cancel deleted the dialog, so the reopened one has no option checked.
    QVERIFY(!option(dialog, "Option2")->isChecked());
}

void BlockDialogsTest::marqueeDialogDefaults()
{
    TestWindow w;
    QDialog *dialog = openModeless(w, QStringLiteral("TagMAQUEE"), QStringLiteral("Form8"));
    QCOMPARE(listOf(combo(dialog, "Combo3")), QStringList({"scroll", "slide", "alternate"}));
    QCOMPARE(listOf(combo(dialog, "Combo1")), QStringList({"bottom", "middle", "top"}));
    QCOMPARE(listOf(combo(dialog, "Combo2")), colorComboNames());
    QVERIFY(combo(dialog, "Combo2")->isEditable());
    QVERIFY(!combo(dialog, "Combo3")->isEditable());
    for (const char *name : {"Combo1", "Combo2", "Combo3"})
        QCOMPARE(combo(dialog, name)->currentText(), QString());
    QVERIFY(!option(dialog, "Option4")->isChecked());
    QVERIFY(!option(dialog, "Option5")->isChecked());
    QCOMPARE(option(dialog, "Option4")->text(), QStringLiteral("右から左へ移動"));
    QVERIFY(!checkBox(dialog, "Check1")->isChecked());
    QVERIFY(!checkBox(dialog, "Check2")->isChecked());
    // Text1, Text2, Text4 and Text5 start as in startMarquee; Text3 and Text6, the loop count and
    // the text, start empty, as the marqueeDialogInserts row shows.
    const QList<std::pair<const char *, QString>> starts = {
        {"Text1", "100"}, {"Text2", "2"}, {"Text3", ""}, {"Text4", "6"}, {"Text5", "100"}, {"Text6", ""}};
    for (const auto &[name, start] : starts)
        QCOMPARE(textBox(dialog, name)->text(), start);
    // "高さ：" stands beside the field that gives the width.
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label1"))->buddy(), textBox(dialog, "Text1"));
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("高さ："));
    QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("作成"));
    QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("閉じる"));
    QCOMPARE(button(dialog, "Command3")->text(), QStringLiteral("色を指定"));
    QCOMPARE(swatch(dialog, "Picture1")->color(), dialog->palette().color(QPalette::Window));

    QPointer<QDialog> alive = dialog;
    button(dialog, "Command2")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QString());
}

void BlockDialogsTest::marqueeDialogInserts()
{
    TestWindow w;
    w.active()->loadText(QStringLiteral("[gone]"));
    w.active()->setSelStart(0);
    w.active()->setSelLength(6);
    QDialog *dialog = openModeless(w, QStringLiteral("TagMAQUEE"), QStringLiteral("Form8"));
    pickFromList(combo(dialog, "Combo3"), QStringLiteral("scroll"));
    // Option4 sets direction "left", Check1 makes the loop infinite although "3" is typed, and
    // Check2 empties bgcolor although yellow is picked.
    option(dialog, "Option4")->click();
    pickFromList(combo(dialog, "Combo1"), QStringLiteral("middle"));
    pickFromList(combo(dialog, "Combo2"), QStringLiteral("yellow"));
    checkBox(dialog, "Check1")->click();
    QTest::keyClicks(textBox(dialog, "Text3"), QStringLiteral("3"));
    checkBox(dialog, "Check2")->click();
    QTest::keyClicks(textBox(dialog, "Text6"), QStringLiteral("Top"));
    QPointer<QDialog> alive = dialog;
    button(dialog, "Command1")->click();

    const QString text = QStringLiteral(
        "<marquee behavior=\"scroll\" direction=\"left\" align=\"middle\" bgcolor=\"\" width=\"100%\" "
        "height=\"2%\" loop=\"infinite\" scrollamount=\"6\" scrolldelay=\"100\">\nTop\n</marquee>");
    QCOMPARE(w.active()->text(), text);
    // The marquee replaces "[gone]", the caret follows it, the dialog deletes itself, and the
    // focus returns to the document's text.
    QCOMPARE(w.active()->selStart(), text.size());
    QTRY_VERIFY(!alive);
    QTRY_COMPARE(QApplication::focusWidget(), w.active()->textControl());
}

void BlockDialogsTest::marqueeDialogColorControls()
{
    TestWindow w;
    w.dialogs.colorAnswers << QColor(0, 0, 255);
    QDialog *dialog = openModeless(w, QStringLiteral("TagMAQUEE"), QStringLiteral("Form8"));
    QComboBox *background = combo(dialog, "Combo2");
    ColorSwatch *sample = swatch(dialog, "Picture1");
    // As in the rule dialog, picking paints the swatch and typing does not. The color button's
    // answer then replaces both the combo text and the swatch, and that text is what goes into
    // bgcolor.
    pickFromList(background, QStringLiteral("cyan"));
    QCOMPARE(sample->color(), QColor(0, 255, 255));
    typeInto(background, QStringLiteral("red"));
    QCOMPARE(sample->color(), QColor(0, 255, 255));
    button(dialog, "Command3")->click();
    QCOMPARE(background->currentText(), QStringLiteral("#0000FF"));
    QCOMPARE(sample->color(), QColor(0, 0, 255));
    button(dialog, "Command1")->click();
    QVERIFY(w.active()->text().contains(QStringLiteral(" bgcolor=\"#0000FF\" ")));
}

// The dialogs are widgets, so the full QApplication main is used.
QTEST_MAIN(BlockDialogsTest)
#include "tst_block_dialogs.moc"
