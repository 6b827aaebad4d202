#pragma once

#include "workspace/fixed_dialog.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace surimaru {

class CommandRegistry;
class Workspace;

// The keywords offered in the find dialog's search box, in list order.
const QStringList &findKeywords();

// Form11: searches the active document.
class FindDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit FindDialog(Workspace &workspace);

    QComboBox *searchBox() const { return m_search; }       // Text1
    QCheckBox *matchCaseBox() const { return m_matchCase; } // Check1
    QCheckBox *fromTopBox() const { return m_fromTop; }     // Check2
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *closeButton() const { return m_close; }

    void findNext();

private:
    QComboBox *m_search;
    QCheckBox *m_matchCase;
    QCheckBox *m_fromTop;
    QPushButton *m_findNext;
    QPushButton *m_close;
};

// Form15: searches and replaces in the active document.
class ReplaceDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(Workspace &workspace);

    QLineEdit *searchBox() const { return m_search; }           // Text1
    QLineEdit *replacementBox() const { return m_replacement; } // Text2
    QCheckBox *fromTopBox() const { return m_fromTop; }         // ChkTop
    QCheckBox *matchCaseBox() const { return m_matchCase; }     // ChkKubetu
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *replaceAllButton() const { return m_replaceAll; }
    QPushButton *closeButton() const { return m_close; }

    void findNext();
    void replace();
    void replaceAll();

private:
    QLineEdit *m_search;
    QLineEdit *m_replacement;
    QCheckBox *m_fromTop;
    QCheckBox *m_matchCase;
    QPushButton *m_findNext;
    QPushButton *m_replace;
    QPushButton *m_replaceAll;
    QPushButton *m_close;
};

// Registers EditFind and EditReplace: each shows its dialog, or brings the
// open one to the front with its fields as they are.
void installFindAndReplace(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
