#include "text/tag_matching.h"

#include "text/html_elements.h"
#include "text/tag_scanner.h"

#include <QLatin1StringView>
#include <initializer_list>
#include <vector>

namespace surimaru {

namespace {

using Kind = MarkupTag::Kind;
using Names = std::initializer_list<QLatin1StringView>;

bool isOneOf(QStringView name, Names names)
{
    for (const QLatin1StringView known : names)
        if (isElement(name, known))
            return true;
    return false;
}

// The tag holding the caret, found by reading the tags up to it.
std::optional<MarkupTag> tagAtCaret(QStringView html, qsizetype caret)
{
    TagScanner scanner(html);
    std::optional<MarkupTag> endingAtCaret;
    while (const std::optional<MarkupTag> tag = scanner.next()) {
        if (tag->start > caret)
            break;
        if (caret < tag->end)
            return tag;
        if (caret == tag->end)
            endingAtCaret = tag;
    }
    return endingAtCaret;
}

struct OpenElement {
    QStringView name;
    TagSpan span;
};

// The elements open at the current tag, innermost last, and the one start
// tag whose fate is wanted.
class OpenElements {
public:
    explicit OpenElements(qsizetype watchedStart) : m_watchedStart(watchedStart) {}

    void push(const MarkupTag &tag) { m_elements.push_back({tag.name, {tag.start, tag.end}}); }

    // Ends the elements from index `from` on; true when the watched element is
    // among them (it then ended without an end tag).
    bool endFrom(qsizetype from)
    {
        bool watchedEnded = false;
        for (qsizetype i = from; i < qsizetype(m_elements.size()); ++i)
            watchedEnded = watchedEnded || m_elements[i].span.start == m_watchedStart;
        m_elements.resize(from);
        return watchedEnded;
    }

    // The innermost open element named `name`, or -1.
    qsizetype innermost(QStringView name) const
    {
        for (qsizetype i = qsizetype(m_elements.size()) - 1; i >= 0; --i)
            if (m_elements[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // The outermost open element named in `names` found looking outward from
    // the innermost one before an element `stopsAt` accepts, or -1.
    template <typename Stop>
    qsizetype outermostBefore(Names names, Stop stopsAt) const
    {
        qsizetype found = -1;
        for (qsizetype i = qsizetype(m_elements.size()) - 1; i >= 0; --i) {
            if (isOneOf(m_elements[i].name, names))
                found = i;
            else if (stopsAt(m_elements[i].name))
                break;
        }
        return found;
    }

    const OpenElement &at(qsizetype i) const { return m_elements[i]; }
    bool innermostIs(QLatin1StringView name) const
    {
        return !m_elements.empty() && isElement(m_elements.back().name, name);
    }
    qsizetype size() const { return qsizetype(m_elements.size()); }

private:
    std::vector<OpenElement> m_elements;
    qsizetype m_watchedStart;
};

bool isSpecialButNotAddressDivOrP(QStringView name)
{
    return elementTraits(name).testFlag(ElementTrait::Special) && !isOneOf(name, {QLatin1StringView("address"),
                                                                                QLatin1StringView("div"),
                                                                                QLatin1StringView("p")});
}

bool isTableBoundary(QStringView name)
{
    return isOneOf(name, {QLatin1StringView("table"), QLatin1StringView("template"), QLatin1StringView("html")});
}

// Ends the elements a start tag named `name` closes without their end tags;
// true when the watched element is among them.
bool endImpliedElements(OpenElements &open, QStringView name)
{
    bool watchedEnded = false;
    auto endOutermost = [&](Names names, auto stopsAt) {
        const qsizetype found = open.outermostBefore(names, stopsAt);
        if (found >= 0)
            watchedEnded = open.endFrom(found) || watchedEnded;
    };
    const QLatin1StringView li("li"), dt("dt"), dd("dd"), p("p"), option("option"), optgroup("optgroup"),
        tr("tr"), td("td"), th("th"), thead("thead"), tbody("tbody"), tfoot("tfoot"), head("head");

    if (isElement(name, li))
        endOutermost({li}, isSpecialButNotAddressDivOrP);
    else if (isOneOf(name, {dt, dd}))
        endOutermost({dt, dd}, isSpecialButNotAddressDivOrP);
    else if (isOneOf(name, {td, th}))
        endOutermost({td, th}, [&](QStringView n) { return isElement(n, tr) || isTableBoundary(n); });
    else if (isElement(name, tr))
        endOutermost({tr, td, th}, [&](QStringView n) { return isOneOf(n, {thead, tbody, tfoot}) || isTableBoundary(n); });
    else if (isOneOf(name, {thead, tbody, tfoot}))
        endOutermost({thead, tbody, tfoot, tr, td, th}, isTableBoundary);
    else if (isElement(name, QLatin1StringView("body")))
        endOutermost({head}, [](QStringView) { return false; });
    if (isOneOf(name, {option, optgroup}) && open.innermostIs(option))
        watchedEnded = open.endFrom(open.size() - 1) || watchedEnded;
    if (isElement(name, optgroup) && open.innermostIs(optgroup))
        watchedEnded = open.endFrom(open.size() - 1) || watchedEnded;
    if (elementTraits(name).testFlag(ElementTrait::ClosesParagraph))
        endOutermost({p}, [](QStringView n) { return elementTraits(n).testFlag(ElementTrait::ParagraphScopeBoundary); });
    return watchedEnded;
}

bool hasNoContent(const MarkupTag &tag)
{
    return tag.selfClosing || elementTraits(tag.name).testFlag(ElementTrait::Void);
}

} // namespace

std::optional<TagPair> matchingTag(QStringView html, qsizetype caret)
{
    const std::optional<MarkupTag> caretTag = tagAtCaret(html, caret);
    if (!caretTag || (caretTag->kind == Kind::Start && hasNoContent(*caretTag)))
        return std::nullopt;
    const TagSpan caretSpan{caretTag->start, caretTag->end};

    // Build the open elements as a parser would, up to the point where the
    // caret's tag is paired or found to have no partner.
    OpenElements open(caretTag->kind == Kind::Start ? caretTag->start : -1);
    TagScanner scanner(html);
    while (const std::optional<MarkupTag> tag = scanner.next()) {
        const TagSpan span{tag->start, tag->end};
        if (tag->kind == Kind::Start) {
            if (endImpliedElements(open, tag->name))
                return std::nullopt;
            if (!hasNoContent(*tag))
                open.push(*tag);
            continue;
        }
        const qsizetype opened = open.innermost(tag->name);
        if (span == caretSpan)
            return opened < 0 ? std::nullopt : std::optional<TagPair>({caretSpan, open.at(opened).span});
        if (opened < 0)
            continue;
        if (open.at(opened).span == caretSpan)
            return TagPair{caretSpan, span};
        if (open.endFrom(opened))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace surimaru
