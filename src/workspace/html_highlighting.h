#pragma once

#include "text/html_tokenizer.h"

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>
#include <array>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

namespace surimaru {

// Colours the HTML of a plain-text editor's document, line by line.
//
// Each line (text block) keeps in its user state the tokenizer state it ends
// in, so after an edit only the edited lines are read again, and the lines
// below only while their end state keeps changing. Colours are handed to each
// line's layout (QTextLayout::setFormats): they are not part of the text, so
// they never enter the undo history nor make the document modified.
//
// QSyntaxHighlighter is not used: it colours the whole document at once when
// it is attached and again for every change as large as loading a file, which
// freezes the window for a 5 MB page. Here the lines on screen are coloured
// just before they are painted, and the states of the lines below follow in
// time slices of a few milliseconds that leave the event loop free between
// them, so typing and scrolling never wait for a large page.
//
// The document's block user states belong to this object.
class HtmlHighlighting : public QObject {
    Q_OBJECT
public:
    // Attaches to the editor (and becomes its child), on or off as
    // enabledForNewDocuments() says.
    explicit HtmlHighlighting(QPlainTextEdit *editor);

    bool isEnabled() const { return m_enabled; }
    // Off takes every colour away at once; on colours the page again.
    void setEnabled(bool enabled);

    // Whether every line's state is known: no time slice is left to run.
    bool isComplete() const { return m_dirtyFrom >= m_dirtyTo; }

    // Whether documents opened from now on are coloured (on at start).
    static bool enabledForNewDocuments();
    static void setEnabledForNewDocuments(bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onContentsChange(int position, int charsRemoved, int charsAdded);
    void keepDirtyRangeInPlace(int firstChangedBlock, int blocksAdded);
    void addDirtyRange(int from, int to);
    // Reads lines from the first unknown one on: always through block
    // `throughBlock`, then on while `budgetNs` lasts.
    void advance(int throughBlock, qint64 budgetNs);
    void runTimeSlice();
    void colourVisibleLines();
    // Gives one line its colours; true when they differ from what it had.
    bool colourLine(const QTextBlock &block, HtmlState start);
    HtmlState startStateOf(const QTextBlock &block) const;
    void markColoursStale(const QTextBlock &first, const QTextBlock &last);
    void removeAllColours();
    void noteColouredLines(int first, int last);
    void forgetColoursFarFromTheScreen();
    void releaseWholeText();
    void takeColoursFromPalette();

    QPlainTextEdit *m_editor;
    QObject *m_viewport;   // the editor's viewport, compared without calling into a dying editor
    QTextDocument *m_document;
    bool m_enabled = true;
    std::array<QTextCharFormat, 8> m_formats;
    // Lines m_dirtyFrom up to (not including) m_dirtyTo may hold a wrong end
    // state; the lines before them hold right ones, and so do the lines after
    // them as long as the state entering m_dirtyTo stays as it was.
    int m_dirtyFrom = 0;
    int m_dirtyTo = 0;
    // Whether the state entering line m_dirtyFrom may differ from the one its
    // colours were made with.
    bool m_dirtyStartChanged = true;
    int m_blockCount = 1;
    // The lines on screen at the last paint, to repaint when their colours go stale.
    int m_visibleFirst = 0;
    int m_visibleLast = -1;
    bool m_visibleLinesStale = false;
    // How many lines hold colours (edits that remove lines may leave it high).
    int m_colouredLines = 0;
    // Every line holding colours lies between these two (both included), so
    // giving colours back reads those lines, not the whole page.
    int m_colouredFrom = 0;
    int m_colouredTo = -1;
    QTimer m_timeSlices;
    // The document's text while the time slices read it (empty otherwise).
    QString m_wholeText;
};

// Turns colouring on or off in every open document and for those opened later.
void setHighlightingInAllDocuments(bool enabled);

} // namespace surimaru
