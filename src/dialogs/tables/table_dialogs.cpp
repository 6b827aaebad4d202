/*
 * Builds the table, row and cell dialogs and registers the commands that open them. Each dialog
 * reads its controls into a plain fields struct, turns that into tag text through tableText,
 * rowText or cellText, inserts the text and then accepts. The table dialog owns a color dialog
 * state that both of its color combos use. The row and cell dialogs share one class, told apart by
 * Kind, and use a state passed in by the registering code. The command lambdas hold the workspace
 * and that shared state by reference, so both must outlive the registry.
 */
#include "dialogs/tables/table_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/dialog_command.h"
#include "workspace/editable_combo.h"
#include "workspace/insertion.h"
#include "text/html_colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace surimaru {

namespace {

// Choices for the align combo of all three dialogs, in the order the combos list them.
QStringList horizontalAlignments()
{
    return {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
}

// Choices for the valign combo of the row and cell dialogs; the table dialog has no such combo.
QStringList verticalAlignments()
{
    return {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")};
}

} // namespace

// m_colorDialog is declared before the combos, so it already exists when the body connects them to
// it.
TableDialog::TableDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form12"), QStringLiteral("表作成(<TABLE>)"))
    , m_align(makeChoiceCombo(this, QStringLiteral("Combo1"), horizontalAlignments()))
    , m_border(makeTextBox(this, QStringLiteral("Text1")))
    , m_withBackground(makeCheckBox(this, QStringLiteral("Check1"), QStringLiteral("背景色を指定")))
    , m_background(makeColorCombo(this, QStringLiteral("Combo2"), colorComboNames()))
    , m_withBorderColor(makeCheckBox(this, QStringLiteral("Check2"), QStringLiteral("枠の色を指定")))
    , m_borderColor(makeColorCombo(this, QStringLiteral("Combo3"), colorComboNames()))
{
    // Both color buttons have the same caption; only their object names and the combo each is
    // connected to tell them apart.
    QPushButton *backgroundButton = makeButton(this, QStringLiteral("Command1"), QStringLiteral("色の参照"));
    QPushButton *borderColorButton = makeButton(this, QStringLiteral("Command4"), QStringLiteral("色の参照"));
    auto *backgroundSwatch = new ColorSwatch(QStringLiteral("Picture1"), this);
    auto *borderColorSwatch = new ColorSwatch(QStringLiteral("Picture2"), this);
    QPushButton *ok = makeButton(this, QStringLiteral("Command2"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command3"), QStringLiteral("キャンセル"));

    // Both pairs go through m_colorDialog, the dialog's own state, so the background and border
    // pickers share one color dialog that starts afresh each time a table dialog is built.
    connectColorControls(this, m_background, backgroundSwatch, backgroundButton, m_colorDialog);
    connectColorControls(this, m_borderColor, borderColorSwatch, borderColorButton, m_colorDialog);
    // Each color combo and its button are tied to the check box above them. fields() reads the
    // combo's text either way, and tableText writes it only when the box is checked.
    enableWithCheckBox(m_withBackground, {m_background, backgroundButton});
    enableWithCheckBox(m_withBorderColor, {m_borderColor, borderColorButton});
    // OK writes the table and closes the dialog; Cancel closes it with nothing written.
    connect(ok, &QPushButton::clicked, this, &TableDialog::insertTable);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Three columns: labels go in column 0 and fields span columns 1 and 2, except that each color
    // combo spans columns 0 and 1 with its button in column 2.
    auto *grid = new QGridLayout;
    grid->addWidget(buddyLabel(this, QStringLiteral("位置(&ALIGN)："), m_align), 0, 0);
    grid->addWidget(m_align, 0, 1, 1, 2);
    grid->addWidget(buddyLabel(this, QStringLiteral("枠の太さ（整数)："), m_border), 1, 0);
    grid->addWidget(m_border, 1, 1, 1, 2);
    grid->addWidget(m_withBackground, 2, 0, 1, 3);
    grid->addWidget(m_background, 3, 0, 1, 2);
    grid->addWidget(backgroundButton, 3, 2);
    grid->addWidget(m_withBorderColor, 4, 0, 1, 3);
    grid->addWidget(m_borderColor, 5, 0, 1, 2);
    grid->addWidget(borderColorButton, 5, 2);

    // The swatches made above are placed here, away from their combos, each after a label naming
    // it.
    auto *samples = new QGroupBox(QStringLiteral("色見本："), this);
    auto *sampleRow = new QHBoxLayout(samples);
    sampleRow->addWidget(new QLabel(QStringLiteral("背景色："), samples));
    sampleRow->addWidget(backgroundSwatch);
    sampleRow->addWidget(new QLabel(QStringLiteral("枠の色："), samples));
    sampleRow->addWidget(borderColorSwatch);
    sampleRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(samples);
    layout->addLayout(okCancelRow(ok, cancel));
}

// The brace order follows TableFields: align, border, then each check box before its color. The
// border text is passed on as it stands.
TableFields TableDialog::fields() const
{
    return {m_align->currentText(),         m_border->text(),
            m_withBackground->isChecked(),  m_background->currentText(),
            m_withBorderColor->isChecked(), m_borderColor->currentText()};
}

// Writes the tag through insertText first, and only then closes the modal dialog with an accepted
// result.
void TableDialog::insertTable()
{
    insertText(tableText(fields()));
    accept();
}

// Kind picks the form name and title here, and picks the element (tr or td) when OK is clicked.
// The color dialog state is not owned and must outlive the dialog.
RowCellDialog::RowCellDialog(Workspace &workspace, Kind kind, ColorDialogState &colorDialog)
    : FixedDialog(workspace, kind == Kind::Row ? QStringLiteral("Form13") : QStringLiteral("Form14"),
                kind == Kind::Row ? QStringLiteral("<TR>タグの設定") : QStringLiteral("<TD>タグ設定"))
    , m_kind(kind)
    , m_align(makeChoiceCombo(this, QStringLiteral("Combo1"), horizontalAlignments()))
    , m_valign(makeChoiceCombo(this, QStringLiteral("Combo2"), verticalAlignments()))
    , m_withBackground(makeCheckBox(this, QStringLiteral("Check1"), QStringLiteral("背景色の指定をする：")))
    , m_background(makeColorCombo(this, QStringLiteral("Combo3"), colorComboNames()))
{
    QPushButton *colorButton = makeButton(this, QStringLiteral("Command1"), QStringLiteral("参照"));
    auto *swatch = new ColorSwatch(QStringLiteral("Picture1"), this);
    QPushButton *ok = makeButton(this, QStringLiteral("Command2"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command3"), QStringLiteral("ｷｬﾝｾﾙ"));

    // The one color button goes through the state passed in, so this dialog shares a color dialog
    // state with every other holder of that reference.
    connectColorControls(this, m_background, swatch, colorButton, colorDialog);
    enableWithCheckBox(m_withBackground, {m_background, colorButton});
    connect(ok, &QPushButton::clicked, this, &RowCellDialog::insertRowOrCell);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Unlike the table dialog, this grid puts the swatch right of the color button, and the two
    // position labels are plain labels with no buddy.
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("左右の位置："), this), 0, 0);
    grid->addWidget(m_align, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("上下の位置："), this), 1, 0);
    grid->addWidget(m_valign, 1, 1, 1, 2);
    grid->addWidget(m_withBackground, 2, 0, 1, 3);
    grid->addWidget(m_background, 3, 0);
    grid->addWidget(colorButton, 3, 1);
    grid->addWidget(swatch, 3, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(ok, cancel));
}

// The brace order follows RowCellFields: align, valign, the check box, then the color.
RowCellFields RowCellDialog::fields() const
{
    return {m_align->currentText(), m_valign->currentText(), m_withBackground->isChecked(),
            m_background->currentText()};
}

void RowCellDialog::insertRowOrCell()
{
    // With no document left open there is nowhere to write; the dialog
    // closes all the same.
    const RowCellFields values = fields();
    // m_kind decides only the element; both texts are built from the same fields.
    insertText(m_kind == Kind::Row ? rowText(values) : cellText(values));
    // Focus goes back to the document before this modeless dialog closes, so the user can go on
    // typing there.
    focusDocument();
    accept();
}

// The table dialog is shown modal with a color state of its own. The row and cell dialogs are
// shown modeless and share the one passed in, which, like the workspace, is captured by reference.
void installTableDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog)
{
    addDialogCommand(commands, ids::TagTABLE2, Showing::Modal, [&workspace] { return new TableDialog(workspace); });
    addDialogCommand(commands, ids::TagTR, Showing::Modeless, [&workspace, &colorDialog] {
        return new RowCellDialog(workspace, RowCellDialog::Kind::Row, colorDialog);
    });
    addDialogCommand(commands, ids::TagTD, Showing::Modeless, [&workspace, &colorDialog] {
        return new RowCellDialog(workspace, RowCellDialog::Kind::Cell, colorDialog);
    });
}

} // namespace surimaru
