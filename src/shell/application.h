#pragma once

class QApplication;

namespace surimaru {

// Japanese user interface: Qt's own dialogs and buttons in Japanese, the
// Japanese locale for dates, and installed fonts in place of the Windows ones
// that the program names.
void setUpJapaneseEnvironment(QApplication &app);

// Runs the program: single-instance check, main window, event loop.
int runSurimaru(int argc, char **argv);

} // namespace surimaru
