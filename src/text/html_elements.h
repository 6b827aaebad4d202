#pragma once

#include <QFlags>
#include <QStringView>

namespace surimaru {

// What an HTML parser knows about an element by its name alone, as far as
// pairing start and end tags needs it.
enum class ElementTrait {
    // Never has content or an end tag: <br>, <img>, <meta>...
    Void = 0x1,
    // Its body is text up to its own end tag, never markup: <script>, <style>...
    RawText = 0x2,
    // Its start tag ends an open <p>.
    ClosesParagraph = 0x4,
    // A structural element: the search for an open <li>, <dt> or <dd> to close
    // stops at it.
    Special = 0x8,
    // A <p> inside it is not ended from outside it.
    ParagraphScopeBoundary = 0x10,
};
Q_DECLARE_FLAGS(ElementTraits, ElementTrait)
Q_DECLARE_OPERATORS_FOR_FLAGS(ElementTraits)

// The traits of an element named `name` in any letter case; none for a name
// HTML does not know.
ElementTraits elementTraits(QStringView name);

// Whether `name` is `known` in any letter case; `known` is lower case.
bool isElement(QStringView name, QLatin1StringView known);

} // namespace surimaru
