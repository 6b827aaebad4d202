#pragma once

#include "workspace/fixed_dialog.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace surimaru {

// The color text of the RGB mixer for channel values 0 to 255.
QString rgbColorText(int red, int green, int blue);

// Form35, "RGB値で色を取得": three bars mix a color; Insert ("挿入") writes
// its "#RRGGBB" text at the caret and leaves the dialog open; Close
// ("閉じる") only hides it, so it keeps its bars until the program ends.
class RgbColorDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit RgbColorDialog(Workspace &workspace);

private:
    void updateColor();

    QScrollBar *m_bars[3];
    QLabel *m_values[3];
    ColorSwatch *m_preview;
    QLineEdit *m_colorText;
};

} // namespace surimaru
