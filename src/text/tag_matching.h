#pragma once

#include <QStringView>
#include <optional>

namespace surimaru {

// A tag in the text: from its '<' to just after its '>'.
struct TagSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const TagSpan &, const TagSpan &) = default;
};

// The tag the caret is in and the tag that pairs with it.
struct TagPair {
    TagSpan tag;
    TagSpan partner;
};

// The tag of `html` that holds `caret` and its partner, paired as an HTML
// parser pairs them: names in any letter case; void elements (<br>, <img>...)
// and "<x/>" have no partner; an open <p>, <li>, <dt>, <dd>, <option>, <tr>,
// <td>, <th> or table section is ended without an end tag by a start tag that
// cannot go inside it or by its parent's end, and then has no partner either;
// an end tag with no open element of its name pairs with nothing; comments,
// the doctype and the bodies of script, style, textarea and title hold no
// tags.
//
// The caret is in a tag from just before its '<' to just before its '>';
// right after the '>' it is in that tag too unless another tag starts there.
//
// Pairing reads the text from its beginning: callers hand in the part around
// the caret they are willing to read (elements opened before it count as
// unknown). None when the caret is in no tag or the tag has no partner there.
std::optional<TagPair> matchingTag(QStringView html, qsizetype caret);

} // namespace surimaru
