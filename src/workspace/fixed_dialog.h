#pragma once

#include <QDialog>
#include <QFrame>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace surimaru {

class Workspace;
struct ColorDialogState;
class EditableCombo;

// The frame every small dialog shares (the tag dialogs, find and replace):
// a fixed-size window owned by the main window, without minimise and
// maximise buttons, centred on the screen when first shown, kept out of the
// task bar. The dialog collects its fields and
// writes the finished text with insertText(), which goes to whichever
// document is active at that moment.
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    enum class Lifetime {
        DestroyedOnClose,   // each opening starts from the defaults
        Kept,               // closing only hides it; it keeps its state
    };
    enum class TitleBar { WithCloseBox, WithoutCloseBox };

    FixedDialog(Workspace &workspace, const QString &objectName, const QString &caption,
              Lifetime lifetime = Lifetime::DestroyedOnClose, TitleBar titleBar = TitleBar::WithCloseBox);

    // The main window the dialog writes through.
    Workspace &workspace() const { return m_workspace; }

protected:
    // InsertAtCaret into the document active now; false when none is open.
    bool insertText(const QString &text);
    // Gives the keyboard focus back to the active document's text control.
    void focusDocument();

    void showEvent(QShowEvent *event) override;

private:
    Workspace &m_workspace;
    bool m_placed = false;
};

// The window flags of a fixed-size dialog without minimise and maximise
// buttons, for the few such dialogs that are not tag dialogs and so do not
// use FixedDialog (they are not made through the workspace).
Qt::WindowFlags fixedDialogFlags(FixedDialog::TitleBar titleBar);

// Picture1 and its kind: a small box painted in one color. It starts in the
// system's window background color.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(const QString &objectName, QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &color);
    // ColorNamePreview: paints the preview color of a color name; any other
    // text leaves the box as it is.
    void showNamedColor(const QString &name);
};

// Controls named as the dialogs name them.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption);
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption);
QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QString &text = {});
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text);
// A tool tip shown exactly as written, even where it looks like markup (Qt
// draws any tool tip that might be rich text as rich text); screen readers
// get the same text as the control's accessible description.
void setLiteralToolTip(QWidget *widget, const QString &text);
// A label whose access key moves the focus to its field.
QLabel *buddyLabel(QWidget *parent, const QString &text, QWidget *buddy, const QString &name = {});
// A titled frame around a group of controls.
QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &title);
QRadioButton *makeOption(QWidget *parent, const QString &name, const QString &caption);
// OK and Cancel side by side at the right.
QHBoxLayout *buttonRow(QPushButton *ok, QPushButton *cancel);
// The same row, where Enter presses OK.
QHBoxLayout *okCancelRow(QPushButton *ok, QPushButton *cancel);
// A drop-down list to choose from only, with nothing chosen at first.
QComboBox *makeChoiceCombo(QWidget *parent, const QString &name, const QStringList &items);
// An editable color combo, empty at first, listing the given color names;
// a typed text stays as typed.
EditableCombo *makeColorCombo(QWidget *parent, const QString &name, const QStringList &names);

// Wires a color combo with its swatch and its color button: picking a name
// from the combo's list repaints the swatch (typing, Return included, does not); the button
// asks the given color dialog for a color and writes it, as "#RRGGBB", into
// the combo and paints it into the swatch. A cancel changes nothing.
void connectColorControls(FixedDialog *dialog, EditableCombo *combo, ColorSwatch *swatch, QPushButton *button,
                          ColorDialogState &colorDialog);

// The controls a check box switches on and off, in step with it.
void enableWithCheckBox(QCheckBox *checkBox, const QList<QWidget *> &controls);

} // namespace surimaru
