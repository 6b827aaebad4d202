/*
 * Qt Test suite for the form-element dialogs. The builders in form_texts.h are compared with
 * literal markup, then each dialog is opened modally by its menu item through runModal and driven
 * inside that callback. The active document's text is read once the dialog returns. Data rows
 * carry DialogSteps lambdas, so one slot can replay different clicks and typing per dialog.
 * Controls are found by object name, and Command1 is captioned OK and Command2 ｷｬﾝｾﾙ in each
 * dialog listed in dialogDefaults.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/forms/form_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

using DialogSteps = std::function<void(QDialog *)>;

// Looks up any button class by name, so radio buttons, check boxes and push buttons share one
// helper.
QAbstractButton *anyButton(QWidget *dialog, const char *name)
{
    return control<QAbstractButton>(dialog, QString::fromLatin1(name));
}

// Selecting everything first makes the typed text replace a preset value instead of being added to
// it.
void retype(QWidget *dialog, const char *name, const QString &text)
{
    QLineEdit *box = textBox(dialog, name);
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Every text a user reads in the dialog: labels, captions, group titles.
QStringList shownTexts(QWidget *dialog)
{
    // Order does not matter because callers only test whether a text is contained.
    QStringList texts;
    for (auto *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (auto *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    for (auto *group : dialog->findChildren<QGroupBox *>())
        texts << group->title();
    return texts;
}

// Both ends are inclusive: wholeNumbers(10, 15) gives the six strings "10" to "15", and from > to
// gives an empty list.
QStringList wholeNumbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString::number(n);
    return numbers;
}

} // namespace

// DialogSteps is registered so it can sit in a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(DialogSteps)

class FormDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();

    void dialogDefaults_data();
    void dialogDefaults();
    void numberCombos_data();
    void numberCombos();
    void filledInFields_data();
    void filledInFields();
    void selectionIsReplacedAsOneEdit();
    void actionFieldFollowsItsOption();
    void nameFieldFollowsItsCheckBox();
    void closingWithoutInserting_data();
    void closingWithoutInserting();
    void escapeClosesOnlyTheListBoxDialog_data();
    void escapeClosesOnlyTheListBoxDialog();
    void eachOpeningStartsFromDefaults();
};

// Each row builds a string with a form_texts function and pairs it with the expected markup.
// texts() only compares the two, so a change to a builder shows up under that row's name.
void FormDialogsTest::texts_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("expected");

    // The braced values fill action, method, the no-name flag and the name, in that order. With
    // the flag off, the name attribute is written even when it is empty.
    QTest::newRow("form: defaults") << formText({QStringLiteral("mailto:"), FormMethod::Post, false, {}})
                                    << "<form action=\"mailto:\" method=\"post\" name=\"\">\r\n</form>";
    QTest::newRow("form: [指定しない]") << formText({QStringLiteral("mailto:"), FormMethod::Post, true, {}})
                                        << "<form action=\"mailto:\" method=\"post\">\r\n</form>";
    // With the flag set, a typed name is dropped entirely.
    QTest::newRow("form: [指定しない] drops a typed name")
        << formText({QString(), FormMethod::Get, true, QStringLiteral("order")})
        << "<form action=\"\" method=\"get\">\r\n</form>";
    // Action and name are written as typed: quotes and ampersands are not escaped and spaces are
    // not trimmed.
    QTest::newRow("form: script, get, named")
        << formText({QStringLiteral("/cgi-bin/a.cgi?x=1&y=\"2\""), FormMethod::Get, false, QStringLiteral(" f ")})
        << "<form action=\"/cgi-bin/a.cgi?x=1&y=\"2\"\" method=\"get\" name=\" f \">\r\n</form>";
    // The mail preset is "mailto:" and the script preset is empty; joining them with '|' checks
    // both in one row.
    QTest::newRow("form: action presets") << actionPreset(FormAction::Mail) + u'|' + actionPreset(FormAction::Script)
                                          << "mailto:|";

    QTest::newRow("text: defaults") << textInputText({QStringLiteral("TEXT"), {}, QStringLiteral("10"),
                                                      QStringLiteral("15")})
                                    << "<input type=\"text\" name=\"TEXT\" value=\"\" size=\"10\" maxlength=\"15\">";
    // Size and maxlength are free text, so non-numeric and empty values pass straight through.
    QTest::newRow("text: sizes as typed") << textInputText({{}, QStringLiteral("<b>"), QStringLiteral("wide"), {}})
                                          << "<input type=\"text\" name=\"\" value=\"<b>\" size=\"wide\" "
                                             "maxlength=\"\">";

    QTest::newRow("textarea: defaults") << textAreaText({QStringLiteral("10"), QStringLiteral("10"),
                                                         QStringLiteral("TEXTAREA")})
                                        << "<textarea rows=\"10\" cols=\"10\" name=\"TEXTAREA\">\r\n</textarea>";
    QTest::newRow("textarea: rows 5") << textAreaText({QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("t")})
                                      << "<textarea rows=\"5\" cols=\"20\" name=\"t\">\r\n</textarea>";

    QTest::newRow("radio: defaults") << radioButtonText({QStringLiteral("Radio"), {}})
                                     << "<input type=\"radio\" name=\"Radio\" value=\"\">";
    QTest::newRow("radio: valued") << radioButtonText({QStringLiteral("sex"), QStringLiteral("女")})
                                   << "<input type=\"radio\" name=\"sex\" value=\"女\">";

    QTest::newRow("checkbox: defaults") << checkBoxText({QStringLiteral("CHECKBOX"), false})
                                        << "<input type=\"checkbox\" name=\"CHECKBOX\">";
    QTest::newRow("checkbox: [初期状態でチェック]") << checkBoxText({QStringLiteral("CHECKBOX"), true})
                                                    << "<input type=\"checkbox\" name=\"CHECKBOX\" checked>";

    QTest::newRow("listbox: defaults") << listBoxText({QStringLiteral("LISTBOX"), {}})
                                       << "<select name=\"LISTBOX\" size=\"\">\r\n</select>";
    QTest::newRow("listbox: size 4") << listBoxText({QStringLiteral("l"), QStringLiteral("4")})
                                     << "<select name=\"l\" size=\"4\">\r\n</select>";
    QTest::newRow("combobox: defaults") << comboBoxText({QStringLiteral("COMBOBOX")})
                                        << "<select name=\"COMBOBOX\">\r\n</select>";
    QTest::newRow("combobox: empty name") << comboBoxText({}) << "<select name=\"\">\r\n</select>";

    // A list box item leaves the option unclosed, while a combo box item closes it with </option>.
    QTest::newRow("option: list box item, empty")
        << listItemText({ListItemKind::ListBoxItem, {}, {}}) << "<option value=\"\">";
    QTest::newRow("option: combo box item, empty")
        << listItemText({ListItemKind::ComboBoxItem, {}, {}}) << "<option value=\"\"></option>";
    QTest::newRow("option: list box item [1|東京]")
        << listItemText({ListItemKind::ListBoxItem, QStringLiteral("1"), QStringLiteral("東京")})
        << "<option value=\"1\">東京";
    QTest::newRow("option: combo box item [1|東京]")
        << listItemText({ListItemKind::ComboBoxItem, QStringLiteral("1"), QStringLiteral("東京")})
        << "<option value=\"1\">東京</option>";

    // The type attribute is written as "Submit", "reset" or "Button" depending on the kind,
    // exactly as these expected strings spell it.
    QTest::newRow("button: submit defaults")
        << buttonText({ButtonKind::Submit, QStringLiteral("Submit"), QStringLiteral("送信")})
        << "<input type=\"Submit\" name=\"Submit\" value=\"送信\">";
    QTest::newRow("button: reset defaults")
        << buttonText({ButtonKind::Reset, QStringLiteral("Reset"), QStringLiteral("リセット")})
        << "<input type=\"reset\" name=\"Reset\" value=\"リセット\">";
    QTest::newRow("button: plain defaults") << buttonText({ButtonKind::Plain, QStringLiteral("Button"), {}})
                                            << "<input type=\"Button\" name=\"Button\" value=\"\">";
    // buttonPreset gives the name and value each kind starts with; an empty value shows as nothing
    // after the '|'.
    for (const auto &[kind, row, preset] : {std::tuple(ButtonKind::Submit, "button: submit preset", "Submit|送信"),
                                            std::tuple(ButtonKind::Reset, "button: reset preset", "Reset|リセット"),
                                            std::tuple(ButtonKind::Plain, "button: plain preset", "Button|")}) {
        const ButtonPreset made = buttonPreset(kind);
        QTest::newRow(row) << made.name + u'|' + made.value << QString::fromUtf8(preset);
    }
}

void FormDialogsTest::texts()
{
    QFETCH(QString, made);
    QFETCH(QString, expected);
    QCOMPARE(made, expected);
}

// Each row names the menu item, the dialog's object name and title, the texts that must appear
// somewhere in the dialog, and what OK inserts with the defaults untouched.
void FormDialogsTest::dialogDefaults_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("Form22") << "Tagformaction" << "Form22" << "フォーム基本形"
                            << QStringList{"アクション(&A)：", "メール(&M)", "CGIなどのスクリプト", "メソッド(&M)：",
                                           "POST", "GET", "フォームの名前(&N)：", "指定しない"}
                            << "<form action=\"mailto:\" method=\"post\" name=\"\">\n</form>";
    QTest::newRow("Form23") << "tagText" << "Form23" << "１行テキストエリア"
                            << QStringList{"名前(&N)：", "初期テキスト(&V)：", "サイズ(&S)：", "最大文字(&M)："}
                            << "<input type=\"text\" name=\"TEXT\" value=\"\" size=\"10\" maxlength=\"15\">";
    QTest::newRow("Form24") << "TagTextArea" << "Form24" << "複数行入力"
                            << QStringList{"サイズ(&S)：", "幅(&R)：", "高さ(&C)：", "名前(&N：)"}
                            << "<textarea rows=\"10\" cols=\"10\" name=\"TEXTAREA\">\n</textarea>";
    QTest::newRow("Form25") << "TagRadio" << "Form25" << "ラジオボタン"
                            << QStringList{"名前(&N)：", "初期値(&V)："}
                            << "<input type=\"radio\" name=\"Radio\" value=\"\">";
    QTest::newRow("Form26") << "TagCheckBox" << "Form26" << "チェックボックス"
                            << QStringList{"名前(&N)：", "初期状態でチェック"}
                            << "<input type=\"checkbox\" name=\"CHECKBOX\">";
    QTest::newRow("Form27") << "TagSelectList" << "Form27" << "リストボックス"
                            << QStringList{"名前(&N)：", "リストのサイズ&S)："}
                            << "<select name=\"LISTBOX\" size=\"\">\n</select>";
    QTest::newRow("Form28") << "TagSelectcombo" << "Form28" << "コンボボックス" << QStringList{"名前(&N)："}
                            << "<select name=\"COMBOBOX\">\n</select>";
    QTest::newRow("Form29") << "TagFormOption" << "Form29" << "アイテム追加(OPTION)"
                            << QStringList{"タイプ(&T)", "リストボックスアイテム", "コンボボックスアイテム",
                                           "アイテムの内容(&VALUE)：", "表示する文字列(&C)："}
                            << "<option value=\"\">";
    QTest::newRow("Form30") << "TagFormButton" << "Form30" << "ボタンの種類"
                            << QStringList{"ボタンの種類(&T)：", "送信ボタン(&SUBMIT)", "リセットボタン(&RESET)",
                                           "何もない標準ボタン", "名前(&N)：", "表示する文字(&VALUE)："}
                            << "<input type=\"Submit\" name=\"Submit\" value=\"送信\">";
}

// Caret 6 sits just after "<body>", so the insertion lands between the tags, with '|' marking the
// caret after it. Inserted text reads back with \n where the builders use \r\n.
void FormDialogsTest::dialogDefaults()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    QFETCH(QString, inserted);
    TestWindow w;
    w.active()->loadText(QStringLiteral("<body></body>"));
    w.active()->setSelStart(6);
    // Every check on the live dialog happens inside the callback, because the dialog is modal
    // while it runs.
    runModal(w, item, [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), name);
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(dialog->isModal());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->parentWidget(), w.window.get());
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(anyButton(dialog, "Command1")->text(), QStringLiteral("OK"));
        QCOMPARE(anyButton(dialog, "Command2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        const QStringList shown = shownTexts(dialog);
        for (const QString &text : texts)
            QVERIFY2(shown.contains(text), qPrintable(text));
        anyButton(dialog, "Command1")->click();
    });
    // After OK, findDialog must no longer find a dialog with that object name.
    QVERIFY(!findDialog(w, name));
    verifyInsertedOnce(w.active(), QStringLiteral("<body>") + inserted + QStringLiteral("|</body>"),
                       QStringLiteral("<body></body>"));
}

// The size combos list runs of whole numbers, some with extra steps such as 20 and 25 after 10 to
// 15. The initial text is the default value, and the list box size starts empty.
void FormDialogsTest::numberCombos_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("initial");
    QTest::newRow("Form23 サイズ") << "tagText" << "Combo1" << (wholeNumbers(10, 15) << "20" << "25") << "10";
    QTest::newRow("Form23 最大文字") << "tagText" << "Combo2" << (wholeNumbers(15, 20) << "25" << "30") << "15";
    QTest::newRow("Form24 幅") << "TagTextArea" << "Combo1" << wholeNumbers(5, 20) << "10";
    QTest::newRow("Form24 高さ") << "TagTextArea" << "Combo2" << wholeNumbers(10, 20) << "10";
    QTest::newRow("Form27 リストのサイズ") << "TagSelectList" << "Combo1" << wholeNumbers(1, 20) << "";
}

// An editable QComboBox by default adds typed text as an item on Return; the unchanged count shows
// these dialogs keep typed sizes out of the list.
void FormDialogsTest::numberCombos()
{
    QFETCH(QString, item);
    QFETCH(QString, combo);
    QFETCH(QStringList, items);
    QFETCH(QString, initial);
    TestWindow w;
    runModal(w, item, [&](QDialog *dialog) {
        auto *numbers = control<QComboBox>(dialog, combo);
        QVERIFY(numbers->isEditable());
        QCOMPARE(listOf(numbers), items);
        QCOMPARE(numbers->currentText(), initial);
        // A typed size stays out of the list.
        typeInto(numbers, QStringLiteral("x"));
        QTest::keyClick(numbers->lineEdit(), Qt::Key_Return);
        QCOMPARE(numbers->count(), items.size());
    });
}

// Each row's steps change some fields before OK, so the expected text shows only the effect of
// those changes on the defaults.
void FormDialogsTest::filledInFields_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<DialogSteps>("steps");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("Form22 [script|GET|order]")
        << "Tagformaction" << DialogSteps([](QDialog *d) {
               anyButton(d, "Option2")->click();
               QTest::keyClicks(textBox(d, "Text1"), QStringLiteral("/cgi-bin/mail.cgi"));
               anyButton(d, "Option4")->click();
               QTest::keyClicks(textBox(d, "Text2"), QStringLiteral("order"));
           })
        << "<form action=\"/cgi-bin/mail.cgi\" method=\"get\" name=\"order\">\n</form>";
    // Check1 is "指定しない", which removes the name attribute.
    QTest::newRow("Form22 [指定しない]") << "Tagformaction" << DialogSteps([](QDialog *d) {
        anyButton(d, "Check1")->click();
    }) << "<form action=\"mailto:\" method=\"post\">\n</form>";
    // retype replaces the "TEXT" preset, while Text2 starts empty, so plain typing is enough
    // there.
    QTest::newRow("Form23 all typed") << "tagText" << DialogSteps([](QDialog *d) {
        retype(d, "Text1", QStringLiteral("q"));
        QTest::keyClicks(textBox(d, "Text2"), QStringLiteral("a & b"));
        pickFromList(combo(d, "Combo1"), QStringLiteral("25"));
        typeInto(combo(d, "Combo2"), QStringLiteral("40em"));
    }) << "<input type=\"text\" name=\"q\" value=\"a & b\" size=\"25\" maxlength=\"40em\">";
    // As these two rows expect, the 幅 combo feeds rows and the 高さ combo feeds cols.
    QTest::newRow("Form24 [幅 5]: rows, not cols") << "TagTextArea" << DialogSteps([](QDialog *d) {
        pickFromList(combo(d, "Combo1"), QStringLiteral("5"));
    }) << "<textarea rows=\"5\" cols=\"10\" name=\"TEXTAREA\">\n</textarea>";
    QTest::newRow("Form24 [高さ 12]") << "TagTextArea" << DialogSteps([](QDialog *d) {
        pickFromList(combo(d, "Combo2"), QStringLiteral("12"));
    }) << "<textarea rows=\"10\" cols=\"12\" name=\"TEXTAREA\">\n</textarea>";
    QTest::newRow("Form25 [Radio|m]") << "TagRadio" << DialogSteps([](QDialog *d) {
        QTest::keyClicks(textBox(d, "Text2"), QStringLiteral("m"));
    }) << "<input type=\"radio\" name=\"Radio\" value=\"m\">";
    QTest::newRow("Form26 [初期状態でチェック]") << "TagCheckBox" << DialogSteps([](QDialog *d) {
        anyButton(d, "Check1")->click();
    }) << "<input type=\"checkbox\" name=\"CHECKBOX\" checked>";
    QTest::newRow("Form27 [size 4]") << "TagSelectList" << DialogSteps([](QDialog *d) {
        pickFromList(combo(d, "Combo1"), QStringLiteral("4"));
    }) << "<select name=\"LISTBOX\" size=\"4\">\n</select>";
    QTest::newRow("Form28 [empty name]") << "TagSelectcombo" << DialogSteps([](QDialog *d) {
        textBox(d, "Text1")->clear();
    }) << "<select name=\"\">\n</select>";
    QTest::newRow("Form29 combo item [v|Shown]") << "TagFormOption" << DialogSteps([](QDialog *d) {
        anyButton(d, "Option2")->click();
        QTest::keyClicks(textBox(d, "Text1"), QStringLiteral("v"));
        QTest::keyClicks(textBox(d, "Text2"), QStringLiteral("Shown"));
    }) << "<option value=\"v\">Shown</option>";
    // Switching back to a list box item drops </option> again.
    QTest::newRow("Form29 combo item, then list item again") << "TagFormOption" << DialogSteps([](QDialog *d) {
        anyButton(d, "Option2")->click();
        anyButton(d, "Option1")->click();
        QTest::keyClicks(textBox(d, "Text2"), QStringLiteral("x"));
    }) << "<option value=\"\">x";
    QTest::newRow("Form30 reset") << "TagFormButton" << DialogSteps([](QDialog *d) {
        anyButton(d, "Option2")->click();
    }) << "<input type=\"reset\" name=\"Reset\" value=\"リセット\">";
    QTest::newRow("Form30 plain") << "TagFormButton" << DialogSteps([](QDialog *d) {
        anyButton(d, "Option3")->click();
    }) << "<input type=\"Button\" name=\"Button\" value=\"\">";
    // Choosing a button kind refills name and value with that kind's preset, discarding whatever
    // was typed before.
    QTest::newRow("Form30 typed, then reset: typing lost") << "TagFormButton" << DialogSteps([](QDialog *d) {
        retype(d, "Text1", QStringLiteral("go"));
        retype(d, "Text2", QStringLiteral("Go!"));
        anyButton(d, "Option2")->click();
    }) << "<input type=\"reset\" name=\"Reset\" value=\"リセット\">";
    QTest::newRow("Form30 plain, then typed") << "TagFormButton" << DialogSteps([](QDialog *d) {
        anyButton(d, "Option3")->click();
        QTest::keyClicks(textBox(d, "Text2"), QStringLiteral("Go"));
    }) << "<input type=\"Button\" name=\"Button\" value=\"Go\">";
}

// The steps run inside the modal callback before OK. The document starts empty, so afterwards its
// text is exactly the insertion.
void FormDialogsTest::filledInFields()
{
    QFETCH(QString, item);
    QFETCH(DialogSteps, steps);
    QFETCH(QString, inserted);
    TestWindow w;
    runModal(w, item, [&](QDialog *dialog) {
        steps(dialog);
        anyButton(dialog, "Command1")->click();
    });
    QCOMPARE(w.active()->text(), inserted);
}

// Start 4 with length 8 covers "old text"; the button replaces it and the caret follows the
// inserted button.
void FormDialogsTest::selectionIsReplacedAsOneEdit()
{
    TestWindow w;
    w.active()->loadText(QStringLiteral("<p>\nold text\n</p>"));
    w.active()->setSelStart(4);
    w.active()->setSelLength(8);
    runModal(w, QStringLiteral("TagFormButton"), [](QDialog *dialog) {
        anyButton(dialog, "Option2")->click();
        anyButton(dialog, "Command1")->click();
    });
    const QString button = QStringLiteral("<input type=\"reset\" name=\"Reset\" value=\"リセット\">");
    verifyInsertedOnce(w.active(), QStringLiteral("<p>\n") + button + QStringLiteral("|\n</p>"),
                       QStringLiteral("<p>\nold text\n</p>"));
}

// Option1 and Option2 pick the mail or the script action and reset Text1 to that preset, dropping
// anything typed. Option3 and Option4 (POST and GET) form a separate exclusive group, so checking
// GET leaves the mail action checked.
void FormDialogsTest::actionFieldFollowsItsOption()
{
    TestWindow w;
    runModal(w, QStringLiteral("Tagformaction"), [](QDialog *dialog) {
        QLineEdit *action = textBox(dialog, "Text1");
        QVERIFY(anyButton(dialog, "Option1")->isChecked());
        QVERIFY(anyButton(dialog, "Option3")->isChecked());
        QVERIFY(!anyButton(dialog, "Option2")->isChecked());
        QVERIFY(!anyButton(dialog, "Option4")->isChecked());
        QCOMPARE(action->text(), QStringLiteral("mailto:"));
        QTest::keyClicks(action, QStringLiteral("me@example.jp"));
        anyButton(dialog, "Option2")->click();
        QCOMPARE(action->text(), QString());
        QTest::keyClicks(action, QStringLiteral("/cgi-bin/a.cgi"));
        anyButton(dialog, "Option1")->click();
        QCOMPARE(action->text(), QStringLiteral("mailto:"));
        // The method options are a group of their own.
        anyButton(dialog, "Option4")->click();
        QVERIFY(anyButton(dialog, "Option1")->isChecked());
        QVERIFY(!anyButton(dialog, "Option3")->isChecked());
    });
}

// Check1 disables the name field without clearing it; unchecking re-enables it with the typed text
// intact.
void FormDialogsTest::nameFieldFollowsItsCheckBox()
{
    TestWindow w;
    runModal(w, QStringLiteral("Tagformaction"), [](QDialog *dialog) {
        QLineEdit *name = textBox(dialog, "Text2");
        QVERIFY(name->isEnabled());
        QTest::keyClicks(name, QStringLiteral("order"));
        anyButton(dialog, "Check1")->click();
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->text(), QStringLiteral("order"));
        anyButton(dialog, "Check1")->click();
        QVERIFY(name->isEnabled());
        QCOMPARE(name->text(), QStringLiteral("order"));
    });
}

// Three ways of leaving without inserting are covered: the cancel button, the close box and
// Escape, the last only in the list box dialog, where Escape closes.
void FormDialogsTest::closingWithoutInserting_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<DialogSteps>("close");
    const DialogSteps cancel = [](QDialog *d) { anyButton(d, "Command2")->click(); };
    const DialogSteps closeBox = [](QDialog *d) { d->close(); };
    QTest::newRow("Form22 ｷｬﾝｾﾙ") << "Tagformaction" << "Form22" << cancel;
    QTest::newRow("Form23 close box") << "tagText" << "Form23" << closeBox;
    QTest::newRow("Form27 Escape") << "TagSelectList" << "Form27" << DialogSteps([](QDialog *d) {
        QTest::keyClick(textBox(d, "Text1"), Qt::Key_Escape);
    });
    QTest::newRow("Form30 ｷｬﾝｾﾙ") << "TagFormButton" << "Form30" << cancel;
}

// setChanged(false) gives a clean starting state, so isChanged afterwards shows closing left the
// document unmodified, not merely equal in text. The dialog must already be hidden when close
// returns.
void FormDialogsTest::closingWithoutInserting()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(DialogSteps, close);
    TestWindow w;
    w.active()->loadText(QStringLiteral("keep [this]"));
    w.active()->setChanged(false);   // as after opening a file
    w.active()->setSelStart(5);
    w.active()->setSelLength(6);
    bool closed = false;
    runModal(w, item, [&](QDialog *dialog) {
        QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("typed"));
        close(dialog);
        closed = dialog->isHidden();
    });
    QVERIFY(closed);
    QVERIFY(!findDialog(w, name));
    QCOMPARE(w.active()->text(), QStringLiteral("keep [this]"));
    QVERIFY(!w.active()->isChanged());
}

// Escape in Text1 closes only the list box dialog (Form27); the other dialogs ignore it.
void FormDialogsTest::escapeClosesOnlyTheListBoxDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Form27 closes") << "TagSelectList" << true;
    QTest::newRow("Form23 stays") << "tagText" << false;
    QTest::newRow("Form28 stays") << "TagSelectcombo" << false;
    QTest::newRow("Form22 stays") << "Tagformaction" << false;
}

void FormDialogsTest::escapeClosesOnlyTheListBoxDialog()
{
    QFETCH(QString, item);
    QFETCH(bool, closes);
    TestWindow w;
    runModal(w, item, [&](QDialog *dialog) {
        QTest::keyClick(textBox(dialog, "Text1"), Qt::Key_Escape);
        QCOMPARE(dialog->isHidden(), closes);
        // When the dialog stays open, OK is pressed so the modal run ends, and the document then
        // holds an insertion.
        if (!closes)
            anyButton(dialog, "Command1")->click();
    });
    // Escape never inserts; OK after an ignored Escape still does.
    QCOMPARE(w.active()->text().isEmpty(), closes);
}

// Values from one opening must not carry into the next: a typed plain button is inserted, yet the
// next opening is back at Submit/送信, and a cancelled list box size is gone as well. The inspecting
// callbacks press neither OK nor cancel, so only the first insertion reaches the document.
void FormDialogsTest::eachOpeningStartsFromDefaults()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagFormButton"), [](QDialog *dialog) {
        anyButton(dialog, "Option3")->click();
        retype(dialog, "Text1", QStringLiteral("mine"));
        anyButton(dialog, "Command1")->click();
    });
    runModal(w, QStringLiteral("TagFormButton"), [](QDialog *dialog) {
        QVERIFY(anyButton(dialog, "Option1")->isChecked());
        QCOMPARE(textBox(dialog, "Text1")->text(), QStringLiteral("Submit"));
        QCOMPARE(textBox(dialog, "Text2")->text(), QStringLiteral("送信"));
    });
    runModal(w, QStringLiteral("TagSelectList"), [](QDialog *dialog) {
        typeInto(combo(dialog, "Combo1"), QStringLiteral("7"));
        anyButton(dialog, "Command2")->click();
    });
    runModal(w, QStringLiteral("TagSelectList"), [](QDialog *dialog) {
        QCOMPARE(combo(dialog, "Combo1")->currentText(), QString());
        QCOMPARE(textBox(dialog, "Text1")->text(), QStringLiteral("LISTBOX"));
    });
    QCOMPARE(w.active()->text(), QStringLiteral("<input type=\"Button\" name=\"mine\" value=\"\">"));
}

QTEST_MAIN(FormDialogsTest)
#include "tst_form_dialogs.moc"
