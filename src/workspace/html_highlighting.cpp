#include "workspace/html_highlighting.h"

#include "workspace/highlight_colors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace surimaru {

namespace {

// A block's user state: -1 while nothing is known of the line, else its end
// state with two flags.
constexpr int kStateMask = 0xFFFF;
static_assert(kHtmlStateLimit <= kStateMask + 1);
constexpr int kHasColours = 1 << 16;     // its layout holds colours set here
constexpr int kColoursCurrent = 1 << 17; // made from its present text and start state

// An edit reads its own lines at once, and then the lines below it whose
// start state it changed for as long as this lasts; the rest follows in
// time slices. Both stay well below one frame (16 ms).
constexpr qint64 kEditBudgetNs = 3'000'000;
constexpr qint64 kTimeSliceNs = 5'000'000;
// Edits of more lines than this (loading, replace all) leave all colouring
// to the paint and the time slices.
constexpr int kLinesColouredWithTheEdit = 64;
constexpr int kLinesWorthACopy = 2000;

// Colours cost each line some memory (about 600 bytes for a line of
// markup); lines coloured once and scrolled far away give theirs back when
// more than this many hold colours, so a 5 MB page read to its end does not
// keep 40 MB of colours.
constexpr int kColouredLinesKept = 3000;
constexpr int kLinesKeptAroundTheScreen = 200;
// Lines giving theirs back in one paint (about 0.4 ms on a 2-core machine);
// scrolling colours far fewer per paint, so the count still goes down.
constexpr int kLinesGivenBackAtOnce = 500;

// Longer lines keep their end state but get no colours. Qt shapes a line
// whole at each layout and paint, a piece per colour: a key on a coloured
// line of 10,000 characters of markup takes about six times what it takes
// on the same line uncoloured (300 ms against 50 ms on a busy 2-core machine).
constexpr int kLongestColouredLine = 3000;

bool sDefaultEnabled = true;

int flagsOf(int userState)
{
    return userState < 0 ? 0 : userState & (kHasColours | kColoursCurrent);
}

// Where line `number` is after an edit of line `firstChangedBlock` added
// `blocksAdded` lines (or removed them, when negative).
int lineAfterEdit(int number, int firstChangedBlock, int blocksAdded)
{
    return number > firstChangedBlock ? std::max(firstChangedBlock, number + blocksAdded) : number;
}

} // namespace

HtmlHighlighting::HtmlHighlighting(QPlainTextEdit *editor)
    : QObject(editor)
    , m_editor(editor)
    , m_document(editor->document())
    , m_enabled(sDefaultEnabled)
{
    setObjectName(QStringLiteral("htmlHighlighting"));
    takeColoursFromPalette();
    m_blockCount = m_document->blockCount();
    m_dirtyTo = m_enabled ? m_blockCount : 0;
    m_timeSlices.setSingleShot(true);
    m_timeSlices.setInterval(0);
    connect(&m_timeSlices, &QTimer::timeout, this, &HtmlHighlighting::runTimeSlice);
    connect(m_document, &QTextDocument::contentsChange, this, &HtmlHighlighting::onContentsChange);
    editor->installEventFilter(this);
    m_viewport = editor->viewport();
    m_viewport->installEventFilter(this);
}

bool HtmlHighlighting::enabledForNewDocuments()
{
    return sDefaultEnabled;
}

void HtmlHighlighting::setEnabledForNewDocuments(bool enabled)
{
    sDefaultEnabled = enabled;
}

void setHighlightingInAllDocuments(bool enabled)
{
    HtmlHighlighting::setEnabledForNewDocuments(enabled);
    for (QWidget *window : QApplication::topLevelWidgets())
        for (HtmlHighlighting *highlighting : window->findChildren<HtmlHighlighting *>())
            highlighting->setEnabled(enabled);
}

void HtmlHighlighting::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled) {
        addDirtyRange(0, m_blockCount);
        m_timeSlices.start();
    } else {
        m_timeSlices.stop();
        m_wholeText = QString();
        removeAllColours();
    }
    m_editor->viewport()->update();
}

