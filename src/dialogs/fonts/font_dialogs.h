#pragma once

#include "workspace/pick_color.h"
#include "dialogs/fonts/font_texts.h"
#include "workspace/fixed_dialog.h"

#include <QList>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace surimaru {

class CommandRegistry;
class Workspace;

// The names of the font families the platform can display, as the face list
// offers them (see fontFaceNames).
QStringList displayFontNames();

// Form2, "フォントタグ設定": a text typed into the dialog written as a font
// block with optional face, size and color, style tags and a line break
// after it. Modeless; it closes when the main window closes.
class FontDialog : public FixedDialog {
    Q_OBJECT
public:
    FontDialog(Workspace &workspace, ColorDialogState &colorDialog);

    FontFields fields() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void insertFontBlock();

    QLineEdit *m_text;
    QCheckBox *m_lineBreakAfter;
    QCheckBox *m_withFace;
    QComboBox *m_face;
    QCheckBox *m_withSizeAndColor;
    QComboBox *m_size;
    EditableCombo *m_color;
    QList<std::pair<QCheckBox *, FontStyle>> m_styleBoxes;
};

// Form32, "色つきフォントタグ作成": wraps the document's selection in a FONT
// tag with a color. Modeless. Its sample text shows a color chosen with the
// color button; typed colors show nowhere.
class ColoredFontDialog : public FixedDialog {
    Q_OBJECT
public:
    ColoredFontDialog(Workspace &workspace, ColorDialogState &colorDialog);

private:
    void pickSampleColor();
    void wrapInFontTag();

    ColorDialogState &m_colorDialog;
    QLineEdit *m_color;
    ColorSwatch *m_swatch;
    QLabel *m_sample;
};

// Registers TagFontSet and TagFontColor, which show their dialogs.
void installFontDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog);

} // namespace surimaru
