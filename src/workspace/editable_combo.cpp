/*
 * Keeps an editable combo box's text as typed: completion and insertion into the list are switched
 * off, and textActivated reaches itemChosen only while no edit is being ended.
 */
#include "workspace/editable_combo.h"

#include <QKeyEvent>

namespace surimaru {

EditableCombo::EditableCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);          // no completion of what is typed
    setInsertPolicy(NoInsert);      // a typed text never joins the list
    connect(this, &QComboBox::textActivated, this, [this](const QString &text) {
        if (!m_endingEdit)
            emit itemChosen(text);
    });
}

void EditableCombo::keyPressEvent(QKeyEvent *event)
{
    const bool endsEdit = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The flag is cleared again right after the base handler, so only activations raised while
    // this key is handled are dropped.
    m_endingEdit = endsEdit;
    QComboBox::keyPressEvent(event);
    m_endingEdit = false;
}

void EditableCombo::focusOutEvent(QFocusEvent *event)
{
    m_endingEdit = true;
    QComboBox::focusOutEvent(event);
    m_endingEdit = false;
}

} // namespace surimaru
