#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace surimaru {

class MainWindow;
class Workspace;

// The keywords offered in the find dialog's search box, in list order.
const QStringList &findKeywords();

// A small tool window that stays open beside the documents: fixed size,
// without minimise and maximise buttons, owned by the main window, centred
// on the screen, deleted when closed.
class ToolDialog : public QDialog {
    Q_OBJECT
public:
    ToolDialog(QWidget *owner, const QString &name, const QString &title);

protected:
    // Fixes the size at the design size in twips (or larger, should the
    // controls need more room) and centres the dialog on the screen.
    void fixSizeAndCentre(int widthTwips, int heightTwips);
};

// Form11: searches the active document.
class FindDialog : public ToolDialog {
    Q_OBJECT
public:
    FindDialog(Workspace &workspace, QWidget *owner);

    QComboBox *searchBox() const { return m_search; }       // Text1
    QCheckBox *matchCaseBox() const { return m_matchCase; } // Check1
    QCheckBox *fromTopBox() const { return m_fromTop; }     // Check2
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *closeButton() const { return m_close; }

    void findNext();

private:
    Workspace &m_workspace;
    QComboBox *m_search;
    QCheckBox *m_matchCase;
    QCheckBox *m_fromTop;
    QPushButton *m_findNext;
    QPushButton *m_close;
};

// Form15: searches and replaces in the active document.
class ReplaceDialog : public ToolDialog {
    Q_OBJECT
public:
    ReplaceDialog(Workspace &workspace, QWidget *owner);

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
    Workspace &m_workspace;
    QLineEdit *m_search;
    QLineEdit *m_replacement;
    QCheckBox *m_fromTop;
    QCheckBox *m_matchCase;
    QPushButton *m_findNext;
    QPushButton *m_replace;
    QPushButton *m_replaceAll;
    QPushButton *m_close;
};

// Connects EditFind and EditReplace: each shows its dialog, or brings the
// open one to the front with its fields as they are.
void installFindAndReplace(MainWindow &window);

} // namespace surimaru
