#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// Qt's PDF writer gives every glyph of an embedded font the lowest code point
// that the font maps to it (its ToUnicode map), whatever character was drawn.
// CJK fonts draw a radical (U+2F2D ⼭) and its ideograph (U+5C71 山) with one
// glyph, so a printed 山 came back as ⼭ when the PDF was copied or searched.
// These functions put the printed characters back into the PDF's text layer.

namespace surimaru {

// The code points of a text.
QSet<char32_t> codePointsOf(const QString &text);

// A ToUnicode map (as Qt writes it) in which a radical stands instead for its
// ideograph where that ideograph was printed. Empty when no entry needed
// changing or the map could not be read.
QByteArray restoredToUnicodeMap(const QByteArray &toUnicode, const QSet<char32_t> &printed);

// The whole PDF with its ToUnicode maps so restored; empty when nothing
// needed changing or the file is not laid out as Qt writes it.
QByteArray restoredPdfTextLayer(const QByteArray &pdf, const QSet<char32_t> &printed);

// Restores the text layer of a PDF file in place, replacing the file whole.
// False when the file could not be read or written; the file is then as
// Qt wrote it.
bool restorePdfTextLayer(const QString &pdfPath, const QSet<char32_t> &printed);

} // namespace surimaru
