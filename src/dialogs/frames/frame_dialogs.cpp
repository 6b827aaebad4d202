/*
 * Provides the two modal frame dialogs. Each puts its text boxes, plus a scrolling combo for a
 * frame, into a grid and gathers them into a fields struct. On OK it inserts the text built from
 * those fields, then closes. The shared okCancelRow wires OK to a dialog-specific insert callback
 * followed by accept, and wires Cancel to reject.
 */
#include "dialogs/frames/frame_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/dialog_command.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace surimaru {

namespace {

// Command1 "OK" and Command2 "ｷｬﾝｾﾙ", the same in both dialogs.
QHBoxLayout *okCancelRow(FixedDialog *dialog, std::function<void()> insert)
{
    QPushButton *ok = makeButton(dialog, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(dialog, QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"));
    // OK is the default button, so Return in a text box inserts and closes.
    ok->setDefault(true);
    // insert runs before accept, while the fields can still be read; the callback is copied into
    // the slot.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, insert] {
        insert();
        dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

FrameDialog::FrameDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form19"), QStringLiteral("フレーム設定(FRAME)"))
    , m_source(makeTextBox(this, QStringLiteral("Text1")))
    , m_name(makeTextBox(this, QStringLiteral("Text2")))
    , m_scrolling(makeChoiceCombo(this, QStringLiteral("Combo1"),
                                  {QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("auto")}))
{
    m_source->setMinimumWidth(320);

    auto *grid = new QGridLayout;
    const QString sourceLabel = QStringLiteral("フレームに表示するHTMLファイルのURL(&SRC)：");
    // The long URL label and its text box each take a full row across both columns.
    grid->addWidget(buddyLabel(this, sourceLabel, m_source), 0, 0, 1, 2);
    grid->addWidget(m_source, 1, 0, 1, 2);
    grid->addWidget(buddyLabel(this, QStringLiteral("フレーム名称(&NAME)："), m_name), 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(buddyLabel(this, QStringLiteral("スクロール(&SCROLLING)："), m_scrolling), 3, 0);
    grid->addWidget(m_scrolling, 3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(this, [this] { insertFrame(); }));
}

FrameFields FrameDialog::fields() const
{
    // The brace order must follow the FrameFields members: source, name, scrolling.
    return {m_source->text(), m_name->text(), m_scrolling->currentText()};
}

void FrameDialog::insertFrame()
{
    // This only inserts; closing is left to the OK slot built by okCancelRow.
    insertText(frameText(fields()));
}

FrameSetDialog::FrameSetDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form20"), QStringLiteral("フレーム設定(FRAMESET)"))
    , m_rows(makeTextBox(this, QStringLiteral("Text1")))
    , m_cols(makeTextBox(this, QStringLiteral("Text2")))
{
    // Sizes read like numbers, aligned to the right.
    m_rows->setAlignment(Qt::AlignRight);
    m_cols->setAlignment(Qt::AlignRight);

    auto *grid = new QGridLayout;
    grid->addWidget(buddyLabel(this, QStringLiteral("上下サイズ(&ROWS)："), m_rows), 0, 0);
    grid->addWidget(m_rows, 0, 1);
    grid->addWidget(buddyLabel(this, QStringLiteral("左右サイズ(&COLS)："), m_cols), 1, 0);
    grid->addWidget(m_cols, 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(this, [this] { insertFrameSet(); }));
}

FrameSetFields FrameSetDialog::fields() const
{
    // Rows come before cols, as in FrameSetFields.
    return {m_rows->text(), m_cols->text()};
}

void FrameSetDialog::insertFrameSet()
{
    insertText(frameSetText(fields()));
}

void installFrameDialogs(Workspace &workspace, CommandRegistry &commands)
{
    // Each command creates a new dialog per run and captures the workspace by reference.
    addDialogCommand(commands, ids::TagFrame, Showing::Modal, [&workspace] { return new FrameDialog(workspace); });
    addDialogCommand(commands, ids::TagFRAMESET, Showing::Modal,
                     [&workspace] { return new FrameSetDialog(workspace); });
}

} // namespace surimaru
