#pragma once

#include <QComboBox>

namespace surimaru {

// An editable combo box whose text is what the user typed. Qt's editable
// QComboBox completes a typed prefix with the first matching list entry
// (ignoring case), adds typed texts to the list, and counts Return or
// leaving the field as choosing the entry equal to the text. Here none of
// that happens: the typed text stays as typed, the list stays as given, and
// itemChosen() reports only a real choice from the list (the drop-down, the
// arrow keys or the wheel).
class EditableCombo : public QComboBox {
    Q_OBJECT
public:
    explicit EditableCombo(QWidget *parent = nullptr);

signals:
    // The user chose this entry from the list.
    void itemChosen(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // True while Return or the loss of focus ends an edit: whatever Qt
    // reports as activated then was typed, not chosen.
    bool m_endingEdit = false;
};

} // namespace surimaru
