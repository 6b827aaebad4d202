/*
 * Builds the form element dialogs from data: each FormDialogDescription gives controls, option
 * presets, Escape behaviour and a text function. FormElementDialog lays the controls out as
 * labelled grid rows, boxed by group title. Every control keeps its description name as object
 * name, so the disable links, the presets and FormEntries all find it again with findChild. OK
 * hands a FormEntries view of the dialog to the text function and inserts the result before
 * accepting. installFormDialogs registers one modal command per description.
 */
#include "dialogs/forms/form_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/dialog_command.h"
#include "workspace/editable_combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace surimaru {

namespace {

QComboBox *makeNumberCombo(QWidget *parent, const FormControl &row)
{
    // When initial is not among the items, findText gives -1 and no item is selected. setEditText
    // comes after setCurrentIndex because choosing an index would replace the edit text. So the
    // field always shows initial, for example "7" when the items are "1" to "5".
    auto *combo = new EditableCombo(parent);
    combo->setObjectName(row.name);
    combo->addItems(row.items);
    combo->setCurrentIndex(combo->findText(row.initial, Qt::MatchExactly));
    combo->setEditText(row.initial);
    return combo;
}

QWidget *makeControl(QWidget *parent, const FormControl &row)
{
    switch (row.kind) {
    case FormControl::Kind::TextBox:
        return makeTextBox(parent, row.name, row.initial);
    case FormControl::Kind::NumberCombo:
        return makeNumberCombo(parent, row);
    case FormControl::Kind::CheckBox:
        return makeCheckBox(parent, row.name, row.caption);
    // Option breaks out to the return below the switch, and that return also serves any kind not
    // listed.
    case FormControl::Kind::Option:
        break;
    }
    return makeOption(parent, row.name, row.caption);
}

} // namespace

QString FormEntries::text(const QString &name) const
{
    // A combo is looked up first and gives its edit text, which may be typed rather than picked;
    // any other name must be a line edit.
    if (auto *combo = m_dialog.findChild<QComboBox *>(name))
        return combo->currentText();
    auto *textBox = m_dialog.findChild<QLineEdit *>(name);
    Q_ASSERT(textBox);
    return textBox->text();
}

bool FormEntries::isChecked(const QString &name) const
{
    auto *button = m_dialog.findChild<QAbstractButton *>(name);
    Q_ASSERT(button);
    return button->isChecked();
}

FormElementDialog::FormElementDialog(Workspace &workspace, const FormDialogDescription &description)
    : FixedDialog(workspace, description.name, description.caption)
    , m_text(description.text)
    , m_escapeCancels(description.escapeCancels)
{
    // The controls must exist before the presets connect, because presets find their text boxes
    // and options by name and expect the first option to be checked already.
    buildControls(description.controls);
    connectPresets(description.presets);
}

void FormElementDialog::buildControls(const QList<FormControl> &controls)
{
    auto *layout = new QVBoxLayout(this);

    // Rows go into a grid, label left and control right; each run of rows
    // sharing a group title gets a group box of its own.
    QGridLayout *grid = nullptr;
    QString gridGroup;
    bool gridHasOption = false;
    QList<QRadioButton *> firstOptions;
    for (const FormControl &row : controls) {
        // A new grid starts at the first row and at every change of group title, so a title that
        // returns after another group gets a second box.
        if (!grid || row.group != gridGroup) {
            grid = new QGridLayout;
            gridGroup = row.group;
            gridHasOption = false;
            if (row.group.isEmpty()) {
                layout->addLayout(grid);
            } else {
                QGroupBox *box = makeFrame(this, QString(), row.group);
                box->setLayout(grid);
                layout->addWidget(box);
            }
        }
        // Controls and labels are parented to the group box when the grid sits in one, otherwise
        // to the dialog.
        QWidget *parent = grid->parentWidget() ? grid->parentWidget() : this;
        QWidget *control = makeControl(parent, row);
        const int line = grid->rowCount();
        if (row.label.isEmpty()) {
            grid->addWidget(control, line, 0, 1, 2);
        } else {
            auto *label = new QLabel(row.label, parent);
            label->setBuddy(control);
            grid->addWidget(label, line, 0);
            grid->addWidget(control, line, 1);
        }
        if (auto *option = qobject_cast<QRadioButton *>(control); option && !gridHasOption) {
            // Options are exclusive within their group box; its first starts
            // selected.
            firstOptions << option;
            gridHasOption = true;
        }
    }

    // A check box that switches a control off while it is checked; the
    // control keeps its text.
    for (const FormControl &row : controls) {
        if (row.disables.isEmpty())
            continue;
        // Both ends are found by object name, so both must have been built in the loop above.
        // Setting the enabled state once here makes a check box that starts checked disable its
        // target from the outset.
        auto *checkBox = findChild<QCheckBox *>(row.name);
        QWidget *target = findChild<QWidget *>(row.disables);
        connect(checkBox, &QCheckBox::toggled, target, [target](bool checked) { target->setEnabled(!checked); });
        target->setEnabled(!checkBox->isChecked());
    }

    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    m_cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"));
    connect(ok, &QPushButton::clicked, this, &FormElementDialog::insertElement);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK is not the default button here: Return in a field leaves the dialog open.
    layout->addLayout(buttonRow(ok, m_cancel));

    // Options are checked only after every control and connection exists. No preset slot is
    // connected yet, so connectPresets itself applies the texts of whichever option is checked.
    for (QRadioButton *option : firstOptions)
        option->setChecked(true);
}

void FormElementDialog::connectPresets(const QList<OptionPreset> &presets)
{
    for (const OptionPreset &preset : presets) {
        auto *option = findChild<QRadioButton *>(preset.option);
        Q_ASSERT(option);
        // The lambda holds its own copy of the preset for as long as the connection lives.
        connect(option, &QRadioButton::toggled, this, [this, preset](bool chosen) {
            if (chosen)
                applyPreset(preset);
        });
        // The first option is selected already: its texts are the defaults.
        if (option->isChecked())
            applyPreset(preset);
    }
}

void FormElementDialog::applyPreset(const OptionPreset &preset)
{
    for (const auto &[name, text] : preset.texts) {
        auto *textBox = findChild<QLineEdit *>(name);
        Q_ASSERT(textBox);
        textBox->setText(text);
    }
}

QString FormElementDialog::text() const
{
    return m_text(FormEntries(*this));
}

void FormElementDialog::insertElement()
{
    insertText(text());
    accept();
}

void FormElementDialog::keyPressEvent(QKeyEvent *event)
{
    // A key matching Cancel never reaches the base class, so a dialog without escapeCancels stays
    // open. The others close through the same Cancel button as a click.
    if (event->matches(QKeySequence::Cancel)) {
        // Only a dialog whose Cancel is its cancel key closes on Escape.
        if (m_escapeCancels)
            m_cancel->click();
        return;
    }
    FixedDialog::keyPressEvent(event);
}

void installFormDialogs(Workspace &workspace, CommandRegistry &commands)
{
    // Each command builds a new dialog per run, reading the description and workspace through
    // references captured here.
    for (const FormDialogDescription &description : formDialogDescriptions()) {
        addDialogCommand(commands, description.item, Showing::Modal,
                         [&workspace, &description] { return new FormElementDialog(workspace, description); });
    }
}

} // namespace surimaru
