#include "text/html_tokenizer.h"

#include "text/code_tokenizer.h"

#include <array>

// A hand-written state machine: the only HTML highlighter Qt offers for
// Qt 6 on Debian 12 would be KSyntaxHighlighting, which is not packaged
// there, and QXmlStreamReader reads XML, not HTML as browsers do.

namespace surimaru {

namespace {

enum class Mode : int {
    Data,               // page text
    BeforeAttribute,    // inside a tag, after its name or an attribute
    AfterAttributeName, // an "=" may follow
    BeforeValue,        // after "="
    DoubleQuotedValue,
    SingleQuotedValue,
    Comment,
    BogusComment,       // "<?" or "<!" not followed by "--" or DOCTYPE, up to ">"
    Doctype,
    RawText,            // the body of one of the raw elements below
};

// Elements whose body is not read as markup. While in a start tag, the
// element the tag opens; while in RawText, the element whose body it is.
enum class RawElement : int { None, Script, Style, Title, Textarea };

struct State {
    Mode mode = Mode::Data;
    RawElement element = RawElement::None;
    CodeState code = CodeState::Plain;
};

HtmlState pack(State state)
{
    return int(state.mode) | int(state.element) << 4 | int(state.code) << 7;
}

State unpack(HtmlState packed)
{
    if (packed < 0 || packed >= kHtmlStateLimit)
        return {};
    return {Mode(packed & 0xF), RawElement((packed >> 4) & 0x7), CodeState((packed >> 7) & 0x7)};
}

constexpr std::array<QStringView, 5> kRawElementNames = {
    u"", u"script", u"style", u"title", u"textarea",
};

bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The white space of the HTML tokenizer; U+3000 and other Unicode spaces
// are not among them.
bool isHtmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

RawElement rawElementNamed(QStringView name)
{
    // Most tags are none of these; their length alone tells, without a
    // comparison that ignores case.
    if (name.size() != 5 && name.size() != 6 && name.size() != 8)
        return RawElement::None;
    for (int i = 1; i < int(kRawElementNames.size()); ++i)
        if (name.size() == kRawElementNames[i].size() && name.compare(kRawElementNames[i], Qt::CaseInsensitive) == 0)
            return RawElement(i);
    return RawElement::None;
}

class LineTokenizer {
public:
    LineTokenizer(QStringView line, State state, QList<HtmlSpan> *spans)
        : m_line(line), m_size(int(line.size())), m_state(state), m_marker(spans)
    {
    }

    State run()
    {
        while (m_pos < m_size) {
            switch (m_state.mode) {
            case Mode::Data: data(); break;
            case Mode::BeforeAttribute: beforeAttribute(); break;
            case Mode::AfterAttributeName: afterAttributeName(); break;
            case Mode::BeforeValue: beforeValue(); break;
            case Mode::DoubleQuotedValue: quotedValue(u'"'); break;
            case Mode::SingleQuotedValue: quotedValue(u'\''); break;
            case Mode::Comment: comment(); break;
            case Mode::BogusComment: untilGreaterThan(HtmlKind::Comment); break;
            case Mode::Doctype: untilGreaterThan(HtmlKind::Doctype); break;
            case Mode::RawText: rawText(); break;
            }
        }
        markOpenSpanToLineEnd();
        return m_state;
    }

private:
    // A comment, doctype or quoted value that goes on in the next line is
    // coloured to this line's end, even when it opened at the very end.
    void markOpenSpanToLineEnd()
    {
        switch (m_state.mode) {
        case Mode::Comment:
        case Mode::BogusComment: mark(m_openStart, m_size, HtmlKind::Comment); break;
        case Mode::Doctype: mark(m_openStart, m_size, HtmlKind::Doctype); break;
        case Mode::DoubleQuotedValue:
        case Mode::SingleQuotedValue: mark(m_openStart, m_size, HtmlKind::AttributeValue); break;
        default: break;
        }
    }

    char16_t at(int i) const { return i < m_size ? m_line[i].unicode() : u'\0'; }

    void mark(int start, int end, HtmlKind kind) { m_marker.mark(start, end, kind); }

    bool startsWith(int i, QStringView word) const
    {
        return m_line.sliced(i).startsWith(word, Qt::CaseInsensitive);
    }

    // Enters a mode whose span began at `start` (a quote, "<!--"...).
    void open(Mode mode, int start, int contentFrom)
    {
        m_state.mode = mode;
        m_openStart = start;
        m_pos = contentFrom;
    }

    void data()
    {
        int i = m_pos;
        while (i < m_size && at(i) != u'<' && at(i) != u'&')
            ++i;
        m_pos = i;
        if (i == m_size)
            return;
        if (at(i) == u'&')
            reference(i);
        else
            markupOpen(i);
    }

