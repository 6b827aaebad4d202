#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace surimaru {

// QTextDocument turns U+2029 PARAGRAPH SEPARATOR, and its own frame marks
// U+FDD0 and U+FDD1, into paragraph breaks when text is put into it: an opened
// file holding them would be saved with line breaks in their place. The
// editor holds each of them as a stand-in instead: a noncharacter from U+FDD2
// to U+FDEF that the text does not contain. A stand-in is one UTF-16 unit like
// the character it stands for, so positions in the text stay the same.
class StandIns {
public:
    // Stand-ins for those characters of `text` that the editor cannot hold.
    // In the (absurd) case that the text holds every possible stand-in
    // already, such a character is left to become a line break.
    static StandIns chosenFor(const QString &text);

    // The text as the editor holds it, and back.
    QString toEditor(QString text) const;
    QString fromEditor(QString text) const;

private:
    QList<std::pair<QChar, QChar>> m_pairs;   // the character, its stand-in
};

} // namespace surimaru
