/*
 * Builds a fixed-size modal dialog with the program's name, version and contact lines, placed from
 * design coordinates in twips, and a notice that scrolls right to left through a clipping strip.
 * The constructor lays out the children, sizes the notice in its font, places it at m_noticeLeft,
 * and then fits the strip and the dialog's height around it before starting a 10 ms timer. Each
 * tick runs advanceNotice, which moves m_noticeLeft by stepTwips and wraps it back to the strip's
 * right edge. placeNotice turns that position into pixels.
 */
#include "shell/about_box.h"

#include "surimaru_version.h"
#include "workspace/command_registry.h"
#include "workspace/twips.h"
#include "workspace/fixed_dialog.h"
#include "workspace/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace surimaru {

namespace {

// Converts twips to pixels at 15 twips per pixel, rounding to the nearest pixel. For example, 240
// twips gives 16 and 1095 gives 73.
int pixels(int twips)
{
    return int(std::lround(twips / 15.0));
}

// A label at its design place, sized to its text in the font it shows it in
// (which font stands in for a missing one depends on the user's language).
QLabel *placeLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                   const std::optional<QFont> &ownFont = std::nullopt)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (ownFont)
        label->setFont(*ownFont);
    label->move(pixels(left), pixels(top));
    label->adjustSize();
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *owner)
    : QDialog(owner, fixedDialogFlags(FixedDialog::TitleBar::WithCloseBox))
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Surimaru バージョン情報"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(pixels(240), pixels(120), pixels(480), pixels(480));
    // The pixmap is rendered at the label's current size (480 / 15 = 32 pixels square), so it must
    // come after setGeometry.
    image->setPixmap(QIcon(QStringLiteral(":/icons/surimaru.svg")).pixmap(image->size()));

    const QFont comic(QStringLiteral("Comic Sans MS"), 9);
    placeLabel(this, "Label1", QStringLiteral("Surimaru"), 840, 120, comic);
    placeLabel(this, "Label6", QStringLiteral("V " SURIMARU_VERSION), 2640, 480, comic);
    placeLabel(this, "Label8", QStringLiteral("Copyright (C) Surimaru 開発チーム"), 840, 840);
    placeLabel(this, "Label4", QStringLiteral("e-mail:"), 840, 1200);
    placeLabel(this, "Label3", QStringLiteral("surimaru@example.jp"), 1560, 1200);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(pixels(3480), pixels(240), pixels(1095), pixels(315));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The strip clips the notice: only what lies inside it shows.
    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    strip->setFrameShape(QFrame::NoFrame);

    m_notice = new QLabel(QStringLiteral("このソフトウェアはフリーソフトです。自由にお使いください。"
                                         "ご意見・ご感想は上記のアドレスまでお寄せください。"),
                          strip);
    m_notice->setObjectName(QStringLiteral("Label5"));
    QFont noticeFont(QStringLiteral("ＭＳ Ｐゴシック"));
    noticeFont.setPointSizeF(11.25);
    noticeFont.setBold(true);
    m_notice->setFont(noticeFont);
    m_notice->setAttribute(Qt::WA_TranslucentBackground);
    m_notice->setStyleSheet(QStringLiteral("color: rgb(255, 0, 255); background: transparent;"));
    m_notice->adjustSize();
    // The notice must already have its final size and place before the strip is fitted, because
    // the strip's height is taken from the notice's geometry.
    placeNotice();
    fitStripAroundNotice(strip);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &AboutBox::advanceNotice);
    m_timer->start();

    placeFixed(this);
}

void AboutBox::fitStripAroundNotice(QWidget *strip)
{
    // The strip and the box keep their design heights where the notice's font
    // fits; a taller font (the design font is rarely installed) makes both
    // taller so that the whole line shows.
    const int stripHeight = std::max(pixels(375), m_notice->geometry().bottom() + 1);
    strip->setGeometry(pixels(240), pixels(1440), pixels(stripWidthTwips()), stripHeight);
    // Keeps the design gap below the strip, 125 - 121 = 4 pixels, so a taller strip pushes the
    // dialog's bottom down by the same amount.
    const int marginBelow = pixels(1875) - pixels(1440 + 375);
    setFixedSize(pixels(4680), std::max(pixels(1875), strip->geometry().bottom() + 1 + marginBelow));
}

int AboutBox::noticeWidthTwips() const
{
    return m_notice->width() * 15;
}

void AboutBox::advanceNotice()
{
    m_noticeLeft -= stepTwips();
    // The notice wraps only once its right edge has passed the strip's left edge. A 300-pixel
    // notice is 4500 twips wide, so it wraps when m_noticeLeft drops below -4500 and then restarts
    // at 4095, just outside the strip.
    if (m_noticeLeft + noticeWidthTwips() < 0)
        m_noticeLeft = stripWidthTwips();
    placeNotice();
}

void AboutBox::placeNotice()
{
    // Because of rounding, successive 48-twip steps move 3 or 4 pixels: 4095, 4047, 3999 and 3951
    // twips give 273, 270, 267 and 263.
    m_notice->move(pixels(m_noticeLeft), pixels(120));
}

void installAboutBox(CommandRegistry &commands, QWidget *owner)
{
    commands.add(ids::HelpVersion, [owner] {
        // The dialog lives only for the duration of exec. Each use of the command builds a new
        // one, whose notice starts again at the right edge.
        AboutBox box(owner);
        box.exec();
    });
}

} // namespace surimaru