bool HtmlHighlighting::eventFilter(QObject *watched, QEvent *event)
{
    if (m_enabled && watched == m_viewport && event->type() == QEvent::Paint)
        colourVisibleLines();
    else if (watched == m_editor && event->type() == QEvent::PaletteChange)
        takeColoursFromPalette();
    return QObject::eventFilter(watched, event);
}

void HtmlHighlighting::takeColoursFromPalette()
{
    const HighlightColors colors(m_editor->palette());
    for (std::size_t kind = 0; kind < m_formats.size(); ++kind)
        m_formats[kind].setForeground(colors.color(HtmlKind(kind)));
    if (!m_enabled)
        return;
    // Every line's colours are old now; those on screen are made again at the next paint.
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next())
        if (block.userState() >= 0)
            block.setUserState(block.userState() & ~kColoursCurrent);
    m_editor->viewport()->update();
}

HtmlState HtmlHighlighting::startStateOf(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    return previous.isValid() ? previous.userState() & kStateMask : kHtmlDocumentStart;
}

void HtmlHighlighting::onContentsChange(int position, int /*charsRemoved*/, int charsAdded)
{
    m_wholeText = QString();
    const int blocksAdded = m_document->blockCount() - m_blockCount;
    m_blockCount = m_document->blockCount();
    if (!m_enabled)
        return;
    const QTextBlock first = m_document->findBlock(position);
    QTextBlock last = m_document->findBlock(position + charsAdded);
    if (!last.isValid())
        last = m_document->lastBlock();
    // The line after the edit too: the line before it may be another one now.
    if (last.next().isValid())
        last = last.next();
    const int firstNumber = first.blockNumber();
    const int lastNumber = last.blockNumber();

    keepDirtyRangeInPlace(firstNumber, blocksAdded);
    m_colouredFrom = lineAfterEdit(m_colouredFrom, firstNumber, blocksAdded);
    m_colouredTo = lineAfterEdit(m_colouredTo, firstNumber, blocksAdded);
    markColoursStale(first, last);
    addDirtyRange(firstNumber, lastNumber + 1);
    if (lastNumber - firstNumber < kLinesColouredWithTheEdit) {
        // The edited lines are coloured at the paint that follows, not here:
        // colours set during the edit would widen it to more than one line,
        // and the editor then repaints its whole screen, which on long lines
        // costs far more than laying the edited line out a second time.
        advance(lastNumber, kEditBudgetNs);
    }
    if (m_visibleLinesStale)
        m_editor->viewport()->update();
    if (!isComplete())
        m_timeSlices.start();
}

void HtmlHighlighting::keepDirtyRangeInPlace(int firstChangedBlock, int blocksAdded)
{
    if (isComplete())
        return;
    m_dirtyFrom = lineAfterEdit(m_dirtyFrom, firstChangedBlock, blocksAdded);
    m_dirtyTo = lineAfterEdit(m_dirtyTo, firstChangedBlock, blocksAdded);
}

void HtmlHighlighting::addDirtyRange(int from, int to)
{
    to = std::min(to, m_blockCount);
    if (isComplete() || from < m_dirtyFrom)
        m_dirtyStartChanged = true;
    if (isComplete()) {
        m_dirtyFrom = from;
        m_dirtyTo = to;
    } else {
        m_dirtyFrom = std::min(m_dirtyFrom, from);
        m_dirtyTo = std::max(m_dirtyTo, to);
    }
}

void HtmlHighlighting::markColoursStale(const QTextBlock &first, const QTextBlock &last)
{
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.userState() >= 0)
            block.setUserState(block.userState() & ~kColoursCurrent);
        if (block == last)
            break;
    }
}

