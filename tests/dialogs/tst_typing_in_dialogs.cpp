// Typing into the editable controls of the tag dialogs as a user does: the
// dialog active, the control focused, one key press at a time, then Return or
// a click on OK. What was typed is what is written, and typing never repaints
// a color swatch.

#include "dialog_testing.h"

#include <QScrollBar>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

enum class Showing { Modal, Modeless };
enum class Ending { Return, OkButton };

// Where to type: the menu item that opens the dialog, the dialog, a check box
// that must be ticked first (or none), the field, its swatch (or none) and
// the dialog's OK button.
struct Field {
    const char *item;
    const char *dialog;
    Showing showing;
    const char *enabler;
    const char *field;
    const char *swatch;
    const char *ok;
};

} // namespace

Q_DECLARE_METATYPE(const Field *)
Q_DECLARE_METATYPE(Ending)

namespace {

using DialogUse = std::function<void(QDialog *)>;

// Opens the dialog of `field` and works it with `use`.
void workDialog(TestWindow &w, const Field &field, const DialogUse &use)
{
    const QString item = QString::fromLatin1(field.item);
    if (field.showing == Showing::Modal) {
        runModal(w, item, use);
        return;
    }
    QDialog *dialog = openModeless(w, item, QString::fromLatin1(field.dialog));
    QVERIFY(dialog);
    use(dialog);
}

// Return presses OK where OK is the dialog's default button; where it is
// not, OK is clicked after the Return.
void end(QDialog *dialog, QWidget *field, Ending ending, const char *ok)
{
    if (ending == Ending::Return)
        QTest::keyClick(field, Qt::Key_Return);
    if (dialog->isVisible())
        button(dialog, ok)->click();
}

void addEndings(const char *name, const Field &field, const QString &typed, const QString &inserted)
{
    QTest::addRow("%s + Return", name) << &field << typed << Ending::Return << inserted;
    QTest::addRow("%s + OK", name) << &field << typed << Ending::OkButton << inserted;
}

// The dialogs' fields, one family after another.
const Field kTextAreaWidth{"TagTextArea", "Form24", Showing::Modal, nullptr, "Combo1", nullptr, "Command1"};
const Field kTextBoxSize{"tagText", "Form23", Showing::Modal, nullptr, "Combo1", nullptr, "Command1"};
const Field kMetaName{"TagMetaName", "Form3", Showing::Modal, nullptr, "Text1", nullptr, "Command1"};
const Field kTableBackground{"TagTABLE2", "Form12", Showing::Modal, "Check1", "Combo2", "Picture1", "Command2"};
const Field kRowBackground{"TagTR", "Form13", Showing::Modeless, "Check1", "Combo3", "Picture1", "Command2"};
const Field kFontColor{"TagFontSet", "Form2", Showing::Modeless, "Check1", "Combo2", "Picture1", "Command2"};
const Field kRuleColor{"TagHROption", "Form17", Showing::Modal, nullptr, "Text2", "Picture1", "Command1"};
const Field kMarqueeBackground{"TagMAQUEE", "Form8", Showing::Modeless, nullptr, "Combo2", "Picture1", "Command1"};

} // namespace

class TypingInDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void comboKeepsWhatIsTyped_data();
    void comboKeepsWhatIsTyped();
};

void TypingInDialogsTest::comboKeepsWhatIsTyped_data()
{
    QTest::addColumn<const Field *>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("inserted");

    // A prefix of a list entry stays a prefix.
    addEndings("Form24 幅 [1] of 10", kTextAreaWidth, QStringLiteral("1"),
               QStringLiteral("<textarea rows=\"1\" cols=\"10\" name=\"TEXTAREA\">\n</textarea>"));
    addEndings("Form23 サイズ [1] of 10", kTextBoxSize, QStringLiteral("1"),
               QStringLiteral("<input type=\"text\" name=\"TEXT\" value=\"\" size=\"1\" maxlength=\"15\">"));
    addEndings("Form3 名前 [desc] of description", kMetaName, QStringLiteral("desc"),
               QStringLiteral("<meta name=\"desc\" content=\"\">"));
    // A list name in other case is another text; it matches no preview color.
    addEndings("Form3 名前 [Author] of author", kMetaName, QStringLiteral("Author"),
               QStringLiteral("<meta name=\"Author\" content=\"\">"));
    addEndings("Form12 背景色 [Red] of red", kTableBackground, QStringLiteral("Red"),
               QStringLiteral("<table align=\"\" border=\"\" bgcolor=\"Red\">\n\n</table>"));
    addEndings("Form13 背景色 [Gray] of gray", kRowBackground, QStringLiteral("Gray"),
               QStringLiteral("<tr align=\"\" valign=\"\" bgcolor=\"Gray\">\n\n</tr>"));
    addEndings("Form2 文字の色 [Gray] of gray", kFontColor, QStringLiteral("Gray"),
               QStringLiteral("<font size=\"\" color=\"Gray\">\n\n</font>"));
    addEndings("Form17 線の色 [Red] of red", kRuleColor, QStringLiteral("Red"), QStringLiteral("<hr size=\"\" color=\"Red\" align=\"\">"));
    // Even a list name typed exactly is typed, not picked: no repaint.
    addEndings("Form17 線の色 [red] typed", kRuleColor, QStringLiteral("red"), QStringLiteral("<hr size=\"\" color=\"red\" align=\"\">"));
    addEndings("Form8 背景色 [gray] typed", kMarqueeBackground, QStringLiteral("gray"),
               QStringLiteral("<marquee behavior=\"\" direction=\"\" align=\"\" bgcolor=\"gray\" width=\"100%\" "
                              "height=\"2%\" loop=\"\" scrollamount=\"6\" scrolldelay=\"100\">\n\n</marquee>"));
}

void TypingInDialogsTest::comboKeepsWhatIsTyped()
{
    QFETCH(const Field *, field);
    QFETCH(QString, typed);
    QFETCH(Ending, ending);
    QFETCH(QString, inserted);

    TestWindow w;
    workDialog(w, *field, [&](QDialog *dialog) {
        if (field->enabler)
            checkBox(dialog, field->enabler)->click();
        QComboBox *box = combo(dialog, field->field);
        const QStringList list = listOf(box);
        QPointer<ColorSwatch> sample = field->swatch ? swatch(dialog, field->swatch) : nullptr;
        const QColor before = sample ? sample->color() : QColor();

        typeInto(box, typed);
        QCOMPARE(box->currentText(), typed);
        end(dialog, box, ending, field->ok);

        QCOMPARE(listOf(box), list);
        if (sample)
            QCOMPARE(sample->color(), before);
    });
    QCOMPARE(w.active()->text(), inserted);
}

QTEST_MAIN(TypingInDialogsTest)
#include "tst_typing_in_dialogs.moc"
