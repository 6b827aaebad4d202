// Typing into the editable controls of the tag dialogs as a user does: the
// dialog active, the control focused, one key press at a time, then Return or
// a click on OK. What was typed is what is written, and typing never repaints
// a color swatch.

#include "dialog_testing.h"

#include <QLabel>
#include <QScrollBar>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// How a row closes its dialog after the keys; addEndings turns each case into one row per ending,
// so every typed value is checked both through Return and through a click on OK.
enum class Ending { Return, OkButton };

// What a dialog shows of its spin or slider after the keys.
using ShownValue = std::function<QString(QDialog *)>;

// Where to type: the menu item that opens the dialog, the dialog, a check box
// that must be ticked first (or none), the field, its swatch (or none) and
// the dialog's OK button.
struct Field {
    // Text of the menu item run to open the dialog, for both modal and modeless dialogs.
    const char *item;
    // Object name used to look up the dialog, but only when it is modeless; runModal does not
    // receive it.
    const char *dialog;
    Showing showing;
    // Check box clicked before typing, or nullptr when the field needs none.
    const char *enabler;
    const char *field;
    // Color swatch whose color must not change while typing, or nullptr to skip that check.
    const char *swatch;
    // Object name of the button that end() clicks when Return has not already closed the dialog.
    const char *ok;
};

} // namespace

// Registering the pointer, the enum and the callback type lets them fill QTest data columns and be
// read back with QFETCH.
Q_DECLARE_METATYPE(const Field *)
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(ShownValue)

namespace {

using DialogUse = std::function<void(QDialog *)>;

// Opens the dialog of `field` and works it with `use`.
void workDialog(TestWindow &w, const Field &field, const DialogUse &use)
{
    // Modal dialogs are worked through runModal, which receives the callback; modeless ones are
    // opened, found by the dialog's object name, and then worked directly.
    const QString item = QString::fromLatin1(field.item);
    if (field.showing == Showing::Modal) {
        runModal(w, item, use);
        return;
    }
    QDialog *dialog = openModeless(w, item, QString::fromLatin1(field.dialog));
    // On failure QVERIFY returns from this helper, so use is never called with a null dialog.
    QVERIFY(dialog);
    use(dialog);
}

// Return presses OK where OK is the dialog's default button; where it is
// not, OK is clicked after the Return.
void end(QDialog *dialog, QWidget *field, Ending ending, const char *ok)
{
    // With Ending::OkButton no key is sent, so the dialog is still visible and OK is clicked
    // below.
    if (ending == Ending::Return)
        QTest::keyClick(field, Qt::Key_Return);
    // A Return that already accepted the dialog hides it, and OK is not clicked a second time.
    if (dialog->isVisible())
        button(dialog, ok)->click();
}

// Rows hold the address of field, so it must outlive the test run; the namespace-scope constants
// below do.
void addEndings(const char *name, const Field &field, const QString &typed, const QString &inserted)
{
    QTest::addRow("%s + Return", name) << &field << typed << Ending::Return << inserted;
    QTest::addRow("%s + OK", name) << &field << typed << Ending::OkButton << inserted;
}

// The dialogs' fields, one family after another.
const Field kTextAreaWidth{"TagTextArea", "Form24", Showing::Modal, nullptr, "Combo1", nullptr, "Command1"};
// The same menu item, dialog and OK button as the text area width, with its size combo as the
// field.
const Field kTextBoxSize{"tagText", "Form23", Showing::Modal, nullptr, "Combo1", nullptr, "Command1"};
const Field kMetaName{"TagMetaName", "Form3", Showing::Modal, nullptr, "Text1", nullptr, "Command1"};
// The first of the families whose color combo is reached only after clicking Check1; OK is
// Command2 here.
const Field kTableBackground{"TagTABLE2", "Form12", Showing::Modal, "Check1", "Combo2", "Picture1", "Command2"};
const Field kRowBackground{"TagTR", "Form13", Showing::Modeless, "Check1", "Combo3", "Picture1", "Command2"};
const Field kFontColor{"TagFontSet", "Form2", Showing::Modeless, "Check1", "Combo2", "Picture1", "Command2"};
const Field kRuleColor{"TagHROption", "Form17", Showing::Modal, nullptr, "Text2", "Picture1", "Command1"};
// A modeless color combo with no check box to click first.
const Field kMarqueeBackground{"TagMAQUEE", "Form8", Showing::Modeless, nullptr, "Combo2", "Picture1", "Command1"};

// Text boxes, one dialog of each family.
const Field kRuleSize{"TagHROption", "Form17", Showing::Modal, nullptr, "Text1", nullptr, "Command1"};
// A text box with a swatch beside it, so typing a color is checked not to repaint it.
const Field kColoredFontText{"TagFontColor", "Form32", Showing::Modeless, nullptr, "Text1", "Picture1", "Command1"};
const Field kRadioValue{"TagRadio", "Form25", Showing::Modal, nullptr, "Text2", nullptr, "Command1"};
const Field kFrameSource{"TagFrame", "Form19", Showing::Modal, nullptr, "Text1", nullptr, "Command1"};
const Field kLinkText{"TagLinkForm5", "Form5", Showing::Modal, nullptr, "Text2", nullptr, "Command1"};
// The swatch name and the OK button Command6 are used as they stand.
const Field kBodyLink{"TagBODY", "Form9", Showing::Modal, nullptr, "Text3", "Picture1(2)", "Command6"};
// The same dialog as kTableBackground, but here the field is a text box and no check box is
// clicked.
const Field kTableBorder{"TagTABLE2", "Form12", Showing::Modal, nullptr, "Text1", nullptr, "Command2"};

} // namespace

