/*
 * Builds a table with one row per listing, in the listings' order: the caption, the last change in
 * the local time zone, the note, and a combo box of choices. The dialog has only an OK button.
 * choices() reads each row's combo box back and turns its index straight into a RecoveryChoice, so
 * the order of choiceCaptions and of the enum must stay the same.
 */
#include "workspace/recovery_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace surimaru {

namespace {
// The columns in the order of the header labels; ColumnCount, kept last, gives the table its
// number of columns.
enum Column { CaptionColumn, TimeColumn, NoteColumn, ChoiceColumn, ColumnCount };
}

QStringList RecoveryDialog::choiceCaptions()
{
    // Index 0, 1 and 2 become Restore, Keep and Discard in choices(), so a new caption goes at the
    // same place as its enumerator.
    return {QStringLiteral("復元する"), QStringLiteral("残しておく"), QStringLiteral("破棄する")};
}

RecoveryDialog::RecoveryDialog(const QList<RecoveryListing> &listings, QWidget *parent)
    : QDialog(parent)
    , m_table(new QTableWidget(int(listings.size()), ColumnCount, this))
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(QStringLiteral("文書の復元"));
    auto *text = new QLabel(QStringLiteral("前回 Surimaru が正しく終了しなかったため、保存されていない文書が残っています。\n"
                                           "文書ごとに、復元するか、次の起動まで残しておくか、破棄するかを選んでください。"),
                            this);
    text->setWordWrap(true);

    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("文書"), QStringLiteral("最後の変更"), QStringLiteral("状態"), QStringLiteral("処理")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The system's locale: the time is converted to local time first, then written in its short
    // format.
    const QLocale locale;
    for (int row = 0; row < listings.size(); ++row) {
        const RecoveryListing &listing = listings[row];
        m_table->setItem(row, CaptionColumn, new QTableWidgetItem(listing.caption));
        m_table->setItem(row, TimeColumn,
                         new QTableWidgetItem(locale.toString(listing.savedAt.toLocalTime(), QLocale::ShortFormat)));
        m_table->setItem(row, NoteColumn, new QTableWidgetItem(listing.note));
        // A new combo box starts at index 0, which is why every row starts at "restore".
        auto *choice = new QComboBox(m_table);
        choice->addItems(choiceCaptions());
        m_table->setCellWidget(row, ChoiceColumn, choice);
    }
    // Sized to their contents before the last column is stretched, so the choice column takes the
    // width that is left.
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(640, 320);
    // Enter answers at once: restore everything.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

QList<RecoveryChoice> RecoveryDialog::choices() const
{
    QList<RecoveryChoice> chosen;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // The constructor puts a combo box in this column of every row, so the cast finds one for
        // each row.
        const auto *choice = qobject_cast<QComboBox *>(m_table->cellWidget(row, ChoiceColumn));
        chosen << RecoveryChoice(choice->currentIndex());
    }
    return chosen;
}

} // namespace surimaru
