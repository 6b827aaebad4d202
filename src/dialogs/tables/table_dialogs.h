#pragma once

#include "workspace/pick_color.h"
#include "dialogs/tables/table_texts.h"
#include "workspace/fixed_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace surimaru {

class CommandRegistry;
class Workspace;

// Form12, "表作成(<TABLE>)": alignment, border width and optional background
// and border colors of a table. Modal. Its two color buttons share a color
// dialog of its own, which starts afresh with each opening.
class TableDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit TableDialog(Workspace &workspace);

    TableFields fields() const;

private:
    void insertTable();

    ColorDialogState m_colorDialog;
    QComboBox *m_align;
    QLineEdit *m_border;
    QCheckBox *m_withBackground;
    EditableCombo *m_background;
    QCheckBox *m_withBorderColor;
    EditableCombo *m_borderColor;
};

// Form13, "<TR>タグの設定", and Form14, "<TD>タグ設定": alignment, vertical
// alignment and an optional background color of a table row or cell.
// Modeless; the color button uses the main window's color dialog.
class RowCellDialog : public FixedDialog {
    Q_OBJECT
public:
    enum class Kind { Row, Cell };

    RowCellDialog(Workspace &workspace, Kind kind, ColorDialogState &colorDialog);

    RowCellFields fields() const;

private:
    void insertRowOrCell();

    Kind m_kind;
    QComboBox *m_align;
    QComboBox *m_valign;
    QCheckBox *m_withBackground;
    EditableCombo *m_background;
};

// Registers TagTABLE2, TagTR and TagTD, which show their dialogs.
void installTableDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog);

} // namespace surimaru