    // A character reference at `i` ("&"), or the "&" alone as text.
    void reference(int i)
    {
        int j = i + 1;
        if (at(j) == u'#') {
            ++j;
            const bool hex = at(j) == u'x' || at(j) == u'X';
            if (hex)
                ++j;
            const int digits = j;
            while (hex ? isHexDigit(at(j)) : isAsciiDigit(at(j)))
                ++j;
            if (j == digits)
                j = -1;
        } else if (isAsciiAlpha(at(j))) {
            while (isAsciiAlpha(at(j)) || isAsciiDigit(at(j)))
                ++j;
        } else {
            j = -1;
        }
        if (j > 0 && at(j) == u';') {
            mark(i, j + 1, HtmlKind::CharacterReference);
            m_pos = j + 1;
        } else {
            m_pos = i + 1;
        }
    }

    // What a "<" at `i` opens in page text.
    void markupOpen(int i)
    {
        const char16_t next = at(i + 1);
        if (isAsciiAlpha(next)) {
            tagName(i, i + 1, false);
        } else if (next == u'/') {
            if (isAsciiAlpha(at(i + 2))) {
                tagName(i, i + 2, true);
            } else if (at(i + 2) == u'>') {
                mark(i, i + 3, HtmlKind::Tag); // "</>": browsers drop it
                m_pos = i + 3;
            } else {
                open(Mode::BogusComment, i, i + 2);
            }
        } else if (next == u'!') {
            if (startsWith(i + 2, u"--"))
                commentOpen(i);
            else if (startsWith(i + 2, u"doctype"))
                open(Mode::Doctype, i, i + 9);
            else
                open(Mode::BogusComment, i, i + 2);
        } else if (next == u'?') {
            open(Mode::BogusComment, i, i + 1);
        } else {
            m_pos = i + 1; // "<" followed by a space, a digit, full-width text...: text
        }
    }

    void commentOpen(int i)
    {
        // "<!-->" and "<!--->" are whole (empty) comments to a browser.
        for (int end : {i + 5, i + 6}) {
            if (at(end - 1) == u'>' && (end == i + 5 || at(i + 4) == u'-')) {
                mark(i, end, HtmlKind::Comment);
                m_pos = end;
                return;
            }
        }
        open(Mode::Comment, i, i + 4);
    }

    void tagName(int lessThan, int nameStart, bool endTag)
    {
        int j = nameStart;
        while (j < m_size && !isHtmlSpace(at(j)) && at(j) != u'/' && at(j) != u'>')
            ++j;
        mark(lessThan, j, HtmlKind::Tag);
        m_state.element = endTag ? RawElement::None : rawElementNamed(m_line.sliced(nameStart, j - nameStart));
        m_state.mode = Mode::BeforeAttribute;
        m_pos = j;
    }

    void skipSpaces()
    {
        while (m_pos < m_size && isHtmlSpace(at(m_pos)))
            ++m_pos;
    }

    // "/" or ">" inside a tag; returns false for anything else.
    bool tagPunctuation()
    {
        if (at(m_pos) == u'/') {
            mark(m_pos, m_pos + 1, HtmlKind::Tag);
            ++m_pos;
            m_state.mode = Mode::BeforeAttribute;
            return true;
        }
        if (at(m_pos) == u'>') {
            mark(m_pos, m_pos + 1, HtmlKind::Tag);
            ++m_pos;
            // A start tag of a raw element opens its body, even written "<script/>".
            m_state.mode = m_state.element == RawElement::None ? Mode::Data : Mode::RawText;
            m_state.code = CodeState::Plain;
            return true;
        }
        return false;
    }

    void beforeAttribute()
    {
        skipSpaces();
        if (m_pos == m_size || tagPunctuation())
            return;
        int j = m_pos + 1; // a leading "=" belongs to the name
        while (j < m_size && !isHtmlSpace(at(j)) && at(j) != u'/' && at(j) != u'>' && at(j) != u'=')
            ++j;
        mark(m_pos, j, HtmlKind::AttributeName);
        m_pos = j;
        m_state.mode = Mode::AfterAttributeName;
    }

    void afterAttributeName()
    {
        skipSpaces();
        if (m_pos == m_size || tagPunctuation())
            return;
        if (at(m_pos) == u'=') {
            ++m_pos;
            m_state.mode = Mode::BeforeValue;
        } else {
            m_state.mode = Mode::BeforeAttribute; // the next attribute
        }
    }

