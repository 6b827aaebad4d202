#pragma once

#include "text/html_tokenizer.h"

#include <QColor>
#include <QPalette>
#include <array>

namespace surimaru {

// The colour of each kind of HTML span, taken from a palette: the element
// colour from its link colour, the comment colour between its text and its
// base, the others from fixed hues. Every colour is moved away from the base
// until it stands out from it at least as plain text must on a web page
// (contrast 4.5:1; comments 3:1, they may recede), so a dark desktop theme
// stays as readable as a light one.
class HighlightColors {
public:
    explicit HighlightColors(const QPalette &palette);
    QColor color(HtmlKind kind) const { return m_colors[std::size_t(kind)]; }

private:
    std::array<QColor, 8> m_colors;
};

// The contrast ratio of two colours (1 to 21), as web accessibility rules measure it.
double contrastRatio(const QColor &a, const QColor &b);

} // namespace surimaru
