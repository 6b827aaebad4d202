/*
 * Builds the RGB mixer dialog. Three horizontal bars, one per channel, all drive updateColor,
 * which rebuilds the preview swatch, the hidden color text and the three value labels from the bar
 * positions. Insert writes the hidden text at the caret. Close only hides the dialog, so the bars
 * keep their positions for its next showing. The hidden text box holds the only copy of the text
 * that Insert uses, so it must stay in step with the bars.
 */
#include "dialogs/colors/rgb_color_dialog.h"

#include "text/html_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace surimaru {

namespace {

struct Channel {
    const char *captionLabel;
    const char *caption;
    const char *valueLabel;
};

// Index i stands for red, green and blue in that order, and updateColor builds its QColor from
// bars 0, 1 and 2 in the same order.
constexpr Channel kChannels[3] = {
    {"Label1", "Red:", "lblRed"},
    {"Label2", "Green:", "lblGreen"},
    {"Label3", "Blue:", "lblBlue"},
};

} // namespace

QString rgbColorText(int red, int green, int blue)
{
    // Each value must lie in 0 to 255, the range the bars are given.
    return colorToHtml(QColor(red, green, blue));
}

RgbColorDialog::RgbColorDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form35"), QStringLiteral("RGB値で色を取得"), Lifetime::Kept,
                TitleBar::WithoutCloseBox)
    , m_preview(new ColorSwatch(QStringLiteral("Picture1"), this))
    , m_colorText(makeTextBox(this, QStringLiteral("txtColor")))
{
    m_preview->setFixedSize(64, 64);
    m_preview->setColor(Qt::black);
    m_colorText->setVisible(false);

    auto *grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const Channel &channel = kChannels[i];
        auto *bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QStringLiteral("HScroll1(%1)").arg(i));
        // Reachable with Tab and moved with the keys (Qt's scroll bars take no focus).
        bar->setFocusPolicy(Qt::StrongFocus);
        // This matches QColor's channel range, so updateColor never builds an out-of-range color.
        bar->setRange(0, 255);
        bar->setSingleStep(1);
        // With a page step of 15, clicking the trough takes a channel from 0 to 255 in 17 steps.
        bar->setPageStep(15);
        bar->setMinimumWidth(180);
        m_bars[i] = bar;
        m_values[i] = makeLabel(this, QString::fromLatin1(channel.valueLabel), QStringLiteral("0"));
        m_values[i]->setMinimumWidth(28);
        grid->addWidget(makeLabel(this, QString::fromLatin1(channel.captionLabel), QString::fromLatin1(channel.caption)),
                        i, 0);
        grid->addWidget(bar, i, 1);
        grid->addWidget(m_values[i], i, 2);
        // valueChanged follows the thumb while it is dragged as well.
        connect(bar, &QScrollBar::valueChanged, this, &RgbColorDialog::updateColor);
    }

    QPushButton *insert = makeButton(this, QStringLiteral("Command1"), QStringLiteral("挿入"));
    QPushButton *close = makeButton(this, QStringLiteral("Command2"), QStringLiteral("閉じる"));
    connect(insert, &QPushButton::clicked, this, [this] { insertText(m_colorText->text()); });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(insert);
    buttons->addWidget(close);

    auto *top = new QHBoxLayout;
    top->addWidget(m_preview);
    top->addLayout(grid);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_colorText);
    layout->addLayout(buttons);

    // Sets the starting text from the black preview, since no bar has moved yet to call
    // updateColor.
    m_colorText->setText(colorToHtml(m_preview->color()));
}

void RgbColorDialog::updateColor()
{
    const QColor mixed(m_bars[0]->value(), m_bars[1]->value(), m_bars[2]->value());
    m_preview->setColor(mixed);
    m_colorText->setText(rgbColorText(mixed.red(), mixed.green(), mixed.blue()));
    for (int i = 0; i < 3; ++i)
        m_values[i]->setText(QString::number(m_bars[i]->value()));
}

} // namespace surimaru
