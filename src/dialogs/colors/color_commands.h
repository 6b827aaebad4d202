#pragma once

#include "dialogs/colors/pick_color.h"

#include <QObject>
#include <QPointer>

namespace surimaru {

class MainWindow;
class RgbColorDialog;

// The color submenu "色(&C)". Owns the main window's color dialog state
// (DLGColor), which the color buttons of many tag dialogs share, and the RGB
// dialog Form35, made on first use and kept until the program ends.
class ColorCommands : public QObject {
    Q_OBJECT
public:
    explicit ColorCommands(MainWindow &window);

    ColorDialogState &colorDialog() { return m_colorDialog; }

    // TagColorGet: a color from the color dialog, inserted as "#RRGGBB".
    void insertPickedColor();
    // TagColorRGB: shows Form35 as it was left, or brings it forward.
    void showRgbDialog();

private:
    MainWindow &m_window;
    ColorDialogState m_colorDialog;
    QPointer<RgbColorDialog> m_rgbDialog;
};

// The main window's color dialog (DLGColor), for the color buttons of the
// tag dialogs that share it.
ColorDialogState &mainColorDialog(MainWindow &window);

// Makes the ColorCommands of the window and connects the color submenu.
void installColorCommands(MainWindow &window);

} // namespace surimaru
