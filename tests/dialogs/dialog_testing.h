#pragma once

// Helpers the dialog tests share: reaching a dialog and its controls by the
// names the program gives them, and working them as a user would.

#include "workspace/dialog_command.h"
#include "workspace/fixed_dialog.h"
#include "test_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace surimaru::testing {

// The open tag dialog with this object name, or nullptr.
inline QDialog *findDialog(TestWindow &w, const QString &name)
{
    return w->findChild<QDialog *>(name, Qt::FindDirectChildrenOnly);
}

template <class Control>
Control *control(QWidget *dialog, const QString &name)
{
    auto *found = dialog->findChild<Control *>(name);
    if (!found)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(dialog->objectName()));
    return found;
}

// A dialog's controls of each kind, by name.
inline QComboBox *combo(QWidget *dialog, const char *name)
{
    return control<QComboBox>(dialog, QString::fromLatin1(name));
}

inline QPushButton *button(QWidget *dialog, const char *name)
{
    return control<QPushButton>(dialog, QString::fromLatin1(name));
}

inline QCheckBox *checkBox(QWidget *dialog, const char *name)
{
    return control<QCheckBox>(dialog, QString::fromLatin1(name));
}

inline QRadioButton *option(QWidget *dialog, const char *name)
{
    return control<QRadioButton>(dialog, QString::fromLatin1(name));
}

inline QLineEdit *textBox(QWidget *dialog, const char *name)
{
    return control<QLineEdit>(dialog, QString::fromLatin1(name));
}

inline ColorSwatch *swatch(QWidget *dialog, const char *name)
{
    return control<ColorSwatch>(dialog, QString::fromLatin1(name));
}

// Runs the menu command of a modeless dialog and returns the dialog, shown.
inline QDialog *openModeless(TestWindow &w, const QString &item, const QString &name)
{
    w.run(item);
    QDialog *dialog = findDialog(w, name);
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qWarning("%s not exposed", qPrintable(name));
    return dialog;
}

// The entries of a combo's list, in order.
inline QStringList listOf(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Runs a menu command that shows a modal dialog, and works the dialog with
// `use` while it is shown. If `use` leaves the dialog open, it is cancelled
// so that the command returns.
inline void runModal(TestWindow &w, const QString &item, const std::function<void(QDialog *)> &use)
{
    bool shown = false;
    QTimer::singleShot(0, w.window.get(), [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        QPointer<QDialog> alive = dialog;
        use(dialog);
        if (alive && alive->isVisible())
            alive->reject();
    });
    w.run(item);
    QVERIFY2(shown, qPrintable(item + QStringLiteral(" showed no modal dialog")));
}

// Picks a name from a combo's drop-down list with the mouse.
inline void pickFromList(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // A narrow popup shows only the left part of a wide item: click there.
    const QRect item = list->visualRect(list->model()->index(index, 0)).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!list->isVisible());
}

// Gives the keyboard focus to a control as a user's click or Tab would: its
// window active, the control holding the focus.
inline void focusControl(QWidget *control)
{
    QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName() + " cannot be reached with Tab"));
    QWidget *window = control->window();
    window->activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(window->objectName()));
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(control->hasFocus(), qPrintable(control->objectName()));
}

// Replaces the text of an editable combo by typing, key by key, into the
// focused combo (Ctrl+A first), so that whatever Qt does to typed text runs.
inline void typeInto(QComboBox *combo, const QString &text)
{
    focusControl(combo);
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, text);
}

// The same for a text box.
inline void typeInto(QLineEdit *box, const QString &text)
{
    focusControl(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

} // namespace surimaru::testing