void HtmlHighlighting::advance(int throughBlock, qint64 budgetNs)
{
    if (isComplete())
        return;
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = m_document->findBlockByNumber(m_dirtyFrom);
    HtmlState start = startStateOf(block);
    bool startChanged = m_dirtyStartChanged;
    int number = m_dirtyFrom;
    int position = m_wholeText.isNull() ? 0 : block.position();
    while (block.isValid() && number < m_dirtyTo) {
        if (number > throughBlock && number % 32 == 0 && clock.nsecsElapsed() > budgetNs)
            break;
        const int old = block.userState();
        const int length = block.length();
        const HtmlState end = m_wholeText.isNull()
            ? htmlLineEndState(block.text(), start)
            : htmlLineEndState(QStringView(m_wholeText).mid(position, length - 1), start);
        position += length;
        int flags = flagsOf(old);
        if (startChanged && (flags & kColoursCurrent)) {
            flags &= ~kColoursCurrent;
            if (number >= m_visibleFirst && number <= m_visibleLast)
                m_visibleLinesStale = true;
        }
        block.setUserState(end | flags);
        const bool endChanged = old < 0 || (old & kStateMask) != end;
        ++number;
        // The next line starts differently: it has to be read too.
        if (number == m_dirtyTo && endChanged)
            m_dirtyTo = std::min(number + 1, m_blockCount);
        start = end;
        startChanged = endChanged;
        block = block.next();
    }
    m_dirtyFrom = number;
    m_dirtyStartChanged = startChanged;
    if (!block.isValid() || m_dirtyFrom >= m_dirtyTo)
        m_dirtyFrom = m_dirtyTo = 0;
}

void HtmlHighlighting::runTimeSlice()
{
    if (!m_enabled)
        return;
    // Taking each line's text from the document costs twice what reading
    // it does; when many lines are left, one copy of the whole text serves
    // the slices until an edit.
    if (m_wholeText.isNull() && m_blockCount - m_dirtyFrom > kLinesWorthACopy)
        m_wholeText = m_document->toRawText();
    advance(-1, kTimeSliceNs);
    if (m_visibleLinesStale)
        m_editor->viewport()->update();
    if (isComplete())
        releaseWholeText();
    else
        m_timeSlices.start();
}

void HtmlHighlighting::releaseWholeText()
{
    m_wholeText = QString();
#ifdef __GLIBC__
    // glibc keeps a freed block this large for the process (its mmap
    // threshold grows with the frees); the page's copy is handed back to
    // the system instead, so it costs no memory once the slices are done.
    malloc_trim(0);
#endif
}

void HtmlHighlighting::colourVisibleLines()
{
    // The lines on screen, found without laying them out: every line is at
    // least one line of the editor's font high, so this many lines from the
    // top one cover the screen. Asking the layout where the bottom is would
    // lay them all out once without colours and then again with them.
    const int lineHeight = std::max(1, m_editor->fontMetrics().lineSpacing());
    const int linesOnScreen = m_editor->viewport()->height() / lineHeight + 1;
    const QTextBlock top = m_editor->cursorForPosition(QPoint(0, 0)).block();
    m_visibleFirst = top.blockNumber();
    m_visibleLast = std::min(m_visibleFirst + linesOnScreen, m_blockCount - 1);
    const QTextBlock bottom = m_document->findBlockByNumber(m_visibleLast);
    m_visibleLinesStale = false;
    advance(m_visibleLast, 0);

    int changedFrom = -1;
    int changedTo = -1;
    for (QTextBlock block = top; block.isValid(); block = block.next()) {
        if (!(flagsOf(block.userState()) & kColoursCurrent) && colourLine(block, startStateOf(block))) {
            if (changedFrom < 0)
                changedFrom = block.position();
            changedTo = block.position() + block.length();
        }
        if (block == bottom)
            break;
    }
    noteColouredLines(m_visibleFirst, m_visibleLast);
    // Lays the changed lines out again. This paint already shows their
    // colours, and colours change no line's size: the layout's own call for a
    // repaint would only paint the same picture a second time.
    const QSignalBlocker noSecondPaint(m_document->documentLayout());
    if (changedFrom >= 0)
        m_document->markContentsDirty(changedFrom, changedTo - changedFrom);
    if (m_colouredLines > kColouredLinesKept)
        forgetColoursFarFromTheScreen();
}

void HtmlHighlighting::noteColouredLines(int first, int last)
{
    if (m_colouredFrom > m_colouredTo) {
        m_colouredFrom = first;
        m_colouredTo = last;
    } else {
        m_colouredFrom = std::min(m_colouredFrom, first);
        m_colouredTo = std::max(m_colouredTo, last);
    }
}

