#include "file_bytes.h"
#include "test_window.h"

#include "shell/status_panels.h"
#include "workspace/highlight_colors.h"
#include "workspace/html_highlighting.h"

#include <algorithm>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPaintEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace surimaru;
using namespace surimaru::testing;

// Colours are read back from the lines' layouts and drawn as pictures: one
// letter per character, as in the tokenizer's test (e element, a attribute
// name, v value, c comment, r reference, d doctype, s string in code,
// k comment in code, "." none). Comments in code have the colour of
// comments in the page, so they show as "c".
class HtmlHighlightingTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void coloursTheLinesOnScreenAfterOpen_data();
    void coloursTheLinesOnScreenAfterOpen();
    void typingACommentOpenerRecoloursTheLinesBelow();
    void typingRepaintsOnlyTheEditedLine();
    void lineBreaksTypedInsideATag();
    void highlightingLeavesNoUndoStepAndNoModifiedFlag();
    void switchingOffRemovesTheColours();
    void switchForAllDocuments();
    void largePageIsColouredToItsEnd();
    void coloursStayNearTheScreenWhileScrolling();
    void darkPaletteRecolours();
    void coloursStandOutFromTheBase_data();
    void coloursStandOutFromTheBase();
};

namespace {

const char kLetters[] = "eavcrdsk";

// The picture of one line's colours.
QString linePicture(DocumentWindow *document, int lineNumber)
{
    const QTextBlock block = document->textControl()->document()->findBlockByNumber(lineNumber);
    const HighlightColors colors(document->textControl()->palette());
    QString picture(block.length() - 1, u'.');
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        QChar letter = u'?';
        for (int kind = 0; kind < 8; ++kind)
            if (letter == u'?' && range.format.foreground().color() == colors.color(HtmlKind(kind)))
                letter = QLatin1Char(kLetters[kind]);
        // Until the next paint colours it again, an edited line may hold
        // colours for characters it no longer has.
        for (int i = range.start; i < std::min(range.start + range.length, int(picture.size())); ++i)
            picture[i] = letter;
    }
    return picture;
}

QString pagePicture(DocumentWindow *document)
{
    QStringList lines;
    for (int i = 0; i < document->textControl()->document()->blockCount(); ++i)
        lines << linePicture(document, i);
    return lines.join(u'\n');
}

// The first and the last line whose layout holds colours, and how many do.
struct ColouredLines {
    int first = -1;
    int last = -1;
    int count = 0;
};

ColouredLines colouredLines(DocumentWindow *document)
{
    ColouredLines lines;
    for (QTextBlock block = document->textControl()->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.layout()->formats().isEmpty())
            continue;
        if (lines.count++ == 0)
            lines.first = block.blockNumber();
        lines.last = block.blockNumber();
    }
    return lines;
}

// Scrolls a screen at a time until the first line on screen is `line` (or
// the end), painting each screen, and checks that every line on the screen
// shows `picture` when it is painted.
void scrollDownTo(DocumentWindow *document, int line, const QString &picture)
{
    QPlainTextEdit *editor = document->textControl();
    QScrollBar *bar = editor->verticalScrollBar();
    const int end = std::min(line, bar->maximum());
    while (bar->value() < end) {
        bar->setValue(std::min(end, bar->value() + bar->pageStep()));
        editor->viewport()->repaint();
        const int top = editor->cursorForPosition(QPoint(0, 0)).blockNumber();
        const int bottom = editor->cursorForPosition(QPoint(0, editor->viewport()->height())).blockNumber();
        for (int number = top; number <= bottom; ++number)
            QCOMPARE(linePicture(document, number), picture);
    }
}

HtmlHighlighting *highlightingOf(DocumentWindow *document)
{
    return document->textControl()->findChild<HtmlHighlighting *>();
}

DocumentWindow *openPage(TestWindow &w, const QByteArray &utf8)
{
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, utf8);
    DocumentWindow *document = w.open(path);
    if (document)
        QApplication::setActiveWindow(w.window.get());
    return document;
}

} // namespace

void HtmlHighlightingTest::cleanup()
{
    setHighlightingInAllDocuments(true);
}

