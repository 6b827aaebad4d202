/*
 * Colours the strings and comments in one line of script or style code and hands the open
 * construct on to the next line. scanCode builds a CodeScanner whose run loop dispatches on the
 * current state to plain, string or blockComment. Each handler advances m_pos and either opens a
 * state or returns to Plain, marking finished spans through the shared marker. run then marks
 * whatever is still open and decides the state the next line starts in.
 */
#include "text/code_tokenizer.h"

namespace surimaru {

namespace {

class CodeScanner {
public:
    // m_openStart starts at from, so a string or comment carried over from the line before is
    // coloured from the start of the scan.
    CodeScanner(QStringView line, int from, int end, CodeState state, CodeLanguage language, HtmlSpanMarker &marker)
        : m_line(line), m_pos(from), m_end(end), m_openStart(from), m_state(state),
          m_javascript(language == CodeLanguage::JavaScript), m_marker(marker)
    {
    }

    CodeState run()
    {
        // Only the two quoted strings set this; a template string goes on into the next line
        // anyway.
        bool continued = false;
        while (m_pos < m_end) {
            switch (m_state) {
            case CodeState::Plain: plain(); break;
            case CodeState::DoubleString: continued = string(u'"'); break;
            case CodeState::SingleString: continued = string(u'\''); break;
            case CodeState::TemplateString: string(u'`'); break;
            case CodeState::BlockComment: blockComment(); break;
            }
        }
        // What is still open is coloured to the end, even if it opened there.
        if (m_state == CodeState::BlockComment)
            m_marker.mark(m_openStart, m_end, HtmlKind::CodeComment);
        else if (m_state != CodeState::Plain)
            m_marker.mark(m_openStart, m_end, HtmlKind::CodeString);
        const bool lineString = m_state == CodeState::DoubleString || m_state == CodeState::SingleString;
        // A quoted string goes on to the next line only if a backslash ended it at the real end of
        // the line. When an end tag cuts the scan short (end below the line size), the string ends
        // here as well.
        if (lineString && !(continued && m_end == int(m_line.size())))
            m_state = CodeState::Plain;
        return m_state;
    }

private:
    char16_t at(int i) const { return i < m_end ? m_line[i].unicode() : u'\0'; }

    void open(CodeState state, int start, int contentFrom)
    {
        m_state = state;
        m_openStart = start;
        m_pos = contentFrom;
    }

    void plain()
    {
        for (int i = m_pos; i < m_end; ++i) {
            const char16_t c = at(i);
            if (c == u'"') {
                open(CodeState::DoubleString, i, i + 1);
                return;
            }
            if (c == u'\'') {
                open(CodeState::SingleString, i, i + 1);
                return;
            }
            if (m_javascript && c == u'`') {
                open(CodeState::TemplateString, i, i + 1);
                return;
            }
            if (c == u'/' && at(i + 1) == u'*') {
                open(CodeState::BlockComment, i, i + 2);
                return;
            }
            if (m_javascript && c == u'/' && at(i + 1) == u'/') {
                m_marker.mark(i, m_end, HtmlKind::CodeComment);
                m_pos = m_end;
                return;
            }
        }
        m_pos = m_end;
    }

    void blockComment()
    {
        const qsizetype close = m_line.sliced(0, m_end).indexOf(u"*/", m_pos);
        m_pos = close < 0 ? m_end : int(close) + 2;
        m_marker.mark(m_openStart, m_pos, HtmlKind::CodeComment);
        if (close >= 0)
            m_state = CodeState::Plain;
    }

    // Returns whether the line ended in the string's escaping backslash.
    bool string(char16_t quote)
    {
        for (int i = m_pos; i < m_end; ++i) {
            const char16_t c = at(i);
            if (c == u'\\') {
                if (i + 1 >= m_end) {
                    m_pos = m_end;
                    return true;
                }
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == quote) {
                m_marker.mark(m_openStart, i + 1, HtmlKind::CodeString);
                m_pos = i + 1;
                m_state = CodeState::Plain;
                return false;
            }
        }
        m_pos = m_end;
        return false;
    }

    QStringView m_line;
    int m_pos;
    int m_end;
    int m_openStart; // where the open string or comment began on this line
    CodeState m_state;
    bool m_javascript;
    HtmlSpanMarker &m_marker;
};

} // namespace

CodeState scanCode(QStringView line, int from, int end, CodeState state, CodeLanguage language, HtmlSpanMarker &marker)
{
    return CodeScanner(line, from, end, state, language, marker).run();
}

} // namespace surimaru
