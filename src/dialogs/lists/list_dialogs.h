#pragma once

#include "dialogs/lists/list_texts.h"
#include "workspace/fixed_dialog.h"

#include <QList>

class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace surimaru {

class CommandRegistry;
class Workspace;

struct ListKind;

// Form4, "<UL>タグ" (modeless, no close box), and Form21, "<OL>タグ"
// (modal): a list of one to six empty items with a bullet or numbering type.
class ListDialog : public FixedDialog {
    Q_OBJECT
public:
    enum class Kind { Unordered, Ordered };

    ListDialog(Workspace &workspace, Kind kind);

    ListFields fields() const;

private:
    void insertList();

    const ListKind &m_kind;
    QList<QRadioButton *> m_types;
    QList<QRadioButton *> m_counts;
};

// Form31, "<LI>の追加": any number of empty items, 0 to 998, set with a
// spin scroll bar whose up arrow raises the number. Modeless.
class ListItemsDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit ListItemsDialog(Workspace &workspace);

    // The number shown, as the scroll bar's position gives it.
    int count() const;

private:
    void insertItems();

    QLineEdit *m_count;
    QScrollBar *m_spin;
};

// Registers TagUL, TagOL and TagLi, which show their dialogs.
void installListDialogs(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