// Each test slot runs once for every row its _data slot adds, reading the row back with QFETCH.
class TypingInDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void comboKeepsWhatIsTyped_data();
    void comboKeepsWhatIsTyped();
    void textBoxKeepsWhatIsTyped_data();
    void textBoxKeepsWhatIsTyped();
    void arrowKeysMoveFocusedSpin_data();
    void arrowKeysMoveFocusedSpin();
};

void TypingInDialogsTest::comboKeepsWhatIsTyped_data()
{
    // Columns are in the order addEndings streams its values: field, typed, ending, inserted.
    QTest::addColumn<const Field *>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("inserted");

    // A prefix of a list entry stays a prefix.
    addEndings("Form24 幅 [1] of 10", kTextAreaWidth, QStringLiteral("1"),
               QStringLiteral("<textarea rows=\"1\" cols=\"10\" name=\"TEXTAREA\">\n</textarea>"));
    // Typing "1" into a combo that offers 10 keeps "1", so the tag gets size="1"; the rest of the
    // expected tag is what the dialog writes without any other input.
    addEndings("Form23 サイズ [1] of 10", kTextBoxSize, QStringLiteral("1"),
               QStringLiteral("<input type=\"text\" name=\"TEXT\" value=\"\" size=\"1\" maxlength=\"15\">"));
    // "desc" is only a prefix of the list entry "description" and must not be completed into it.
    addEndings("Form3 名前 [desc] of description", kMetaName, QStringLiteral("desc"),
               QStringLiteral("<meta name=\"desc\" content=\"\">"));
    // A list name in other case is another text; it matches no preview color.
    addEndings("Form3 名前 [Author] of author", kMetaName, QStringLiteral("Author"),
               QStringLiteral("<meta name=\"Author\" content=\"\">"));
    // With Check1 clicked first, "Red" is written in the case it was typed.
    addEndings("Form12 背景色 [Red] of red", kTableBackground, QStringLiteral("Red"),
               QStringLiteral("<table align=\"\" border=\"\" bgcolor=\"Red\">\n\n</table>"));
    addEndings("Form13 背景色 [Gray] of gray", kRowBackground, QStringLiteral("Gray"),
               QStringLiteral("<tr align=\"\" valign=\"\" bgcolor=\"Gray\">\n\n</tr>"));
    addEndings("Form2 文字の色 [Gray] of gray", kFontColor, QStringLiteral("Gray"),
               QStringLiteral("<font size=\"\" color=\"Gray\">\n\n</font>"));
    // The rule color is typed with the size and align fields left empty, so both stay empty in the
    // tag.
    addEndings("Form17 線の色 [Red] of red", kRuleColor, QStringLiteral("Red"), QStringLiteral("<hr size=\"\" color=\"Red\" align=\"\">"));
    // Even a list name typed exactly is typed, not picked: no repaint.
    addEndings("Form17 線の色 [red] typed", kRuleColor, QStringLiteral("red"), QStringLiteral("<hr size=\"\" color=\"red\" align=\"\">"));
    // Every other marquee attribute in the expected tag comes from the dialog's own fields, which
    // no key has touched.
    addEndings("Form8 背景色 [gray] typed", kMarqueeBackground, QStringLiteral("gray"),
               QStringLiteral("<marquee behavior=\"\" direction=\"\" align=\"\" bgcolor=\"gray\" width=\"100%\" "
                              "height=\"2%\" loop=\"\" scrollamount=\"6\" scrolldelay=\"100\">\n\n</marquee>"));
}

// Shared by all combo rows: optionally click the check box, type, end the dialog, then check the
// tag written to the active document.
void TypingInDialogsTest::comboKeepsWhatIsTyped()
{
    QFETCH(const Field *, field);
    QFETCH(QString, typed);
    QFETCH(Ending, ending);
    QFETCH(QString, inserted);

    TestWindow w;
    workDialog(w, *field, [&](QDialog *dialog) {
        // Clicked before the combo is looked up and typed into.
        if (field->enabler)
            checkBox(dialog, field->enabler)->click();
        QComboBox *box = combo(dialog, field->field);
        // Snapshot of the entries, to prove that typing neither adds to nor reorders the list.
        const QStringList list = listOf(box);
        // QPointer goes null if the swatch is destroyed when the dialog closes, and the color
        // check is then skipped.
        QPointer<ColorSwatch> sample = field->swatch ? swatch(dialog, field->swatch) : nullptr;
        const QColor before = sample ? sample->color() : QColor();

        typeInto(box, typed);
        // Checked before the ending, so a completion to a list entry (say "1" grown into "10")
        // would fail here.
        QCOMPARE(box->currentText(), typed);
        end(dialog, box, ending, field->ok);

        QCOMPARE(listOf(box), list);
        if (sample)
            QCOMPARE(sample->color(), before);
    });
    // The whole text of the active document is compared, so the tag must be the only thing
    // inserted.
    QCOMPARE(w.active()->text(), inserted);
}

