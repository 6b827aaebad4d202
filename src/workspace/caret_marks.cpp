#include "workspace/caret_marks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace surimaru {

namespace {

QColor blend(const QColor &base, const QColor &tint, qreal tintShare)
{
    return QColor::fromRgbF(base.redF() + (tint.redF() - base.redF()) * tintShare,
                            base.greenF() + (tint.greenF() - base.greenF()) * tintShare,
                            base.blueF() + (tint.blueF() - base.blueF()) * tintShare);
}

// The caret's line: a full-width band a little towards the selection colour,
// drawn under the selection so that the selection stays visible.
QTextEdit::ExtraSelection caretLineMark(const QPlainTextEdit &editor)
{
    QTextEdit::ExtraSelection mark;
    const QPalette &colours = editor.palette();
    mark.format.setBackground(blend(colours.color(QPalette::Base), colours.color(QPalette::Highlight), 0.12));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = editor.textCursor();
    mark.cursor.clearSelection();
    return mark;
}

QTextEdit::ExtraSelection tagMark(const QPlainTextEdit &editor, const TagSpan &span)
{
    QTextEdit::ExtraSelection mark;
    const QPalette &colours = editor.palette();
    // Lighter than a selection and underlined, so that it is not taken for one.
    mark.format.setBackground(blend(colours.color(QPalette::Base), colours.color(QPalette::Highlight), 0.22));
    mark.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    mark.format.setUnderlineColor(colours.color(QPalette::Highlight));
    mark.cursor = QTextCursor(editor.document());
    mark.cursor.setPosition(int(span.start));
    mark.cursor.setPosition(int(span.end), QTextCursor::KeepAnchor);
    return mark;
}

// The document's text from start to end, line breaks as paragraph
// separators (as QTextCursor::selectedText gives them). Read from the blocks:
// placing a QTextCursor lays its line out, which on a long line costs more
// than the whole pairing.
QString textBetween(const QTextDocument &document, int start, int end)
{
    QString text;
    text.reserve(end - start);
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start)
            text += QChar::ParagraphSeparator;
        const int from = std::max(start - block.position(), 0);
        const int to = std::min(end - block.position(), block.length() - 1);
        text += QStringView(block.text()).mid(from, to - from);
    }
    return text;
}

} // namespace

CaretMarks::CaretMarks(QPlainTextEdit *editor)
    : QObject(editor)
    , m_editor(editor)
{
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &CaretMarks::follow);
    follow();
}

std::optional<TagPair> CaretMarks::findTagPair() const
{
    // Only the text within reach of the caret is taken from the document.
    const QTextDocument *document = m_editor->document();
    const int caret = m_editor->textCursor().position();
    const int start = std::max(0, caret - kTagPairingReach);
    const int end = std::min(document->characterCount() - 1, caret + kTagPairingReach);
    // Line breaks come as paragraph separators, which the pairing reads as
    // white space like any line break.
    std::optional<TagPair> pair = matchingTag(textBetween(*document, start, end), caret - start);
    if (pair) {
        for (TagSpan *span : {&pair->tag, &pair->partner}) {
            span->start += start;
            span->end += start;
        }
    }
    return pair;
}

void CaretMarks::follow()
{
    m_tagPair = findTagPair();
    QList<QTextEdit::ExtraSelection> marks{caretLineMark(*m_editor)};
    if (m_tagPair) {
        marks.append(tagMark(*m_editor, m_tagPair->tag));
        marks.append(tagMark(*m_editor, m_tagPair->partner));
    }
    m_editor->setExtraSelections(marks);
}

bool CaretMarks::jumpToPartner()
{
    m_tagPair = findTagPair();
    if (!m_tagPair)
        return false;
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(int(m_tagPair->partner.start));
    m_editor->setTextCursor(cursor);
    return true;
}

} // namespace surimaru
