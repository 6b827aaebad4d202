/*
 * Drives the color menu items and the RGB mixing dialog through a TestWindow and checks the text
 * they leave in the active document. The one-shot commands are covered by fixed color items and by
 * the fake color picker. Answers queued in colorAnswers are returned in order, and colorInitials
 * records the preset each call was given. The RGB dialog is found by object name after its item
 * runs, then driven through its scroll bars, labels and buttons, also looked up by object name.
 * Each test builds its own TestWindow, so no state carries over from one test to the next.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/colors/color_commands.h"
#include "dialogs/colors/rgb_color_dialog.h"

#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Leaves "x abc y" with "abc" selected (start 2, length 3) and marked unchanged, so a test can see
// that a command replaced exactly the selection and set the changed flag itself.
void selectAbc(DocumentWindow *document)
{
    document->loadText(QStringLiteral("x abc y"));
    document->setSelStart(2);
    document->setSelLength(3);
    document->setChanged(false);
}

// The three channel bars share one object name pattern with an index: 0 for red, 1 for green and 2
// for blue, as the tests below use them.
QScrollBar *bar(QDialog *rgb, int channel)
{
    return control<QScrollBar>(rgb, QStringLiteral("HScroll1(%1)").arg(channel));
}

QString labelText(QDialog *rgb, const char *name)
{
    return control<QLabel>(rgb, QString::fromLatin1(name))->text();
}

// Runs the menu item and looks the dialog up by name. It returns null when none is found and only
// warns when the window is not exposed, so callers that need the dialog check the pointer.
QDialog *openRgb(TestWindow &w)
{
    w.run(QStringLiteral("TagColorRGB"));
    QDialog *rgb = findDialog(w, QStringLiteral("Form35"));
    if (rgb && !QTest::qWaitForWindowExposed(rgb))
        qWarning("Form35 not exposed");
    return rgb;
}

} // namespace

class ColorCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void fixedColorReplacesSelection_data();
    void fixedColorReplacesSelection();
    void pickedColorIsUppercase_data();
    void pickedColorIsUppercase();
    void cancelledPickChangesNothing();
    void dialogStartsAtLastColorOnceOneWasChosen();

    void rgbDialogFrame();
    void rgbDialogInsertsBlackWhenFresh();
    void rgbBarsMixTheColor_data();
    void rgbBarsMixTheColor();
    void rgbBarsStepByOneAndFifteen();
    void rgbDialogKeepsItsStateWhenClosed();
    void rgbInsertGoesToDocumentActiveThen();
    void rgbInsertWithoutDocumentDoesNothing();
};

void ColorCommandsTest::fixedColorReplacesSelection_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    // Fixed colors are expected in lower case hex, unlike picked or mixed colors, which come out
    // in upper case.
    QTest::newRow("TagBlack x [abc] y") << "TagBlack" << "#000000";
    QTest::newRow("TagWhite x [abc] y") << "TagWhite" << "#ffffff";
    QTest::newRow("TagBlue x [abc] y") << "TagBlue" << "#0000ff";
    QTest::newRow("TagRed x [abc] y") << "TagRed" << "#ff0000";
    QTest::newRow("TagSkyblue x [abc] y") << "TagSkyblue" << "#00ffff";
    QTest::newRow("TagIndigo x [abc] y") << "TagIndigo" << "#004080";
    QTest::newRow("TagPink x [abc] y") << "TagPink" << "#ff0080";
    QTest::newRow("TagPurple x [abc] y") << "TagPurple" << "#8000ff";
}

void ColorCommandsTest::fixedColorReplacesSelection()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    TestWindow w;
    selectAbc(w.active());
    w.run(item);
    // These items insert without consulting the picker, so it was never asked and recorded no
    // preset.
    QVERIFY(w.dialogs.colorInitials.isEmpty());
    verifyInsertedOnce(w.active(), QStringLiteral("x ") + text + QStringLiteral("| y"), QStringLiteral("x abc y"));
}

void ColorCommandsTest::pickedColorIsUppercase_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QString>("text");
    QTest::newRow("pure red") << QColor(255, 0, 0) << "#FF0000";
    QTest::newRow("12 34 56") << QColor(0x12, 0x34, 0x56) << "#123456";
    QTest::newRow("ab cd ef") << QColor(0xab, 0xcd, 0xef) << "#ABCDEF";
}

void ColorCommandsTest::pickedColorIsUppercase()
{
    QFETCH(QColor, chosen);
    QFETCH(QString, text);
    TestWindow w;
    selectAbc(w.active());
    // The queued color is what the fake picker returns on its next call.
    w.dialogs.colorAnswers.enqueue(chosen);
    w.run(QStringLiteral("TagColorGet"));
    verifyInsertedOnce(w.active(), QStringLiteral("x ") + text + QStringLiteral("| y"), QStringLiteral("x abc y"));
}

void ColorCommandsTest::cancelledPickChangesNothing()
{
    TestWindow w;
    selectAbc(w.active());
    // An empty answer stands for a cancelled picker.
    w.dialogs.colorAnswers.enqueue(std::nullopt);
    w.run(QStringLiteral("TagColorGet"));
    QCOMPARE(w.active()->text(), QStringLiteral("x abc y"));
    QVERIFY(!w.active()->isChanged());
    // After a cancel the remembered state is still the starting one: black, and no flag to start
    // at the current color.
    const ColorDialogState &state = w->colorDialog();
    QVERIFY(!state.startAtCurrent);
    QCOMPARE(state.current, QColor(Qt::black));
}

void ColorCommandsTest::dialogStartsAtLastColorOnceOneWasChosen()
{
    TestWindow w;
    const QColor chosen(10, 20, 30);
    // Four answers for four runs, in order: cancel, pick, cancel, pick.
    w.dialogs.colorAnswers << std::nullopt << chosen << std::nullopt << QColor(Qt::green);
    for (int i = 0; i < 4; ++i)
        w.run(QStringLiteral("TagColorGet"));
    // No preset until a color has been chosen; then the color chosen last,
    // a cancel in between changing nothing.
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), QColor(), chosen, chosen}));
    // Only the two picks insert, in upper case: 10, 20, 30 gives 0A 14 1E and green gives 00 FF
    // 00, one after the other.
    QCOMPARE(w.active()->text(), QStringLiteral("#0A141E#00FF00"));
}

void ColorCommandsTest::rgbDialogFrame()
{
    TestWindow w;
    QDialog *rgb = openRgb(w);
    QVERIFY(rgb);
    QVERIFY(rgb->isVisible());
    // Modeless and parented to the main window. The flags checked below rule out close, minimize
    // and maximize buttons, and equal minimum and maximum sizes keep the dialog from being
    // resized.
    QVERIFY(!rgb->isModal());
    QCOMPARE(rgb->parentWidget(), w.window.get());
    QCOMPARE(rgb->windowTitle(), QStringLiteral("RGB値で色を取得"));
    const Qt::WindowFlags flags = rgb->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(rgb->minimumSize(), rgb->maximumSize());
    QCOMPARE(labelText(rgb, "Label1"), QStringLiteral("Red:"));
    QCOMPARE(labelText(rgb, "Label2"), QStringLiteral("Green:"));
    QCOMPARE(labelText(rgb, "Label3"), QStringLiteral("Blue:"));
    QCOMPARE(control<QPushButton>(rgb, QStringLiteral("Command1"))->text(), QStringLiteral("挿入"));
    QCOMPARE(control<QPushButton>(rgb, QStringLiteral("Command2"))->text(), QStringLiteral("閉じる"));
    // txtColor exists in the dialog but is never shown.
    QVERIFY(!control<QLineEdit>(rgb, QStringLiteral("txtColor"))->isVisible());
    // The main window stays usable while it is open.
    w.run(QStringLiteral("TagBold"));
    // TagBold on the empty document gives an empty bold pair, which proves menu items still run
    // while the dialog is open.
    QCOMPARE(w.active()->text(), QStringLiteral("<b></b>"));
}

void ColorCommandsTest::rgbDialogInsertsBlackWhenFresh()
{
    TestWindow w;
    QDialog *rgb = openRgb(w);
    // A fresh dialog shows black on the swatch with all three value labels at 0.
    QCOMPARE(control<ColorSwatch>(rgb, QStringLiteral("Picture1"))->color(), QColor(Qt::black));
    for (const char *name : {"lblRed", "lblGreen", "lblBlue"})
        QCOMPARE(labelText(rgb, name), QStringLiteral("0"));
    control<QPushButton>(rgb, QStringLiteral("Command1"))->click();
    QCOMPARE(w.active()->text(), QStringLiteral("#000000"));
    // Inserting leaves the dialog open for further inserts.
    QVERIFY(rgb->isVisible());
}

void ColorCommandsTest::rgbBarsMixTheColor_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("text");
    QTest::newRow("255 128 0") << 255 << 128 << 0 << "#FF8000";
    QTest::newRow("18 52 86") << 18 << 52 << 86 << "#123456";
    QTest::newRow("1 2 3") << 1 << 2 << 3 << "#010203";
    QTest::newRow("0 0 255") << 0 << 0 << 255 << "#0000FF";
}

void ColorCommandsTest::rgbBarsMixTheColor()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, text);
    // Checks the formatting helper on its own first, e.g. 255, 128, 0 gives FF 80 00, then the
    // same values through the dialog.
    QCOMPARE(rgbColorText(red, green, blue), text);

    TestWindow w;
    QDialog *rgb = openRgb(w);
    // Setting a bar's value alone must update its label and the swatch, with no other event
    // needed.
    bar(rgb, 0)->setValue(red);
    bar(rgb, 1)->setValue(green);
    bar(rgb, 2)->setValue(blue);
    QCOMPARE(labelText(rgb, "lblRed"), QString::number(red));
    QCOMPARE(labelText(rgb, "lblGreen"), QString::number(green));
    QCOMPARE(labelText(rgb, "lblBlue"), QString::number(blue));
    QCOMPARE(control<ColorSwatch>(rgb, QStringLiteral("Picture1"))->color(), QColor(red, green, blue));
    control<QPushButton>(rgb, QStringLiteral("Command1"))->click();
    QCOMPARE(w.active()->text(), text);
}

void ColorCommandsTest::rgbBarsStepByOneAndFifteen()
{
    TestWindow w;
    QDialog *rgb = openRgb(w);
    QScrollBar *green = bar(rgb, 1);
    // A single step adds 1 and a page step adds 15, so green goes 0, 1, 16; the maximum is 255.
    green->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(labelText(rgb, "lblGreen"), QStringLiteral("1"));
    green->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(labelText(rgb, "lblGreen"), QStringLiteral("16"));
    QCOMPARE(green->maximum(), 255);
    green->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(labelText(rgb, "lblGreen"), QStringLiteral("255"));
}

void ColorCommandsTest::rgbDialogKeepsItsStateWhenClosed()
{
    TestWindow w;
    QDialog *rgb = openRgb(w);
    bar(rgb, 0)->setValue(255);
    bar(rgb, 1)->setValue(128);
    // Command2 only hides the dialog: reopening returns the same object, with bars, labels and
    // swatch as they were left.
    control<QPushButton>(rgb, QStringLiteral("Command2"))->click();
    QVERIFY(!rgb->isVisible());

    QDialog *again = openRgb(w);
    QCOMPARE(again, rgb);
    QVERIFY(again->isVisible());
    QCOMPARE(labelText(again, "lblRed"), QStringLiteral("255"));
    QCOMPARE(labelText(again, "lblGreen"), QStringLiteral("128"));
    QCOMPARE(bar(again, 1)->value(), 128);
    QCOMPARE(control<ColorSwatch>(again, QStringLiteral("Picture1"))->color(), QColor(255, 128, 0));
    // Choosing the item while it is shown only brings it forward.
    QCOMPARE(openRgb(w), rgb);
    // Only one RgbColorDialog ever exists under the main window.
    QCOMPARE(w->findChildren<RgbColorDialog *>().size(), 1);

    auto *insert = control<QPushButton>(again, QStringLiteral("Command1"));
    insert->click();
    insert->click();
    QCOMPARE(w.active()->text(), QStringLiteral("#FF8000#FF8000"));
    // Each insert is its own undo step, so one undo removes only the second.
    w.active()->textControl()->undo();
    QCOMPARE(w.active()->text(), QStringLiteral("#FF8000"));
}

void ColorCommandsTest::rgbInsertGoesToDocumentActiveThen()
{
    TestWindow w;
    DocumentWindow *first = w.active();
    QDialog *rgb = openRgb(w);
    // Creating a document makes it active, so the next insert goes there.
    DocumentWindow *second = w->createDocument(QStringLiteral("無題1"));
    QCOMPARE(w.active(), second);
    bar(rgb, 2)->setValue(255);
    control<QPushButton>(rgb, QStringLiteral("Command1"))->click();
    w->mdiArea()->setActiveSubWindow(first);
    QCOMPARE(w.active(), first);
    // Blue stays at 255 from before, so adding red gives FF00FF, and this time it goes into the
    // first document.
    bar(rgb, 0)->setValue(255);
    control<QPushButton>(rgb, QStringLiteral("Command1"))->click();
    QCOMPARE(second->text(), QStringLiteral("#0000FF"));
    QCOMPARE(first->text(), QStringLiteral("#FF00FF"));
}

void ColorCommandsTest::rgbInsertWithoutDocumentDoesNothing()
{
    TestWindow w;
    QDialog *rgb = openRgb(w);
    w.active()->closeWithoutAsking();
    // The close takes effect later, so the count is polled until it drops to 0.
    QTRY_COMPARE(w->documentCount(), 0);
    // With no document open, Insert creates none and leaves the dialog open.
    control<QPushButton>(rgb, QStringLiteral("Command1"))->click();
    QVERIFY(rgb->isVisible());
    QCOMPARE(w->documentCount(), 0);
}

QTEST_MAIN(ColorCommandsTest)
#include "tst_color_commands.moc"
