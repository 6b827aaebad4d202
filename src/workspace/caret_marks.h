#pragma once

#include "text/tag_matching.h"

#include <QObject>
#include <optional>

class QPlainTextEdit;

namespace surimaru {

// How far on each side of the caret the tags are read to pair the tag at the
// caret, in characters. Pairing reads from the start of this reach to the
// partner, so each caret move costs the same on a 5 MB page as on a small
// one; a partner further away is not found, and a comment or script that
// began before the reach is read as markup.
inline constexpr int kTagPairingReach = 100'000;

// Marks drawn on the text around the caret, none of them part of the text
// (no undo step, no change of the document): a subtle band behind the
// caret's line, and, when the caret is in a start or end tag, that tag and
// its partner. Both follow the caret; colours come from the palette.
class CaretMarks : public QObject {
    Q_OBJECT
public:
    explicit CaretMarks(QPlainTextEdit *editor);

    // The tag at the caret and its partner, in editor positions.
    std::optional<TagPair> tagPair() const { return m_tagPair; }
    // Moves the caret to the start of the partner of the tag at the caret;
    // false (caret unmoved) when there is none.
    bool jumpToPartner();

private:
    void follow();
    std::optional<TagPair> findTagPair() const;

    QPlainTextEdit *m_editor;
    std::optional<TagPair> m_tagPair;
};

} // namespace surimaru
