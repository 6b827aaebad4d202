#pragma once

#include "workspace/command_id.h"
#include "workspace/fixed_dialog.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

class QKeyEvent;
class QPushButton;

namespace surimaru {

class CommandRegistry;
class Workspace;

// One control of a form element dialog, a row of the dialog's table.
struct FormControl {
    enum class Kind {
        TextBox,
        NumberCombo,   // editable: pick an item or type any text
        CheckBox,
        Option,        // the first option of each group starts selected
    };
    Kind kind = Kind::TextBox;
    QString name;          // Text1, Combo1, Check1, Option1...
    QString label = {};    // the label before the control, if any
    QString caption = {};  // a check box's or option button's own caption
    QString initial = {};  // first text of a text box or number combo
    QStringList items = {};// a number combo's list
    QString group = {};    // title of the group box holding the control
    QString disables = {}; // a check box: the control it disables while checked
};

// Choosing an option puts these texts into these controls, whatever they held.
struct OptionPreset {
    QString option;
    QList<std::pair<QString, QString>> texts;   // control name, text
};

// What a dialog's text function reads: its controls, by name.
class FormEntries {
public:
    explicit FormEntries(const QWidget &dialog) : m_dialog(dialog) {}

    QString text(const QString &name) const;      // text box or combo
    bool isChecked(const QString &name) const;    // check box or option

private:
    const QWidget &m_dialog;
};

// Everything by which one form element dialog differs from another.
struct FormDialogDescription {
    CommandId item;    // the command that opens it
    QString name;      // Form22...
    QString caption;
    QList<FormControl> controls = {};
    QList<OptionPreset> presets = {};
    bool escapeCancels = false;   // otherwise the Escape key does nothing
    std::function<QString(const FormEntries &)> text = {};
};

// The nine dialogs, in the order of their menu.
const QList<FormDialogDescription> &formDialogDescriptions();

// A form element dialog built from its description: its controls top to
// bottom, then "OK" (Command1) and "ｷｬﾝｾﾙ" (Command2). OK inserts the text
// at the caret of the active document and closes; Cancel closes.
class FormElementDialog : public FixedDialog {
    Q_OBJECT
public:
    FormElementDialog(Workspace &workspace, const FormDialogDescription &description);

    // The text OK would insert now.
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls(const QList<FormControl> &controls);
    void connectPresets(const QList<OptionPreset> &presets);
    void applyPreset(const OptionPreset &preset);
    void insertElement();

    std::function<QString(const FormEntries &)> m_text;
    bool m_escapeCancels;
    QPushButton *m_cancel = nullptr;
};

// Registers the items of the form submenu, which show their dialogs, all modal.
void installFormDialogs(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
