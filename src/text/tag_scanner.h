#pragma once

#include <QStringView>
#include <optional>

namespace surimaru {

// A start or end tag in HTML text, from its '<' to just after its '>'.
struct MarkupTag {
    enum class Kind { Start, End };
    Kind kind = Kind::Start;
    QStringView name;
    qsizetype start = 0;
    qsizetype end = 0;
    // Written as "<name ... />".
    bool selfClosing = false;
};

// Reads the start and end tags of HTML text in order, as a browser's
// tokenizer sees them: a '>' inside a quoted attribute value does not end a
// tag, and comments, the doctype, processing instructions and the bodies
// of script, style, textarea and title hold no tags.
//
// Hand-written because Qt has no HTML tokenizer and the one library that
// could (libxml2's HTML parser) builds a whole tree and cannot report where a
// tag ends in the text.
class TagScanner {
public:
    explicit TagScanner(QStringView text) : m_text(text) {}

    // The next tag, or none at the end of the text (a tag, comment or raw
    // text body left open at the end holds the rest of the text).
    std::optional<MarkupTag> next();

private:
    std::optional<MarkupTag> readTag(qsizetype start);
    bool skipRawTextBody();
    qsizetype attributesEnd(qsizetype from, bool &selfClosing) const;

    QStringView m_text;
    qsizetype m_position = 0;
    // The element whose raw text body follows the last start tag, if any.
    QStringView m_rawTextElement;
};

} // namespace surimaru
