/*
 * Builds a fixed-size progress dialog laid out in twips, with a read-only line edit that serves as
 * a bar of filled squares and a stop button. The dialog only records that a stop was asked for;
 * the print job reads stopRequested between lines, so nothing is interrupted from here.
 */
#include "printing/print_progress_dialog.h"

#include "workspace/fixed_dialog.h"
#include "workspace/twips.h"
#include "workspace/window_placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace surimaru {

PrintProgressDialog::PrintProgressDialog(QWidget *owner)
    : QDialog(owner, fixedDialogFlags(FixedDialog::TitleBar::WithCloseBox))
    , m_bar(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("印刷実行中"));
    setFixedSize(twipsToPixels(3495), twipsToPixels(1275));

    auto *label = new QLabel(QStringLiteral("現在、印刷を実行中です..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(twipsToPixels(120), twipsToPixels(90));
    label->adjustSize();

    m_bar->setObjectName(QStringLiteral("Text1"));
    m_bar->setReadOnly(true);
    // NoFocus keeps the bar from taking the keyboard focus.
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setGeometry(twipsToPixels(120), twipsToPixels(390), twipsToPixels(3255), twipsToPixels(300));
    // Small enough that all 25 squares fit the box.
    QFont barFont = m_bar->font();
    barFont.setPixelSize(8);
    m_bar->setFont(barFont);
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    m_bar->setPalette(palette);

    auto *stop = new QPushButton(QStringLiteral("印刷停止"), this);
    stop->setObjectName(QStringLiteral("cmdCancel"));
    stop->setGeometry(twipsToPixels(1020), twipsToPixels(780), twipsToPixels(1455), twipsToPixels(375));
    connect(stop, &QPushButton::clicked, this, &PrintProgressDialog::requestStop);

    // Centred on the main window, not on the screen.
    if (owner)
        move(centredOnArea(size(), owner->geometry()));
}

void PrintProgressDialog::setProgress(int squares)
{
    const QString bar = progressBar(squares);
    // Most lines leave the square count unchanged, so the text is set only when it differs.
    if (m_bar->text() != bar)
        m_bar->setText(bar);
}

QString PrintProgressDialog::progressText() const
{
    return m_bar->text();
}

QString PrintProgressDialog::progressBar(int squares)
{
    // Example: 10 gives ten U+25A0 squares.
    return QString(squares, QChar(0x25A0));
}

void PrintProgressDialog::requestStop()
{
    m_stopRequested = true;
}

void PrintProgressDialog::reject()
{
    // Escape and the close box end here; the dialog stays open and only asks for the stop, leaving
    // the job to close it.
    requestStop();
}

} // namespace surimaru