void HtmlHighlightingTest::coloursTheLinesOnScreenAfterOpen_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("picture");

    QTest::newRow("doctype, tags, attributes")
        << QByteArray("<!DOCTYPE html>\n<html lang=\"ja\">\n<p class=note>x</p>")
        << "ddddddddddddddd\neeeee.aaaa.vvvve\nee.aaaaa.vvvve.eeee";
    QTest::newRow("comment over lines")
        << QByteArray("<b>\n<!-- a\n<p>\n-->x") << "eee\ncccccc\nccc\nccc.";
    QTest::newRow("script string and comment")
        << QByteArray("<script>\nvar s = \"<b>\"; // c\n</script>") << "eeeeeeee\n........sssss..cccc\neeeeeeeee";
    QTest::newRow("Japanese text, references, surrogate pair")
        << QByteArray("<p title=\"見出し\">日本語&amp;&#x3042;𠮷</p>")
        << "ee.aaaaa.vvvvve...rrrrrrrrrrrrr..eeee";
    QTest::newRow("<!-- on a line of 3004: uncoloured, the comment goes on")
        << "<!--" + QByteArray(3000, 'x') + "\n<p>a</p>" << QString(3004, u'.') + QStringLiteral("\ncccccccc");
}

void HtmlHighlightingTest::coloursTheLinesOnScreenAfterOpen()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, picture);

    TestWindow w;
    DocumentWindow *document = openPage(w, page);
    QVERIFY(document);

    QTRY_COMPARE(pagePicture(document), picture);
}

void HtmlHighlightingTest::typingACommentOpenerRecoloursTheLinesBelow()
{
    TestWindow w;
    DocumentWindow *document = openPage(w, "<p>a</p>\n<b>b</b>\n<i>c</i>");
    const QString plain = QStringLiteral("eee.eeee\neee.eeee\neee.eeee");
    QTRY_COMPARE(pagePicture(document), plain);
    focusEditor(w);
    QPlainTextEdit *editor = document->textControl();

    // Typed at the end of the first line, "<!--" opens a comment that runs to the page's end.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("<!--"));
    QCOMPARE(document->text(), QStringLiteral("<p>a</p><!--\n<b>b</b>\n<i>c</i>"));
    QTRY_COMPARE(pagePicture(document), QStringLiteral("eee.eeeecccc\ncccccccc\ncccccccc"));

    // Closing it on the second line gives the third its colours back.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("-->"));
    QTRY_COMPARE(pagePicture(document), QStringLiteral("eee.eeeecccc\nccccccccccc\neee.eeee"));

    // Taking the opener away with Backspace restores every line.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(editor, Qt::Key_Backspace);
    QTRY_COMPARE(pagePicture(document), QStringLiteral("eee.eeee\neee.eeee...\neee.eeee"));
}

void HtmlHighlightingTest::typingRepaintsOnlyTheEditedLine()
{
    TestWindow w;
    DocumentWindow *document = openPage(w, QByteArray("<p class=\"a\">段落</p>\n").repeated(40));
    QPlainTextEdit *editor = document->textControl();
    QTRY_VERIFY(highlightingOf(document)->isComplete());
    focusEditor(w);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_End);
    QCoreApplication::processEvents();

    // What the editor asks to repaint for the key (a focus change or the
    // window's activation repaints it whole too, but not through this).
    QRect requested;
    const auto request = connect(editor, &QPlainTextEdit::updateRequest, editor, [&](const QRect &rect, int dy) {
        if (dy == 0)
            requested |= rect & editor->viewport()->rect();
    });
    QTest::keyClick(editor, Qt::Key_A);
    QTRY_COMPARE(linePicture(document, 1), QStringLiteral("ee.aaaaa.vvve..eeee."));
    disconnect(request);
    QVERIFY(!requested.isEmpty());
    const int lineHeight = editor->fontMetrics().lineSpacing();
    QVERIFY2(requested.height() <= 2 * lineHeight,
             qPrintable(QStringLiteral("asked to repaint %1 px high, a line is %2")
                            .arg(requested.height())
                            .arg(lineHeight)));
}

void HtmlHighlightingTest::lineBreaksTypedInsideATag()
{
    TestWindow w;
    DocumentWindow *document = openPage(w, "<a href=\"x\">y</a>\n<b>");
    QTRY_COMPARE(pagePicture(document), QStringLiteral("ee.aaaa.vvve.eeee\neee"));
    focusEditor(w);
    QPlainTextEdit *editor = document->textControl();

    // Return after "<a" and inside the value: the tag goes on over three lines.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(document->text(), QStringLiteral("<a\n href=\"\nx\">y</a>\n<b>"));
    QTRY_COMPARE(pagePicture(document), QStringLiteral("ee\n.aaaa.v\nvve.eeee\neee"));

    // Backspace joins the lines again.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(document->text(), QStringLiteral("<a href=\"x\">y</a>\n<b>"));
    QTRY_COMPARE(pagePicture(document), QStringLiteral("ee.aaaa.vvve.eeee\neee"));
}