    void beforeValue()
    {
        skipSpaces();
        if (m_pos == m_size)
            return;
        const char16_t c = at(m_pos);
        if (c == u'"') {
            open(Mode::DoubleQuotedValue, m_pos, m_pos + 1);
        } else if (c == u'\'') {
            open(Mode::SingleQuotedValue, m_pos, m_pos + 1);
        } else if (c == u'>') {
            tagPunctuation();
        } else {
            int j = m_pos;
            while (j < m_size && !isHtmlSpace(at(j)) && at(j) != u'>')
                ++j;
            mark(m_pos, j, HtmlKind::AttributeValue);
            m_pos = j;
            m_state.mode = Mode::BeforeAttribute;
        }
    }

    void quotedValue(char16_t quote)
    {
        const qsizetype close = m_line.indexOf(QChar(quote), m_pos);
        if (close < 0) {
            mark(m_openStart, m_size, HtmlKind::AttributeValue);
            m_pos = m_size;
            return;
        }
        mark(m_openStart, int(close) + 1, HtmlKind::AttributeValue);
        m_pos = int(close) + 1;
        m_state.mode = Mode::BeforeAttribute;
    }

    void comment()
    {
        // "-->" ends a comment, and so does "--!>".
        qsizetype end = -1;
        for (qsizetype dashes = m_line.indexOf(u"--", m_pos); dashes >= 0; dashes = m_line.indexOf(u"--", dashes + 1)) {
            if (at(int(dashes) + 2) == u'>') {
                end = dashes + 3;
                break;
            }
            if (at(int(dashes) + 2) == u'!' && at(int(dashes) + 3) == u'>') {
                end = dashes + 4;
                break;
            }
        }
        finishOpenSpan(end, HtmlKind::Comment, Mode::Data);
    }

    void untilGreaterThan(HtmlKind kind)
    {
        const qsizetype close = m_line.indexOf(u'>', m_pos);
        finishOpenSpan(close < 0 ? -1 : close + 1, kind, Mode::Data);
    }

    // Marks the open span up to `end` and enters `next`, or up to the end of
    // the line when `end` is -1 (the span goes on in the next line).
    void finishOpenSpan(qsizetype end, HtmlKind kind, Mode next)
    {
        mark(m_openStart, end < 0 ? m_size : int(end), kind);
        m_pos = end < 0 ? m_size : int(end);
        if (end >= 0)
            m_state.mode = next;
    }

    // Where "</name" ends the body of the current raw element, or the line's end.
    int rawTextEnd() const
    {
        const QStringView name = kRawElementNames[int(m_state.element)];
        for (qsizetype i = m_line.indexOf(u"</", m_pos); i >= 0; i = m_line.indexOf(u"</", i + 1)) {
            const int after = int(i) + 2 + int(name.size());
            if (startsWith(int(i) + 2, name)
                && (after == m_size || isHtmlSpace(at(after)) || at(after) == u'/' || at(after) == u'>'))
                return int(i);
        }
        return m_size;
    }

    void rawText()
    {
        const int end = rawTextEnd();
        switch (m_state.element) {
        case RawElement::Script:
            m_state.code = scanCode(m_line, m_pos, end, m_state.code, CodeLanguage::JavaScript, m_marker);
            m_pos = end;
            break;
        case RawElement::Style:
            m_state.code = scanCode(m_line, m_pos, end, m_state.code, CodeLanguage::Css, m_marker);
            m_pos = end;
            break;
        default: referencesOnly(end); break;
        }
        if (end == m_size)
            return;
        const int nameEnd = end + 2 + int(kRawElementNames[int(m_state.element)].size());
        mark(end, nameEnd, HtmlKind::Tag);
        m_pos = nameEnd;
        m_state = {Mode::BeforeAttribute, RawElement::None, CodeState::Plain};
    }

    // The text of <title> and <textarea>: character references only.
    void referencesOnly(int end)
    {
        while (m_pos < end) {
            const qsizetype amp = m_line.sliced(0, end).indexOf(u'&', m_pos);
            if (amp < 0) {
                m_pos = end;
                return;
            }
            reference(int(amp));
        }
    }

    QStringView m_line;
    int m_size;
    int m_pos = 0;
    int m_openStart = 0; // where the span of the open construct began on this line
    State m_state;
    HtmlSpanMarker m_marker;
};

} // namespace

HtmlLine tokenizeHtmlLine(QStringView line, HtmlState start)
{
    HtmlLine result;
    result.endState = pack(LineTokenizer(line, unpack(start), &result.spans).run());
    return result;
}

HtmlState htmlLineEndState(QStringView line, HtmlState start)
{
    return pack(LineTokenizer(line, unpack(start), nullptr).run());
}

} // namespace surimaru
