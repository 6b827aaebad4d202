#pragma once

#include <QString>
#include <optional>

namespace surimaru {

// The fields of the heading dialog Form10.
struct HeadingFields {
    QString level;   // "1" to "6", or empty when none was chosen
    QString align;
    QString text;
};

// The fields of the horizontal-rule dialog Form17.
struct RuleFields {
    QString size;
    QString color;
    QString align;
};

// The fields of the marquee dialog Form8. Width and height are percentages
// without the "%" sign.
struct MarqueeFields {
    QString behavior;
    QString direction;   // "left", "right", or empty when neither is chosen
    QString align;
    bool transparent = false;
    QString background;
    QString width;
    QString height;
    bool endless = false;
    QString loop;
    QString scrollAmount;
    QString scrollDelay;
    QString text;
};

// "<hN align="...">text</hN>", N being the level as it stands.
QString headingText(const HeadingFields &fields);

// "<hr size="..." color="..." align="...">", with no line break.
QString ruleText(const RuleFields &fields);

// The DIV pair with an empty line between its tags, or nothing when no
// alignment was chosen.
std::optional<QString> divText(const QString &align);

// The MARQUEE element: its opening tag, the text on a line of its own and the
// closing tag. A transparent background writes an empty bgcolor; an endless
// loop writes "infinite" in place of the count.
QString marqueeText(const MarqueeFields &fields);

} // namespace surimaru
