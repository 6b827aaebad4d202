#pragma once

#include "text/html_tokenizer.h"

#include <algorithm>

namespace surimaru {

// Collects the spans of one line in order. A span of the same kind that
// touches or covers the last one makes it grow instead, so an open construct
// can be marked again up to the line's end. Without a list it only forgets
// (when the tokenizer is asked for the end state alone).
class HtmlSpanMarker {
public:
    explicit HtmlSpanMarker(QList<HtmlSpan> *spans) : m_spans(spans) {}

    // Small enough to be inlined: asked for the end state alone, the
    // tokenizer's many calls then cost nothing.
    void mark(int start, int end, HtmlKind kind)
    {
        if (m_spans && end > start)
            add(start, end, kind);
    }

private:
    void add(int start, int end, HtmlKind kind)
    {
        if (!m_spans->isEmpty()) {
            HtmlSpan &last = m_spans->last();
            if (last.kind == kind && start >= last.start && start <= last.start + last.length) {
                last.length = std::max(last.length, end - last.start);
                return;
            }
        }
        m_spans->append({start, end - start, kind});
    }

    QList<HtmlSpan> *m_spans;
};

} // namespace surimaru
