/*
 * Builds the frame shared by the small dialogs and the helpers that make their controls.
 * FixedDialog takes its window flags from fixedDialogFlags, is owned by the workspace's dialog
 * owner, fixes its size and placement on the first show, and writes through insertAtCaret into the
 * active document. ColorSwatch shows a color through its palette's Window role.
 * connectColorControls ties an EditableCombo, a swatch and a color button together, and
 * enableWithCheckBox keeps controls enabled in step with a check box. Each make helper creates a
 * control parented to the given widget and gives it its object name.
 */
#include "workspace/fixed_dialog.h"

#include "workspace/pick_color.h"
#include "workspace/editable_combo.h"
#include "workspace/document_window.h"
#include "workspace/window_placement.h"
#include "text/html_colors.h"
#include "workspace/insertion.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace surimaru {

Qt::WindowFlags fixedDialogFlags(FixedDialog::TitleBar titleBar)
{
    // A dialog window (owned, so out of the task bar) whose title bar holds
    // at most a close box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                            | Qt::WindowTitleHint;
    // Without a close box the title bar keeps only its title: CustomizeWindowHint with no system
    // menu hint leaves out the minimise, maximise and close buttons.
    if (titleBar == FixedDialog::TitleBar::WithCloseBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

FixedDialog::FixedDialog(Workspace &workspace, const QString &objectName, const QString &caption,
                     Lifetime lifetime, TitleBar titleBar)
    : QDialog(workspace.dialogOwner(), fixedDialogFlags(titleBar))
    , m_workspace(workspace)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // The attribute is set either way, so a Kept dialog has it explicitly off and close() only
    // hides it.
    setAttribute(Qt::WA_DeleteOnClose, lifetime == Lifetime::DestroyedOnClose);
}

bool FixedDialog::insertText(const QString &text)
{
    return insertAtCaret(m_workspace, text);
}

void FixedDialog::focusDocument()
{
    // activeDocument is null when no document is open, and then the focus stays where it is.
    if (DocumentWindow *document = m_workspace.activeDocument()) {
        // The focus is only the control's once its window is the active one.
        document->textControl()->activateWindow();
        document->textControl()->setFocus();
    }
}

void FixedDialog::showEvent(QShowEvent *event)
{
    // m_placed limits sizing and placement to the first show; later shows reuse them.
    if (!m_placed) {
        // The controls decide the size once; the user cannot change it.
        if (layout())
            layout()->setSizeConstraint(QLayout::SetFixedSize);
        adjustSize();
        setFixedSize(size());
        placeFixed(this);
        m_placed = true;
    }
    QDialog::showEvent(event);
}

ColorSwatch::ColorSwatch(const QString &objectName, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setFixedSize(33, 25);
    // Without background autofill, the Window color that setColor puts in the palette would not be
    // painted.
    setAutoFillBackground(true);
}

QColor ColorSwatch::color() const
{
    return palette().color(QPalette::Window);
}

void ColorSwatch::setColor(const QColor &color)
{
    QPalette painted = palette();
    painted.setColor(QPalette::Window, color);
    setPalette(painted);
}

void ColorSwatch::showNamedColor(const QString &name)
{
    if (const std::optional<QColor> preview = colorNamePreview(name))
        setColor(*preview);
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // No auto-default, so Enter presses only a button made default explicitly, as okCancelRow does
    // for OK.
    button->setAutoDefault(false);
    return button;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *checkBox = new QCheckBox(caption, parent);
    checkBox->setObjectName(name);
    return checkBox;
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *textBox = new QLineEdit(text, parent);
    textBox->setObjectName(name);
    return textBox;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void setLiteralToolTip(QWidget *widget, const QString &text)
{
    // Escaped, as one unwrapped paragraph that keeps every space as it is
    // (Qt::convertFromPlainText would turn an ideographic space into a plain one).
    widget->setToolTip(QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped()));
    // Assistive technology reads the description, which would otherwise be
    // the tool tip's markup.
    widget->setAccessibleDescription(text);
}

QLabel *buddyLabel(QWidget *parent, const QString &text, QWidget *buddy, const QString &name)
{
    QLabel *label = makeLabel(parent, name, text);
    label->setBuddy(buddy);
    return label;
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &title)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    return frame;
}

QRadioButton *makeOption(QWidget *parent, const QString &name, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

QHBoxLayout *buttonRow(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QHBoxLayout *okCancelRow(QPushButton *ok, QPushButton *cancel)
{
    ok->setDefault(true);
    return buttonRow(ok, cancel);
}

QComboBox *makeChoiceCombo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    // Index -1 undoes the selection of the first entry that addItems makes in an empty combo, so
    // nothing is chosen.
    combo->setCurrentIndex(-1);
    return combo;
}

EditableCombo *makeColorCombo(QWidget *parent, const QString &name, const QStringList &names)
{
    auto *combo = new EditableCombo(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(120);   // room for a "#RRGGBB" text
    combo->addItems(names);
    combo->setCurrentIndex(-1);
    // clearEditText empties the field too, so it starts blank rather than showing a list entry.
    combo->clearEditText();
    return combo;
}

void connectColorControls(FixedDialog *dialog, EditableCombo *combo, ColorSwatch *swatch, QPushButton *button,
                          ColorDialogState &colorDialog)
{
    QObject::connect(combo, &EditableCombo::itemChosen, swatch, &ColorSwatch::showNamedColor);
    // The combo, swatch and button are captured as pointers by value; colorDialog is captured by
    // reference, so it must outlive this connection.
    QObject::connect(button, &QPushButton::clicked, dialog, [=, &colorDialog] {
        const std::optional<QColor> chosen = pickColor(dialog->workspace().dialogs(), dialog, colorDialog);
        if (!chosen)
            return;
        // setEditText only changes the edit text and does not raise itemChosen, so the swatch is
        // painted directly on the next line.
        combo->setEditText(colorToHtml(*chosen));
        swatch->setColor(*chosen);
    });
}

void enableWithCheckBox(QCheckBox *checkBox, const QList<QWidget *> &controls)
{
    // The lambda holds its own copy of the control list, so the caller's list may go out of scope.
    auto follow = [checkBox, controls] {
        for (QWidget *control : controls)
            control->setEnabled(checkBox->isChecked());
    };
    QObject::connect(checkBox, &QCheckBox::toggled, checkBox, follow);
    // Called once now so that the controls match the box's initial state before any toggle.
    follow();
}

} // namespace surimaru
