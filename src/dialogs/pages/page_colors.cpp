/*
 * Builds the color part shared by the BODY and page skeleton dialogs. PageColorSample is a framed
 * strip whose background and four captions preview the chosen colors. PageColorRows lays out five
 * rows of label, swatch, text box and button in a grid. A row's button asks for a color and writes
 * it into its box, its swatch and the sample, so the sample must exist before the rows are built.
 * The dialog reads the result back as the box texts through colors().
 */
#include "dialogs/pages/page_colors.h"

#include "workspace/pick_color.h"
#include "workspace/fixed_dialog.h"
#include "workspace/workspace.h"
#include "text/html_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace surimaru {

namespace {

const std::array<QString, 4> kSampleCaptions = {
    QStringLiteral("基本テキスト"),
    QStringLiteral("リンク"),
    QStringLiteral("アクティブ"),
    QStringLiteral("一度見た"),
};

// The colors the swatches start in, standing for the default color names.
// "pink" is shown as magenta.
const std::array<QColor, 5> kStartColors = {
    QColor(255, 255, 255), QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 255), QColor(255, 0, 0),
};

// Copies the whole palette and changes one role, so the widget's other colors stay as they were.
void paintRole(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette painted = widget->palette();
    painted.setColor(role, color);
    widget->setPalette(painted);
}

} // namespace

PageColorSample::PageColorSample(const QString &objectName, const std::array<QString, 4> &captionNames,
                                 const QColor &textCaptionColor, Captions captions, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Caption 0 takes the caller's color instead of the text row's black start swatch; the link
    // captions take entries 2 to 4 of kStartColors.
    const std::array<QColor, 4> captionColors = {textCaptionColor, kStartColors[2], kStartColors[3],
                                                 kStartColors[4]};
    auto *row = new QHBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = makeLabel(this, captionNames[i], kSampleCaptions[i]);
        m_labels[i]->setAutoFillBackground(captions == Captions::Opaque);
        setCaptionColor(i, captionColors[i]);
        row->addWidget(m_labels[i]);
    }
    row->addStretch();
    // The box starts in the current window color, not the white of the background swatch.
    setBackground(palette().color(QPalette::Window));
}

void PageColorSample::setBackground(const QColor &color)
{
    // The captions take the background from the box: opaque ones paint it
    // behind their text, transparent ones let the box show through.
    paintRole(this, QPalette::Window, color);
}

void PageColorSample::setCaptionColor(int caption, const QColor &color)
{
    paintRole(m_labels[caption], QPalette::WindowText, color);
}

PageColorRows::PageColorRows(FixedDialog *dialog, const Captions &captions, int firstTextBox,
                             PageColorSample *sample, ColorDialogState &colorDialog)
    : m_layout(new QGridLayout)
{
    const PageColors defaults;
    const std::array<QString, 5> defaultTexts = {defaults.background, defaults.text, defaults.link,
                                                 defaults.activeLink, defaults.visitedLink};
    for (int row = 0; row < 5; ++row) {
        auto *swatch = new ColorSwatch(QStringLiteral("Picture1(%1)").arg(row), dialog);
        swatch->setColor(kStartColors[row]);
        QLineEdit *box = makeTextBox(dialog, QStringLiteral("Text%1").arg(firstTextBox + row), defaultTexts[row]);
        QPushButton *button = makeButton(dialog, QStringLiteral("Command%1").arg(row + 1), captions.button);
        auto *label = new QLabel(captions.labels[row], dialog);
        label->setBuddy(box);
        m_boxes[row] = box;

        // The lambda copies row, box, swatch, sample and dialog, but holds colorDialog by
        // reference, which must therefore outlive the dialog.
        QObject::connect(button, &QPushButton::clicked, dialog, [=, &colorDialog] {
            const std::optional<QColor> chosen = pickColor(dialog->workspace().dialogs(), dialog, colorDialog);
            // A cancelled pick leaves the box, the swatch and the sample unchanged.
            if (!chosen)
                return;
            box->setText(colorToHtml(*chosen));
            swatch->setColor(*chosen);
            // Row 0 is the background; rows 1 to 4 map to captions 0 to 3, so row 3, the active
            // link, paints caption 2.
            if (row == 0)
                sample->setBackground(*chosen);
            else
                sample->setCaptionColor(row - 1, *chosen);
        });

        m_layout->addWidget(label, row, 0);
        m_layout->addWidget(swatch, row, 1);
        m_layout->addWidget(box, row, 2);
        m_layout->addWidget(button, row, 3);
    }
}

PageColors PageColorRows::colors() const
{
    // The texts are returned as they stand, whether typed or picked, in the field order of
    // PageColors.
    return {m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text(), m_boxes[3]->text(), m_boxes[4]->text()};
}

} // namespace surimaru
