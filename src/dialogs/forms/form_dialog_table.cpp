// The nine form element dialogs as data: their controls, the texts their
// options preset, and how their fields become the inserted text.

#include "dialogs/forms/form_dialogs.h"
#include "dialogs/forms/form_texts.h"

namespace surimaru {

namespace {

using Kind = FormControl::Kind;

// Both ends are included, so wholeNumbers(10, 15) gives the six texts "10" to "15". When from is
// greater than to, the list is empty.
QStringList wholeNumbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString::number(n);
    return numbers;
}

// An empty initial text leaves the box blank. No group, caption or items are set, so the box
// stands alone under its label.
FormControl textBox(const char *name, const QString &label, const QString &initial = {})
{
    return {.kind = Kind::TextBox, .name = QLatin1String(name), .label = label, .initial = initial};
}

// The initial text does not have to be one of the items. listBoxDialog passes an empty one, so its
// size list starts with no value.
FormControl numberCombo(const char *name, const QString &label, const QString &initial, const QStringList &items,
                        const QString &group = {})
{
    return {.kind = Kind::NumberCombo,
            .name = QLatin1String(name),
            .label = label,
            .initial = initial,
            .items = items,
            .group = group};
}

// An option has a caption but no label. Options with an equal group text belong together, as the
// action pair and the method pair in formDialog show.
FormControl option(const char *name, const QString &caption, const QString &group)
{
    return {.kind = Kind::Option, .name = QLatin1String(name), .caption = caption, .group = group};
}

FormDialogDescription formDialog()
{
    const QString action = QStringLiteral("アクション(&A)：");
    const QString method = QStringLiteral("メソッド(&M)：");
    FormControl actionField = textBox("Text1", {});
    // Puts the action text box in the same group as the mail and script options, whose presets
    // fill it.
    actionField.group = action;
    // Choosing Option1 or Option2 writes the mail or script preset into Text1. The form's name box
    // Text2 is disabled by Check1.
    return {
        .item = CommandId("Tagformaction"),
        .name = QStringLiteral("Form22"),
        .caption = QStringLiteral("フォーム基本形"),
        .controls = {option("Option1", QStringLiteral("メール(&M)"), action),
                     option("Option2", QStringLiteral("CGIなどのスクリプト"), action),
                     actionField,
                     option("Option3", QStringLiteral("POST"), method),
                     option("Option4", QStringLiteral("GET"), method),
                     {.kind = Kind::CheckBox,
                      .name = QStringLiteral("Check1"),
                      .label = QStringLiteral("フォームの名前(&N)："),
                      .caption = QStringLiteral("指定しない"),
                      .disables = QStringLiteral("Text2")},
                     textBox("Text2", {})},
        .presets = {{QStringLiteral("Option1"), {{QStringLiteral("Text1"), actionPreset(FormAction::Mail)}}},
                    {QStringLiteral("Option2"), {{QStringLiteral("Text1"), actionPreset(FormAction::Script)}}}},
        .text =
            [](const FormEntries &entries) {
                // The method is POST only when Option3 is checked, so Option4 or neither option
                // gives GET. Check1's tick and Text2's text are both passed, even while Text2 is
                // disabled.
                return formText({entries.text(QStringLiteral("Text1")),
                                 entries.isChecked(QStringLiteral("Option3")) ? FormMethod::Post : FormMethod::Get,
                                 entries.isChecked(QStringLiteral("Check1")), entries.text(QStringLiteral("Text2"))});
            },
    };
}

FormDialogDescription textInputDialog()
{
    return {
        .item = CommandId("tagText"),
        .name = QStringLiteral("Form23"),
        .caption = QStringLiteral("１行テキストエリア"),
        .controls = {textBox("Text1", QStringLiteral("名前(&N)："), QStringLiteral("TEXT")),
                     textBox("Text2", QStringLiteral("初期テキスト(&V)：")),
                     numberCombo("Combo1", QStringLiteral("サイズ(&S)："), QStringLiteral("10"),
                                 wholeNumbers(10, 15) << QStringLiteral("20") << QStringLiteral("25")),
                     numberCombo("Combo2", QStringLiteral("最大文字(&M)："), QStringLiteral("15"),
                                 wholeNumbers(15, 20) << QStringLiteral("25") << QStringLiteral("30"))},
        .text =
            [](const FormEntries &entries) {
                // The combos are read as text, not as numbers, so whatever Combo1 and Combo2 show
                // reaches textInputText unchanged.
                return textInputText({entries.text(QStringLiteral("Text1")), entries.text(QStringLiteral("Text2")),
                                      entries.text(QStringLiteral("Combo1")), entries.text(QStringLiteral("Combo2"))});
            },
    };
}

FormDialogDescription textAreaDialog()
{
    // "幅" (width) gives rows and "高さ" (height) gives cols, as their
    // access keys R and C say.
    const QString size = QStringLiteral("サイズ(&S)：");
    // Combo1 offers 5 to 20 (16 entries) and Combo2 offers 10 to 20 (11 entries); both start at
    // "10" and share the size group.
    return {
        .item = CommandId("TagTextArea"),
        .name = QStringLiteral("Form24"),
        .caption = QStringLiteral("複数行入力"),
        .controls = {numberCombo("Combo1", QStringLiteral("幅(&R)："), QStringLiteral("10"), wholeNumbers(5, 20), size),
                     numberCombo("Combo2", QStringLiteral("高さ(&C)："), QStringLiteral("10"), wholeNumbers(10, 20),
                                 size),
                     textBox("Text1", QStringLiteral("名前(&N：)"), QStringLiteral("TEXTAREA"))},
        .text =
            [](const FormEntries &entries) {
                // Passed in the order Combo1, Combo2, name, which textAreaText takes as rows, cols
                // and name.
                return textAreaText({entries.text(QStringLiteral("Combo1")), entries.text(QStringLiteral("Combo2")),
                                     entries.text(QStringLiteral("Text1"))});
            },
    };
}

FormDialogDescription radioButtonDialog()
{
    return {
        .item = CommandId("TagRadio"),
        .name = QStringLiteral("Form25"),
        .caption = QStringLiteral("ラジオボタン"),
        .controls = {textBox("Text1", QStringLiteral("名前(&N)："), QStringLiteral("Radio")),
                     textBox("Text2", QStringLiteral("初期値(&V)："))},
        .text =
            [](const FormEntries &entries) {
                // The initial value may be empty; it is passed as typed.
                return radioButtonText({entries.text(QStringLiteral("Text1")), entries.text(QStringLiteral("Text2"))});
            },
    };
}

FormDialogDescription checkBoxDialog()
{
    return {
        .item = CommandId("TagCheckBox"),
        .name = QStringLiteral("Form26"),
        .caption = QStringLiteral("チェックボックス"),
        .controls = {textBox("Text1", QStringLiteral("名前(&N)："), QStringLiteral("CHECKBOX")),
                     {.kind = Kind::CheckBox, .name = QStringLiteral("Check1"),
                      .caption = QStringLiteral("初期状態でチェック")}},
        .text =
            [](const FormEntries &entries) {
                // Check1's tick is passed as the flag for whether the checkbox starts checked.
                return checkBoxText(
                    {entries.text(QStringLiteral("Text1")), entries.isChecked(QStringLiteral("Check1"))});
            },
    };
}

FormDialogDescription listBoxDialog()
{
    // Of the nine dialogs, only this one sets escapeCancels. Its size list runs from 1 to 20 with
    // no starting value.
    return {
        .item = CommandId("TagSelectList"),
        .name = QStringLiteral("Form27"),
        .caption = QStringLiteral("リストボックス"),
        .controls = {textBox("Text1", QStringLiteral("名前(&N)："), QStringLiteral("LISTBOX")),
                     numberCombo("Combo1", QStringLiteral("リストのサイズ&S)："), {}, wholeNumbers(1, 20))},
        .escapeCancels = true,
        .text =
            [](const FormEntries &entries) {
                return listBoxText({entries.text(QStringLiteral("Text1")), entries.text(QStringLiteral("Combo1"))});
            },
    };
}

FormDialogDescription comboBoxDialog()
{
    // The one dialog with a single control: only the element's name is asked for.
    return {
        .item = CommandId("TagSelectcombo"),
        .name = QStringLiteral("Form28"),
        .caption = QStringLiteral("コンボボックス"),
        .controls = {textBox("Text1", QStringLiteral("名前(&N)："), QStringLiteral("COMBOBOX"))},
        .text = [](const FormEntries &entries) { return comboBoxText({entries.text(QStringLiteral("Text1"))}); },
    };
}

FormDialogDescription buttonDialog()
{
    const QString kind = QStringLiteral("ボタンの種類(&T)：");
    // Builds a preset for one option that fills Text1 and Text2 with the name and value
    // buttonPreset gives for that kind, so choosing an option rewrites both boxes.
    auto presetOf = [](const char *optionName, ButtonKind buttonKind) {
        const ButtonPreset preset = buttonPreset(buttonKind);
        return OptionPreset{QLatin1String(optionName),
                            {{QStringLiteral("Text1"), preset.name}, {QStringLiteral("Text2"), preset.value}}};
    };
    return {
        .item = CommandId("TagFormButton"),
        .name = QStringLiteral("Form30"),
        .caption = QStringLiteral("ボタンの種類"),
        .controls = {option("Option1", QStringLiteral("送信ボタン(&SUBMIT)"), kind),
                     option("Option2", QStringLiteral("リセットボタン(&RESET)"), kind),
                     option("Option3", QStringLiteral("何もない標準ボタン"), kind),
                     textBox("Text1", QStringLiteral("名前(&N)：")),
                     textBox("Text2", QStringLiteral("表示する文字(&VALUE)："))},
        .presets = {presetOf("Option1", ButtonKind::Submit), presetOf("Option2", ButtonKind::Reset),
                    presetOf("Option3", ButtonKind::Plain)},
        .text =
            [](const FormEntries &entries) {
                // Plain is the fallback, so Option3 and the case of no option checked both give a
                // plain button. Option1 is tested before Option2.
                ButtonKind chosen = ButtonKind::Plain;
                if (entries.isChecked(QStringLiteral("Option1")))
                    chosen = ButtonKind::Submit;
                else if (entries.isChecked(QStringLiteral("Option2")))
                    chosen = ButtonKind::Reset;
                return buttonText({chosen, entries.text(QStringLiteral("Text1")), entries.text(QStringLiteral("Text2"))});
            },
    };
}

FormDialogDescription listItemDialog()
{
    const QString type = QStringLiteral("タイプ(&T)");
    return {
        .item = CommandId("TagFormOption"),
        .name = QStringLiteral("Form29"),
        .caption = QStringLiteral("アイテム追加(OPTION)"),
        .controls = {option("Option1", QStringLiteral("リストボックスアイテム"), type),
                     option("Option2", QStringLiteral("コンボボックスアイテム"), type),
                     textBox("Text1", QStringLiteral("アイテムの内容(&VALUE)：")),
                     textBox("Text2", QStringLiteral("表示する文字列(&C)："))},
        .text =
            [](const FormEntries &entries) {
                // Only Option2 selects a combo box item; Option1, or neither option, gives a list
                // box item.
                return listItemText({entries.isChecked(QStringLiteral("Option2")) ? ListItemKind::ComboBoxItem
                                                                                  : ListItemKind::ListBoxItem,
                                     entries.text(QStringLiteral("Text1")), entries.text(QStringLiteral("Text2"))});
            },
    };
}

} // namespace

// The list is built on the first call and kept, and every call returns the same nine descriptions
// in this order.
const QList<FormDialogDescription> &formDialogDescriptions()
{
    // A function-local static, so its initialisation runs once even if the first calls overlap.
    static const QList<FormDialogDescription> dialogs = {
        formDialog(),     textInputDialog(), textAreaDialog(), radioButtonDialog(), checkBoxDialog(),
        listBoxDialog(),  comboBoxDialog(),  buttonDialog(),   listItemDialog(),
    };
    return dialogs;
}

} // namespace surimaru