void HtmlHighlighting::forgetColoursFarFromTheScreen()
{
    const int keepFrom = m_visibleFirst - kLinesKeptAroundTheScreen;
    const int keepTo = m_visibleLast + kLinesKeptAroundTheScreen;
    m_colouredTo = std::min(m_colouredTo, m_blockCount - 1);
    if (m_colouredFrom > m_colouredTo)
        return;
    int givenBack = 0;
    const auto giveBack = [&](QTextBlock block) {
        const int state = block.userState();
        if (flagsOf(state) & kHasColours) {
            block.layout()->clearFormats();
            block.setUserState(state & kStateMask);
            --m_colouredLines;
            ++givenBack;
        }
    };
    // The coloured lines farthest from the screen go first, from either end,
    // a bounded number at a time: each costs its layout, and the paint waits.
    QTextBlock front = m_document->findBlockByNumber(m_colouredFrom);
    QTextBlock back = m_document->findBlockByNumber(m_colouredTo);
    const int frontStart = front.position();
    const int backEnd = back.position() + back.length();
    int frontEnd = frontStart;
    int backStart = backEnd;
    while (givenBack < kLinesGivenBackAtOnce && m_colouredFrom <= m_colouredTo) {
        const int aboveTheScreen = keepFrom - m_colouredFrom;
        const int belowTheScreen = m_colouredTo - keepTo;
        if (aboveTheScreen <= 0 && belowTheScreen <= 0)
            break;
        if (aboveTheScreen >= belowTheScreen) {
            giveBack(front);
            frontEnd = front.position() + front.length();
            front = front.next();
            ++m_colouredFrom;
        } else {
            giveBack(back);
            backStart = back.position();
            back = back.previous();
            --m_colouredTo;
        }
    }
    // The layouts forget the lines read at each end, all off the screen; one
    // call for everything from the first to the last line would make them
    // drop what they hold of the lines on screen as well.
    if (frontEnd > frontStart)
        m_document->markContentsDirty(frontStart, frontEnd - frontStart);
    if (backStart < backEnd)
        m_document->markContentsDirty(backStart, backEnd - backStart);
    // Edits that removed coloured lines leave the count high: once only the
    // lines around the screen are left, it is at most their number.
    if (givenBack < kLinesGivenBackAtOnce)
        m_colouredLines = std::max(0, std::min(m_colouredLines, m_colouredTo - m_colouredFrom + 1));
}

bool HtmlHighlighting::colourLine(const QTextBlock &block, HtmlState start)
{
    const HtmlLine line = tokenizeHtmlLine(block.text(), start);
    QList<QTextLayout::FormatRange> ranges;
    if (block.length() - 1 <= kLongestColouredLine) {
        ranges.reserve(line.spans.size());
        for (const HtmlSpan &span : line.spans)
            ranges.append({span.start, span.length, m_formats[std::size_t(span.kind)]});
    }
    QTextLayout *layout = block.layout();
    const bool changed = layout->formats() != ranges;
    if (changed)
        layout->setFormats(ranges);
    const bool hadColours = flagsOf(block.userState()) & kHasColours;
    m_colouredLines += int(!ranges.isEmpty()) - int(hadColours);
    QTextBlock(block).setUserState(line.endState | kColoursCurrent | (ranges.isEmpty() ? 0 : kHasColours));
    return changed;
}

void HtmlHighlighting::removeAllColours()
{
    int changedFrom = -1;
    int changedTo = -1;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        if (flagsOf(block.userState()) & kHasColours) {
            block.layout()->clearFormats();
            if (changedFrom < 0)
                changedFrom = block.position();
            changedTo = block.position() + block.length();
        }
        block.setUserState(-1);
    }
    m_dirtyFrom = m_dirtyTo = 0;
    m_colouredLines = 0;
    m_colouredFrom = 0;
    m_colouredTo = -1;
    if (changedFrom >= 0)
        m_document->markContentsDirty(changedFrom, changedTo - changedFrom);
}

} // namespace surimaru
