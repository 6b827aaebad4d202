/*
 * Tells which parsing traits an HTML element name has by looking it up, ignoring case, in a fixed
 * table of known elements. elementTraits binary-searches the sorted table and returns empty traits
 * for an unknown name. isElement compares one name with one known name using the same
 * case-insensitive comparison.
 */
#include "text/html_elements.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>

namespace surimaru {

namespace {

using enum ElementTrait;

// One table row: a lowercase element name and the traits the look-up returns for it.
struct Element {
    QLatin1StringView name;
    ElementTraits traits;
};

// The shared set for block elements; rows add Void or ParagraphScopeBoundary to it where needed.
constexpr ElementTraits kBlock = ElementTraits(ClosesParagraph) | Special;

// Sorted by name, so that a look-up is a binary search: this runs for every
// tag near the caret at each caret move. Names as HTML's parsing rules list
// them; old elements are kept because old pages still use them.
const std::array kElements{
    Element{QLatin1StringView("address"), kBlock},
    Element{QLatin1StringView("applet"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("area"), Void | Special},
    Element{QLatin1StringView("article"), kBlock},
    Element{QLatin1StringView("aside"), kBlock},
    Element{QLatin1StringView("base"), Void | Special},
    Element{QLatin1StringView("basefont"), Void | Special},
    Element{QLatin1StringView("bgsound"), Void | Special},
    Element{QLatin1StringView("blockquote"), kBlock},
    Element{QLatin1StringView("body"), Special},
    Element{QLatin1StringView("br"), Void | Special},
    Element{QLatin1StringView("button"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("caption"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("center"), kBlock},
    Element{QLatin1StringView("col"), Void | Special},
    Element{QLatin1StringView("colgroup"), Special},
    Element{QLatin1StringView("dd"), kBlock},
    Element{QLatin1StringView("details"), kBlock},
    Element{QLatin1StringView("dialog"), ClosesParagraph},
    Element{QLatin1StringView("dir"), kBlock},
    Element{QLatin1StringView("div"), kBlock},
    Element{QLatin1StringView("dl"), kBlock},
    Element{QLatin1StringView("dt"), kBlock},
    Element{QLatin1StringView("embed"), Void | Special},
    Element{QLatin1StringView("fieldset"), kBlock},
    Element{QLatin1StringView("figcaption"), kBlock},
    Element{QLatin1StringView("figure"), kBlock},
    Element{QLatin1StringView("footer"), kBlock},
    Element{QLatin1StringView("form"), kBlock},
    Element{QLatin1StringView("frame"), Void | Special},
    Element{QLatin1StringView("frameset"), Special},
    Element{QLatin1StringView("h1"), kBlock},
    Element{QLatin1StringView("h2"), kBlock},
    Element{QLatin1StringView("h3"), kBlock},
    Element{QLatin1StringView("h4"), kBlock},
    Element{QLatin1StringView("h5"), kBlock},
    Element{QLatin1StringView("h6"), kBlock},
    Element{QLatin1StringView("head"), Special},
    Element{QLatin1StringView("header"), kBlock},
    Element{QLatin1StringView("hgroup"), kBlock},
    Element{QLatin1StringView("hr"), Void | kBlock},
    Element{QLatin1StringView("html"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("iframe"), Special},
    Element{QLatin1StringView("img"), Void | Special},
    Element{QLatin1StringView("input"), Void | Special},
    Element{QLatin1StringView("keygen"), Void | Special},
    Element{QLatin1StringView("li"), kBlock},
    Element{QLatin1StringView("link"), Void | Special},
    Element{QLatin1StringView("listing"), kBlock},
    Element{QLatin1StringView("main"), kBlock},
    Element{QLatin1StringView("marquee"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("menu"), kBlock},
    Element{QLatin1StringView("meta"), Void | Special},
    Element{QLatin1StringView("nav"), kBlock},
    Element{QLatin1StringView("noembed"), Special},
    Element{QLatin1StringView("noframes"), Special},
    Element{QLatin1StringView("noscript"), Special},
    Element{QLatin1StringView("object"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("ol"), kBlock},
    Element{QLatin1StringView("p"), kBlock},
    Element{QLatin1StringView("param"), Void | Special},
    Element{QLatin1StringView("plaintext"), kBlock},
    Element{QLatin1StringView("pre"), kBlock},
    Element{QLatin1StringView("script"), RawText | Special},
    Element{QLatin1StringView("section"), kBlock},
    Element{QLatin1StringView("select"), Special},
    Element{QLatin1StringView("source"), Void | Special},
    Element{QLatin1StringView("style"), RawText | Special},
    Element{QLatin1StringView("summary"), kBlock},
    Element{QLatin1StringView("table"), kBlock | ParagraphScopeBoundary},
    Element{QLatin1StringView("tbody"), Special},
    Element{QLatin1StringView("td"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("template"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("textarea"), RawText | Special},
    Element{QLatin1StringView("tfoot"), Special},
    Element{QLatin1StringView("th"), Special | ParagraphScopeBoundary},
    Element{QLatin1StringView("thead"), Special},
    Element{QLatin1StringView("title"), RawText | Special},
    Element{QLatin1StringView("tr"), Special},
    Element{QLatin1StringView("track"), Void | Special},
    Element{QLatin1StringView("ul"), kBlock},
    Element{QLatin1StringView("wbr"), Void | Special},
    Element{QLatin1StringView("xmp"), RawText | kBlock},
};

// Case is ignored, so "DIV" and "div" compare equal. The table's order must agree with this
// comparison; for its lowercase ASCII names that is plain alphabetical order, which puts "h1" to
// "h6" before "head".
int compareNames(QStringView name, QLatin1StringView known)
{
    return name.compare(known, Qt::CaseInsensitive);
}

} // namespace

// With 83 rows the search takes at most seven comparisons, plus one to confirm the match.
ElementTraits elementTraits(QStringView name)
{
    // lower_bound asks whether a row sorts before the wanted name, which holds when the name
    // compares greater than the row's. It finds the first row not before the name, such as "hr"
    // for "HR". A row out of its sorted place could be passed over by the search.
    const auto found = std::lower_bound(kElements.begin(), kElements.end(), name,
                                        [](const Element &element, QStringView wanted) {
                                            return compareNames(wanted, element.name) > 0;
                                        });
    // The row found may only follow the name, as "hgroup" does for "hf", or the name may sort
    // after every row, as "zzz" does; both cases give empty traits.
    if (found == kElements.end() || compareNames(name, found->name) != 0)
        return {};
    return found->traits;
}

bool isElement(QStringView name, QLatin1StringView known)
{
    // Needs no table row, so any two names can be compared, with the same case rule as the
    // look-up.
    return compareNames(name, known) == 0;
}

} // namespace surimaru