void TypingInDialogsTest::textBoxKeepsWhatIsTyped_data()
{
    QTest::addColumn<const Field *>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("inserted");

    addEndings("Form17 線のサイズ [3]", kRuleSize, QStringLiteral("3"),
               QStringLiteral("<hr size=\"3\" color=\"\" align=\"\">"));
    // Form32 has a swatch, so "#123456" is also checked not to repaint it.
    addEndings("Form32 色 [#123456]", kColoredFontText, QStringLiteral("#123456"),
               QStringLiteral("<font color=\"#123456\"></font>"));
    addEndings("Form25 値 [m]", kRadioValue, QStringLiteral("m"),
               QStringLiteral("<input type=\"radio\" name=\"Radio\" value=\"m\">"));
    addEndings("Form19 src [main.html]", kFrameSource, QStringLiteral("main.html"),
               QStringLiteral("<frame src=\"main.html\" name=\"\" scrolling=\"\">"));
    // The typed text lands between the opening and closing anchor tags, each on its own line.
    addEndings("Form5 文字列 [Top]", kLinkText, QStringLiteral("Top"),
               QStringLiteral("<a href=\"http://\">\nTop\n</a>\n"));
    // Typing a color name repaints nothing.
    addEndings("Form9 リンク [red]", kBodyLink, QStringLiteral("red"),
               QStringLiteral("<body bgcolor=\"white\" text=\"black\" link=\"red\" alink=\"pink\" vlink=\"red\">\n\n</body>"));
    // The border field of the table dialog, typed without clicking Check1.
    addEndings("Form12 枠の太さ [1]", kTableBorder, QStringLiteral("1"),
               QStringLiteral("<table align=\"\" border=\"1\">\n\n</table>"));
}

// The same steps as the combo test, without a check box or a list; the swatch check still applies.
void TypingInDialogsTest::textBoxKeepsWhatIsTyped()
{
    QFETCH(const Field *, field);
    QFETCH(QString, typed);
    QFETCH(Ending, ending);
    QFETCH(QString, inserted);

    TestWindow w;
    workDialog(w, *field, [&](QDialog *dialog) {
        QLineEdit *box = textBox(dialog, field->field);
        QPointer<ColorSwatch> sample = field->swatch ? swatch(dialog, field->swatch) : nullptr;
        const QColor before = sample ? sample->color() : QColor();

        typeInto(box, typed);
        // The text is checked before Return or OK, so any rewriting of the box on input shows up
        // here.
        QCOMPARE(box->text(), typed);
        end(dialog, box, ending, field->ok);
        if (sample)
            QCOMPARE(sample->color(), before);
    });
    QCOMPARE(w.active()->text(), inserted);
}

void TypingInDialogsTest::arrowKeysMoveFocusedSpin_data()
{
    QTest::addColumn<const Field *>("field");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<ShownValue>("shown");
    QTest::addColumn<QString>("expected");

    // Static because each row keeps the address of its Field after this function returns.
    static const Field itemCount{"TagLi", "Form31", Showing::Modeless, nullptr, "VScroll1", nullptr, "Command1"};
    static const Field red{"TagColorRGB", "Form35", Showing::Modeless, nullptr, "HScroll1(0)", nullptr, "Command1"};
    // Three Up presses on VScroll1 must make the dialog's Text1 show 3.
    QTest::newRow("Form31 追加する数 [Up x3]") << &itemCount << Qt::Key_Up << 3 << ShownValue([](QDialog *d) {
        return textBox(d, "Text1")->text();
    }) << "3";
    // Two PageDown presses on the first red slider must make lblRed show 30.
    QTest::newRow("Form35 Red [PageDown x2]") << &red << Qt::Key_PageDown << 2 << ShownValue([](QDialog *d) {
        return control<QLabel>(d, QStringLiteral("lblRed"))->text();
    }) << "30";
}

// Presses keys on a focused scroll bar and reads the dialog's displayed value, not the scroll
// bar's, so the dialog's reaction to the moves is covered too; the dialog is left open.
void TypingInDialogsTest::arrowKeysMoveFocusedSpin()
{
    QFETCH(const Field *, field);
    QFETCH(Qt::Key, key);
    QFETCH(int, presses);
    QFETCH(ShownValue, shown);
    QFETCH(QString, expected);

    TestWindow w;
    workDialog(w, *field, [&](QDialog *dialog) {
        auto *spin = control<QScrollBar>(dialog, QString::fromLatin1(field->field));
        // Focus comes first, as the keys are meant for the control that has it.
        focusControl(spin);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(spin, key);
        QCOMPARE(shown(dialog), expected);
    });
}

// Creates the application object and runs every private slot of the class.
QTEST_MAIN(TypingInDialogsTest)
#include "tst_typing_in_dialogs.moc"
