#pragma once

#include <QString>

namespace surimaru {

// The fields of the form element dialogs, as typed or chosen. Every value is
// written as it stands: nothing is trimmed, checked or escaped. None of the
// texts ends with a line break; an opening and a closing tag are one CRLF
// apart.

// Form22: the form element itself.
enum class FormAction { Mail, Script };
enum class FormMethod { Post, Get };

struct FormFields {
    QString action;
    FormMethod method = FormMethod::Post;
    bool leaveNameOut = false;
    QString name;
};

// What the action field starts from when its kind is chosen.
QString actionPreset(FormAction kind);
QString formText(const FormFields &fields);

// Form23: a one-line text input.
struct TextInputFields {
    QString name;
    QString value;
    QString size;
    QString maxLength;
};

QString textInputText(const TextInputFields &fields);

// Form24: a multi-line text input.
struct TextAreaFields {
    QString rows;
    QString cols;
    QString name;
};

QString textAreaText(const TextAreaFields &fields);

// Form25: a radio button.
struct RadioButtonFields {
    QString name;
    QString value;
};

QString radioButtonText(const RadioButtonFields &fields);

// Form26: a check box, optionally checked when the page opens.
struct CheckBoxFields {
    QString name;
    bool checked = false;
};

QString checkBoxText(const CheckBoxFields &fields);

// Form27: a list box with a visible size.
struct ListBoxFields {
    QString name;
    QString size;
};

QString listBoxText(const ListBoxFields &fields);

// Form28: a drop-down combo box.
struct ComboBoxFields {
    QString name;
};

QString comboBoxText(const ComboBoxFields &fields);

// Form29: one item of a list. Only a combo box item gets a closing tag.
enum class ListItemKind { ListBoxItem, ComboBoxItem };

struct ListItemFields {
    ListItemKind kind = ListItemKind::ListBoxItem;
    QString value;
    QString shownText;
};

QString listItemText(const ListItemFields &fields);

// Form30: a submit, reset or plain button.
enum class ButtonKind { Submit, Reset, Plain };

struct ButtonFields {
    ButtonKind kind = ButtonKind::Submit;
    QString name;
    QString value;
};

// The name and shown text a button kind starts from when it is chosen.
struct ButtonPreset {
    QString name;
    QString value;
};

ButtonPreset buttonPreset(ButtonKind kind);
QString buttonText(const ButtonFields &fields);

} // namespace surimaru
