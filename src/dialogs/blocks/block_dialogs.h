#pragma once

#include "dialogs/blocks/block_texts.h"
#include "workspace/pick_color.h"
#include "workspace/fixed_dialog.h"

#include <QList>
#include <utility>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace surimaru {

class CommandRegistry;
class Workspace;

// The color names of the rule dialog's color combo, in list order.
QStringList ruleColorNames();

// Form10, "見出しの設定": a heading of a chosen level and alignment.
// Modeless.
class HeadingDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit HeadingDialog(Workspace &workspace);

    HeadingFields fields() const;

private:
    void insertHeading();

    QComboBox *m_level;
    QComboBox *m_align;
    QLineEdit *m_text;
};

// Form17, "<HR>タグ設定": a horizontal rule with size, color and alignment.
// Modal; the color button uses the main window's color dialog.
class RuleDialog : public FixedDialog {
    Q_OBJECT
public:
    RuleDialog(Workspace &workspace, ColorDialogState &colorDialog);

    RuleFields fields() const;

private:
    void insertRule();

    QLineEdit *m_size;
    EditableCombo *m_color;
    QComboBox *m_align;
};

// Form6, "<DIV>タグ選択": a DIV block of a chosen alignment. Modeless.
// Without a choice OK writes nothing and closes all the same.
class DivDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit DivDialog(Workspace &workspace);

    // The value of the chosen alignment, or empty when none is chosen.
    QString align() const;

private:
    void insertDiv();

    QList<std::pair<QRadioButton *, QString>> m_options;
};

// Form8, "<MAQUEE>タグ設定": a scrolling text. Modeless, without a close box;
// "閉じる" closes it. The field labelled height gives the width and the one
// labelled width gives the height.
class MarqueeDialog : public FixedDialog {
    Q_OBJECT
public:
    MarqueeDialog(Workspace &workspace, ColorDialogState &colorDialog);

    MarqueeFields fields() const;

private:
    void insertMarquee();

    QComboBox *m_behavior;
    QRadioButton *m_towardsLeft;
    QRadioButton *m_towardsRight;
    QComboBox *m_align;
    EditableCombo *m_background;
    QCheckBox *m_transparent;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QLineEdit *m_loop;
    QCheckBox *m_endless;
    QLineEdit *m_scrollAmount;
    QLineEdit *m_scrollDelay;
    QLineEdit *m_text;
};

// Registers TagH, TagHROption, TagDiv and TagMAQUEE, which show their dialogs.
void installBlockDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog);

} // namespace surimaru
