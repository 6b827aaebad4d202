#include "text/tag_scanner.h"

#include "text/html_elements.h"

#include <utility>

namespace surimaru {

namespace {

// HTML's white space, and the paragraph separator that stands for a line
// break in an editor's text.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == QChar::ParagraphSeparator;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool endsName(QChar c)
{
    return isSpace(c) || c == u'/' || c == u'>';
}

} // namespace

std::optional<MarkupTag> TagScanner::next()
{
    if (!m_rawTextElement.isEmpty() && !skipRawTextBody())
        return std::nullopt;
    while (true) {
        const qsizetype open = m_text.indexOf(u'<', m_position);
        if (open < 0 || open + 1 >= m_text.size()) {
            m_position = m_text.size();
            return std::nullopt;
        }
        const QStringView rest = m_text.mid(open);
        qsizetype skipTo = -1;
        if (rest.startsWith(u"<!--")) {
            // "<!-->" and "<!--->" are whole comments too.
            const qsizetype close = m_text.indexOf(u"-->", open + 2);
            skipTo = close < 0 ? m_text.size() : close + 3;
        } else if (rest[1] == u'!' || rest[1] == u'?') {
            // The doctype, CDATA-like and processing-instruction markup: up to the next '>'.
            const qsizetype close = m_text.indexOf(u'>', open + 2);
            skipTo = close < 0 ? m_text.size() : close + 1;
        } else if (isAsciiLetter(rest[1]) || (rest[1] == u'/' && rest.size() > 2 && isAsciiLetter(rest[2]))) {
            return readTag(open);
        } else {
            // A '<' that starts no markup is text.
            skipTo = open + 1;
        }
        m_position = skipTo;
    }
}

std::optional<MarkupTag> TagScanner::readTag(qsizetype start)
{
    MarkupTag tag;
    tag.start = start;
    tag.kind = m_text[start + 1] == u'/' ? MarkupTag::Kind::End : MarkupTag::Kind::Start;
    const qsizetype nameStart = start + (tag.kind == MarkupTag::Kind::End ? 2 : 1);
    qsizetype nameEnd = nameStart;
    while (nameEnd < m_text.size() && !endsName(m_text[nameEnd]))
        ++nameEnd;
    tag.name = m_text.sliced(nameStart, nameEnd - nameStart);
    const qsizetype close = attributesEnd(nameEnd, tag.selfClosing);
    if (close < 0) {
        m_position = m_text.size();
        return std::nullopt;
    }
    tag.end = close + 1;
    m_position = tag.end;
    if (tag.kind == MarkupTag::Kind::Start && elementTraits(tag.name).testFlag(ElementTrait::RawText))
        m_rawTextElement = tag.name;
    return tag;
}

qsizetype TagScanner::attributesEnd(qsizetype from, bool &selfClosing) const
{
    // Attribute names and values up to the '>' that ends the tag; a quoted
    // value may hold '>' and '<'. The '/' of "<br/>" only counts right
    // before the '>' and outside a value.
    qsizetype i = from;
    selfClosing = false;
    while (i < m_text.size()) {
        const QChar c = m_text[i];
        if (c == u'>')
            return i;
        if (c == u'/') {
            selfClosing = true;
            ++i;
            continue;
        }
        selfClosing = false;
        if (c == u'"' || c == u'\'') {
            const qsizetype closingQuote = m_text.indexOf(c, i + 1);
            if (closingQuote < 0)
                return -1;
            i = closingQuote + 1;
        } else if (isSpace(c) || c == u'=') {
            ++i;
        } else {
            // A name or an unquoted value: it ends at a space or the '>';
            // a '/' inside an unquoted value is part of it.
            const bool unquotedValue = i > from && m_text[i - 1] == u'=';
            while (i < m_text.size() && !isSpace(m_text[i]) && m_text[i] != u'>'
                   && (unquotedValue || (m_text[i] != u'/' && m_text[i] != u'=')))
                ++i;
        }
    }
    return -1;
}

bool TagScanner::skipRawTextBody()
{
    // The body ends at "</name" followed by a space, '/' or '>'.
    const QStringView element = std::exchange(m_rawTextElement, QStringView());
    qsizetype from = m_position;
    while (true) {
        const qsizetype close = m_text.indexOf(u"</", from);
        if (close < 0) {
            m_position = m_text.size();
            return false;
        }
        const qsizetype afterName = close + 2 + element.size();
        if (afterName < m_text.size() && m_text.sliced(close + 2, element.size()).compare(element, Qt::CaseInsensitive) == 0
            && endsName(m_text[afterName])) {
            m_position = close;
            return true;
        }
        from = close + 2;
    }
}

} // namespace surimaru
