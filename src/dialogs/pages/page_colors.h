#pragma once

#include "dialogs/pages/page_texts.h"

#include <QFrame>
#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace surimaru {

class FixedDialog;
struct ColorDialogState;

// The sample of the page colors: a box in the window background color with
// the four captions "基本テキスト", "リンク", "アクティブ" and "一度見た" side by
// side, in the text, link, active link and visited link colors. Transparent
// captions show the box through them; opaque ones paint the box's background
// color behind their text.
class PageColorSample : public QFrame {
    Q_OBJECT
public:
    enum class Captions { Transparent, Opaque };

    PageColorSample(const QString &objectName, const std::array<QString, 4> &captionNames,
                    const QColor &textCaptionColor, Captions captions, QWidget *parent);

    void setBackground(const QColor &color);
    // Caption 0 to 3: text, link, active link, visited link.
    void setCaptionColor(int caption, const QColor &color);

private:
    std::array<QLabel *, 4> m_labels;
};

// The five color rows of a page dialog, in the order background, text, link,
// active link, visited link; each a label, a swatch Picture1(n), a text box
// and a color button. The boxes start with the default page colors, the
// swatches with the colors those stand for. A color button asks the color
// dialog for a color and writes it, as "#RRGGBB", into its row's box and
// swatch and into the sample: the background row paints the sample's
// background, the others its captions in turn. Typing repaints nothing.
class PageColorRows {
public:
    struct Captions {
        std::array<QString, 5> labels;
        QString button;
    };

    // The text boxes are named Text<firstTextBox> onwards, the buttons
    // Command1 to Command5.
    PageColorRows(FixedDialog *dialog, const Captions &captions, int firstTextBox, PageColorSample *sample,
                  ColorDialogState &colorDialog);

    QGridLayout *layout() const { return m_layout; }
    PageColors colors() const;

private:
    QGridLayout *m_layout;
    std::array<QLineEdit *, 5> m_boxes;
};

} // namespace surimaru
