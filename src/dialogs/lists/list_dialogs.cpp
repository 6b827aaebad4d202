/*
 * Builds the dialogs that write HTML lists at the caret. One ListDialog class serves both the UL
 * and the OL dialog; a constant ListKind record supplies its captions, option values, starting
 * option and text function. ListItemsDialog adds bare items, with the count set by a scroll bar.
 * On OK each dialog reads its widgets into ListFields or a count, turns them into text through the
 * list_texts functions, inserts it through FixedDialog, returns focus to the document and closes.
 * installListDialogs ties the three dialogs to their commands, and each command builds a fresh
 * dialog.
 */
#include "dialogs/lists/list_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/dialog_command.h"
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <span>

namespace surimaru {

// One option of the type frame: the caption shown on its button, and the value written into the
// type attribute when that option is chosen.
struct ListChoice {
    const char *caption;
    const char *value;
};

// What tells the UL and the OL dialog apart. The option buttons are
// numbered across both frames: the types first, then the item counts.
struct ListKind {
    const char *objectName;
    const char *caption;
    // Turns the chosen fields into the inserted text: unorderedListText for UL, orderedListText
    // for OL.
    QString (*text)(const ListFields &);
    const char *typeFrame;
    std::span<const ListChoice> types;
    // Index into types of the option checked when the dialog opens.
    int initialType;
    const char *countFrame;
    std::span<const char *const> countCaptions;   // 1 to 6 items
    const char *cancelCaption;
    FixedDialog::TitleBar titleBar;
};

namespace {

constexpr ListChoice kBullets[] = {
    {"●", "disc"},
    {"○", "circle"},
    {"■", "square"},
};

// The fifth entry, with value "1", is where the OL dialog starts, through an initialType of 4.
constexpr ListChoice kNumberings[] = {
    {"アルファベット大文字(A)", "A"},
    {"アルファベット小文字(a)", "a"},
    {"ローマ数字大文字(I)", "I"},
    {"ローマ数字小文字(i)", "i"},
    {"アラビア数字(初期状態）（1)", "1"},
};

// The first caption of the UL counts is a full-width digit, the others not.
constexpr const char *kUnorderedCounts[] = {"１", "2", "3", "4", "5", "6"};
constexpr const char *kOrderedCounts[] = {"１", "２", "３", "４", "５", "６"};

// Both records are namespace-scope constants that live for the whole program, so ListDialog can
// keep a reference to them in m_kind.
const ListKind kUnordered{"Form4",  "<UL>タグ", unorderedListText, "タイプ", kBullets, 0,
                          "<LI>の数", kUnorderedCounts, "キャンセル", FixedDialog::TitleBar::WithoutCloseBox};
const ListKind kOrdered{"Form21", "<OL>タグ", orderedListText, "数字のタイプ", kNumberings, 4,
                        "<LI>の挿入数", kOrderedCounts, "ｷｬﾝｾﾙ", FixedDialog::TitleBar::WithCloseBox};

const ListKind &listKind(ListDialog::Kind kind)
{
    return kind == ListDialog::Kind::Unordered ? kUnordered : kOrdered;
}

// The captions and values above are UTF-8 literals, so they are decoded as UTF-8 to keep the
// Japanese text intact.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// A frame whose options stand one below the other.
QGroupBox *makeOptionFrame(QWidget *parent, const QString &name, const char *caption)
{
    // addOption depends on this layout being in place, and the constructor casts it back to
    // QVBoxLayout to add its stretch.
    QGroupBox *frame = makeFrame(parent, name, utf8(caption));
    new QVBoxLayout(frame);
    return frame;
}

QRadioButton *addOption(QGroupBox *frame, int number, const char *caption)
{
    // The names run Option1, Option2 and so on, from the number the caller counts.
    QRadioButton *option = makeOption(frame, QStringLiteral("Option%1").arg(number), utf8(caption));
    frame->layout()->addWidget(option);
    return option;
}

// The busy mouse pointer for as long as it lives.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// The count shown is kLastSpinPosition minus the position, so positions 1 to 999 give counts 998
// down to 0.
constexpr int kFirstSpinPosition = 1;
constexpr int kLastSpinPosition = 999;   // the start: no items

} // namespace

// m_kind is bound in the initializer list, before the body reads it.
ListDialog::ListDialog(Workspace &workspace, Kind kind)
    : FixedDialog(workspace, utf8(listKind(kind).objectName), utf8(listKind(kind).caption),
                Lifetime::DestroyedOnClose, listKind(kind).titleBar)
    , m_kind(listKind(kind))
{
    QGroupBox *typeFrame = makeOptionFrame(this, QStringLiteral("Frame1"), m_kind.typeFrame);
    QGroupBox *countFrame = makeOptionFrame(this, QStringLiteral("Frame2"), m_kind.countFrame);
    // The numbering runs on across both frames. For UL the three bullets are Option1 to Option3
    // and the six counts are Option4 to Option9. For OL the five numberings are Option1 to Option5
    // and the counts are Option6 to Option11.
    int number = 1;
    for (const ListChoice &type : m_kind.types)
        m_types << addOption(typeFrame, number++, type.caption);
    for (const char *caption : m_kind.countCaptions)
        m_counts << addOption(countFrame, number++, caption);
    // The options stay together at the top of a frame taller than they need.
    for (QGroupBox *frame : {typeFrame, countFrame})
        static_cast<QVBoxLayout *>(frame->layout())->addStretch();
    // UL starts on disc and OL on the fifth numbering, "1"; both start on one item.
    m_types[m_kind.initialType]->setChecked(true);
    m_counts.constFirst()->setChecked(true);

    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), utf8(m_kind.cancelCaption));
    connect(ok, &QPushButton::clicked, this, &ListDialog::insertList);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *frames = new QHBoxLayout;
    frames->addWidget(typeFrame);
    frames->addWidget(countFrame);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(okCancelRow(ok, cancel));
}

