#pragma once

#include <QList>
#include <QStringView>

namespace surimaru {

// What a stretch of an HTML line is, for colouring. Text that is none of
// these (page text, and the plain code inside <script> and <style>) gets no
// span at all.
enum class HtmlKind : quint8 {
    Tag,                // an element's name with its "<", "</", "/" and ">"
    AttributeName,
    AttributeValue,     // quotes included
    Comment,            // "<!-- ... -->", and what browsers read as comments: "<? ... >", "<!x ... >"
    CharacterReference, // "&amp;", "&#12354;", "&#x3042;"
    Doctype,
    CodeString,         // a string inside <script> or <style>, quotes included
    CodeComment,        // a comment inside <script> or <style>
};

struct HtmlSpan {
    int start = 0;
    int length = 0;
    HtmlKind kind = HtmlKind::Tag;
    friend bool operator==(const HtmlSpan &, const HtmlSpan &) = default;
};

// Where the tokenizer stands between two lines: inside a comment, a tag, a
// quoted attribute value, a script or style body and what is open there.
// A small non-negative number, so that it fits a QTextBlock's user state.
using HtmlState = int;
inline constexpr HtmlState kHtmlDocumentStart = 0;
// Every state is below this.
inline constexpr HtmlState kHtmlStateLimit = 1 << 12;

struct HtmlLine {
    QList<HtmlSpan> spans; // in order, never overlapping, never empty
    HtmlState endState = kHtmlDocumentStart;
};

// Splits one line (without its line break) that begins in `start` into the
// spans to colour, and tells the state the next line begins in. Lines are
// read as browsers read them: a tag opens only with "<" and an ASCII letter,
// "</script>" ends a script wherever it stands (even inside a JavaScript
// string or comment: the HTML parser knows nothing of JavaScript), and
// <title> and <textarea> hold text and character references, not tags.
// Spans are measured in UTF-16 code units of `line`; they begin and end only
// at ASCII characters, so they never split a surrogate pair.
HtmlLine tokenizeHtmlLine(QStringView line, HtmlState start);

// The end state alone, as tokenizeHtmlLine would give it, without the spans.
HtmlState htmlLineEndState(QStringView line, HtmlState start);

} // namespace surimaru
