#pragma once

#include "dialogs/frames/frame_texts.h"
#include "workspace/fixed_dialog.h"

class QComboBox;
class QLineEdit;

namespace surimaru {

class CommandRegistry;
class Workspace;

// Form19, "フレーム設定(FRAME)": the page a frame shows, its name and its
// scrolling, written as one frame element. Modal.
class FrameDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit FrameDialog(Workspace &workspace);

    FrameFields fields() const;

private:
    void insertFrame();

    QLineEdit *m_source;
    QLineEdit *m_name;
    QComboBox *m_scrolling;
};

// Form20, "フレーム設定(FRAMESET)": the row and column sizes of a frame set,
// written as an empty frameset element. Modal.
class FrameSetDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit FrameSetDialog(Workspace &workspace);

    FrameSetFields fields() const;

private:
    void insertFrameSet();

    QLineEdit *m_rows;
    QLineEdit *m_cols;
};

// Registers TagFrame and TagFRAMESET, which show their dialogs.
void installFrameDialogs(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