ListFields ListDialog::fields() const
{
    // Starts from the ListFields defaults, which stay in place for a frame in which no option is
    // checked.
    ListFields fields;
    // A button's position in m_types is also its index into types, so the checked button picks its
    // own value.
    for (qsizetype i = 0; i < m_types.size(); ++i) {
        if (m_types[i]->isChecked())
            fields.type = utf8(m_kind.types[i].value);
    }
    for (qsizetype i = 0; i < m_counts.size(); ++i) {
        if (m_counts[i]->isChecked())
            fields.items = int(i) + 1;
    }
    return fields;
}

void ListDialog::insertList()
{
    insertText(m_kind.text(fields()));
    focusDocument();
    accept();
}

ListItemsDialog::ListItemsDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form31"), QStringLiteral("<LI>の追加"))
    , m_count(makeTextBox(this, QStringLiteral("Text1")))
    , m_spin(new QScrollBar(Qt::Vertical, this))
{
    // The number is changed only through the scroll bar and is never typed.
    m_count->setReadOnly(true);
    m_count->setMaximumWidth(60);
    m_spin->setObjectName(QStringLiteral("VScroll1"));
    // Reachable with Tab and moved with the arrow keys (Qt's scroll bars take no focus).
    m_spin->setFocusPolicy(Qt::StrongFocus);
    m_spin->setFixedHeight(m_count->sizeHint().height());
    // The up arrow lowers the position and so raises the number.
    connect(m_spin, &QScrollBar::valueChanged, this,
            [this](int position) { m_count->setText(QString::number(kLastSpinPosition - position)); });
    // The signal is connected before the range and value are set, so each change writes the box.
    // Setting the range moves the position to 1 and shows 998; the value of kLastSpinPosition then
    // shows "0".
    m_spin->setRange(kFirstSpinPosition, kLastSpinPosition);
    m_spin->setSingleStep(1);
    m_spin->setPageStep(1);
    m_spin->setValue(kLastSpinPosition);

    QPushButton *add = makeButton(this, QStringLiteral("Command1"), QStringLiteral("<LI>の追加"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"));
    connect(add, &QPushButton::clicked, this, &ListItemsDialog::insertItems);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *number = new QHBoxLayout;
    number->addWidget(makeLabel(this, QStringLiteral("Label1"), QStringLiteral("追加する数：")));
    number->addWidget(m_count);
    number->addWidget(m_spin);
    number->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addLayout(okCancelRow(add, cancel));
}

int ListItemsDialog::count() const
{
    // An empty or non-numeric text reads as 0, which insertItems treats as nothing to add.
    return m_count->text().toInt();
}

void ListItemsDialog::insertItems()
{
    // No items leave the selection alone: there is nothing to write.
    if (const int items = count(); items > 0) {
        // The cursor is restored when busy leaves the if block, right after the insertion.
        BusyCursor busy;   // many items may take a moment
        insertText(listItemsText(items));
    }
    focusDocument();
    accept();
}

void installListDialogs(Workspace &workspace, CommandRegistry &commands)
{
    // The factories keep a reference to workspace, so it must outlive the registered commands. Of
    // the three, only the OL dialog is shown modal.
    addDialogCommand(commands, ids::TagUL, Showing::Modeless,
                     [&workspace] { return new ListDialog(workspace, ListDialog::Kind::Unordered); });
    addDialogCommand(commands, ids::TagOL, Showing::Modal,
                     [&workspace] { return new ListDialog(workspace, ListDialog::Kind::Ordered); });
    addDialogCommand(commands, ids::TagLi, Showing::Modeless, [&workspace] { return new ListItemsDialog(workspace); });
}

} // namespace surimaru