void HtmlHighlightingTest::highlightingLeavesNoUndoStepAndNoModifiedFlag()
{
    TestWindow w;
    QByteArray page = "<a title=x>\n";
    for (int i = 0; i < 3000; ++i)
        page += "<p class=x>行 &amp;</p>\n";
    DocumentWindow *document = openPage(w, page);
    QTextDocument *text = document->textControl()->document();
    HtmlHighlighting *highlighting = highlightingOf(document);
    QTRY_VERIFY(highlighting->isComplete());
    const QString line = QStringLiteral("ee.aaaaa.ve..rrrrreeee");
    QTRY_COMPARE(linePicture(document, 1), line);

    QCOMPARE(text->availableUndoSteps(), 0);
    QVERIFY(!text->isModified());
    QVERIFY(!document->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QString());

    // One key that changes the colours of every line below it (a quote
    // opening a value that runs to the page's end) is one undo step;
    // undoing it leaves none, colours put back included.
    focusEditor(w);
    QTest::keyClick(document->textControl(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(document->textControl(), Qt::Key_Right);
    QTest::keyClicks(document->textControl(), QStringLiteral("\""));
    QTRY_COMPARE(linePicture(document, 1), QString(line.size(), u'v'));
    QTRY_VERIFY(highlighting->isComplete());
    QCOMPARE(text->availableUndoSteps(), 1);
    w.run(QStringLiteral("EditUndo"));
    QTRY_VERIFY(highlighting->isComplete());
    QCOMPARE(text->availableUndoSteps(), 0);
    QTRY_COMPARE(linePicture(document, 1), line);
    QVERIFY(!text->isModified());
}

void HtmlHighlightingTest::switchingOffRemovesTheColours()
{
    TestWindow w;
    DocumentWindow *document = openPage(w, "<p>a</p>\n<!--\n-->");
    QTRY_COMPARE(pagePicture(document), QStringLiteral("eee.eeee\ncccc\nccc"));
    QVERIFY(document->highlighting());

    document->setHighlighting(false);

    QVERIFY(!document->highlighting());
    QCOMPARE(pagePicture(document), QStringLiteral("........\n....\n..."));
    // Typing while off colours nothing.
    focusEditor(w);
    QTest::keyClicks(document->textControl(), QStringLiteral("<b>"));
    document->textControl()->viewport()->repaint();
    QCOMPARE(pagePicture(document), QStringLiteral("...........\n....\n..."));

    document->setHighlighting(true);
    QTRY_COMPARE(pagePicture(document), QStringLiteral("eeeeee.eeee\ncccc\nccc"));
}

void HtmlHighlightingTest::switchForAllDocuments()
{
    TestWindow w;
    DocumentWindow *first = openPage(w, "<p>");
    QTRY_COMPARE(pagePicture(first), QStringLiteral("eee"));

    setHighlightingInAllDocuments(false);
    QVERIFY(!first->highlighting());
    QCOMPARE(pagePicture(first), QStringLiteral("..."));
    w.run(QStringLiteral("FileNew"));
    DocumentWindow *second = w.active();
    QVERIFY(second != first);
    QVERIFY(!second->highlighting());

    setHighlightingInAllDocuments(true);
    QVERIFY(first->highlighting());
    QVERIFY(second->highlighting());
    QTRY_COMPARE(pagePicture(first), QStringLiteral("eee"));
}

void HtmlHighlightingTest::largePageIsColouredToItsEnd()
{
    // A comment opened on the first line of a 2 MB page runs to its end.
    TestWindow w;
    QByteArray page = "<!--\n";
    for (int i = 0; i < 40000; ++i)
        page += "<p class=\"note\">日本語の段落です。</p>\n";
    page += "<b>end</b>";
    DocumentWindow *document = openPage(w, page);
    QPlainTextEdit *editor = document->textControl();
    const int lastLine = editor->document()->blockCount() - 1;
    QTRY_COMPARE(linePicture(document, 1), QString(29, u'c'));

    focusEditor(w);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTRY_COMPARE(linePicture(document, lastLine), QStringLiteral("cccccccccc"));

    // Closing the comment at the top gives the last line its colours back.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("-->"));
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTRY_COMPARE(linePicture(document, lastLine), QStringLiteral("eee...eeee"));
    QTRY_COMPARE(linePicture(document, lastLine - 1), QStringLiteral("ee.aaaaa.vvvvvve.........eeee"));
    QVERIFY(highlightingOf(document)->isComplete());
}

void HtmlHighlightingTest::coloursStayNearTheScreenWhileScrolling()
{
    // Lines scrolled far away give their colours back (they cost memory),
    // and lines coming on screen are coloured again when they are painted.
    TestWindow w;
    const QByteArray line = "<p class=x>段落</p>\n";
    const QString picture = QStringLiteral("ee.aaaaa.ve..eeee");
    DocumentWindow *document = openPage(w, line.repeated(12000));
    QVERIFY(document);
    QPlainTextEdit *editor = document->textControl();

    scrollDownTo(document, 12000, picture);
    QVERIFY2(colouredLines(document).count <= 3000, qPrintable(QString::number(colouredLines(document).count)));

    // Back at the top, lines pasted there move every coloured line down:
    // those are still found and given back once the screen is far from them.
    editor->verticalScrollBar()->setValue(0);
    editor->viewport()->repaint();
    QTextCursor(editor->document()).insertText(QString::fromUtf8(line.repeated(2000)));
    scrollDownTo(document, 7000, picture);
    const ColouredLines coloured = colouredLines(document);
    QVERIFY2(coloured.count <= 3000, qPrintable(QString::number(coloured.count)));
    QVERIFY2(coloured.last - coloured.first < 3500,
             qPrintable(QStringLiteral("lines %1 to %2").arg(coloured.first).arg(coloured.last)));
}

void HtmlHighlightingTest::darkPaletteRecolours()
{
    TestWindow w;
    DocumentWindow *document = openPage(w, "<p class=x>&amp;</p>\n<!-- c -->");
    const QString picture = QStringLiteral("ee.aaaaa.verrrrreeee\ncccccccccc");
    QTRY_COMPARE(pagePicture(document), picture);
    const QColor lightTag = HighlightColors(document->textControl()->palette()).color(HtmlKind::Tag);

    QPalette dark = document->textControl()->palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    document->textControl()->setPalette(dark);

    // The picture reads colours from the editor's palette: it comes out the
    // same only when the lines were coloured again from the dark one.
    QTRY_COMPARE(pagePicture(document), picture);
    QVERIFY(HighlightColors(dark).color(HtmlKind::Tag) != lightTag);
}

void HtmlHighlightingTest::coloursStandOutFromTheBase_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("link");

    QTest::newRow("white page, blue links") << QColor(Qt::white) << QColor(Qt::black) << QColor(0, 0, 255);
    QTest::newRow("dark page, light blue links") << QColor(0x2b, 0x2b, 0x2b) << QColor(0xee, 0xee, 0xee)
                                                 << QColor(0x2a, 0x82, 0xda);
    QTest::newRow("black page, grey link") << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::gray);
    QTest::newRow("cream page, yellow link") << QColor(0xff, 0xf8, 0xe0) << QColor(0x20, 0x20, 0x20)
                                             << QColor(Qt::yellow);
}

void HtmlHighlightingTest::coloursStandOutFromTheBase()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, link);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Link, link);

    const HighlightColors colors(palette);
    for (int kind = 0; kind < 8; ++kind) {
        const bool comment = HtmlKind(kind) == HtmlKind::Comment || HtmlKind(kind) == HtmlKind::CodeComment;
        QVERIFY2(contrastRatio(colors.color(HtmlKind(kind)), base) >= (comment ? 3.0 : 4.5),
                 qPrintable(QString::number(kind)));
    }
    // Elements, attributes and values differ from one another.
    QVERIFY(colors.color(HtmlKind::Tag) != colors.color(HtmlKind::AttributeName));
    QVERIFY(colors.color(HtmlKind::AttributeName) != colors.color(HtmlKind::AttributeValue));
}

QTEST_MAIN(HtmlHighlightingTest)
#include "tst_html_highlighting.moc"
