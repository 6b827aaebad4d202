/*
 * Tests the line-by-line HTML colouring. tokenizeHtmlLine takes one line and the state the
 * previous line ended in, and returns that line's coloured spans along with the state to carry on.
 * The helper tokenize feeds a multi-line row through it line by line and draws the spans as a
 * letter picture, which colours compares with the row. Further tests check which inputs end back
 * in plain page text, check that htmlLineEndState gives the same state as the full tokenizer after
 * every line, and check that no span starts or ends between the two halves of a surrogate pair.
 */
#include "text/html_tokenizer.h"

#include <QStringList>
#include <QTest>

using namespace surimaru;

// Each row gives some lines of HTML and a picture of the same length: one
// letter per UTF-16 unit telling how it is coloured, "." for no colour,
// line breaks where the lines break. The lines are tokenized one after the
// other, each starting in the state the previous one ended in.
//   e element (tag)   a attribute name   v attribute value   c comment
//   r character reference   d doctype   s string in code   k comment in code
class HtmlTokenizerTest : public QObject {
    Q_OBJECT
private slots:
    void colours_data();
    void colours();
    void endsBackInPageText_data();
    void endsBackInPageText();
    void endStateAloneMatches_data() { colours_data(); }
    void endStateAloneMatches();
    void neverSplitsASurrogatePair();
};

namespace {

// Maps each kind to the letter used in the pictures. The '?' after the switch is reached only for
// a value outside the listed kinds; no row's picture contains it, so such a span fails the
// comparison.
QChar letterFor(HtmlKind kind)
{
    switch (kind) {
    case HtmlKind::Tag: return u'e';
    case HtmlKind::AttributeName: return u'a';
    case HtmlKind::AttributeValue: return u'v';
    case HtmlKind::Comment: return u'c';
    case HtmlKind::CharacterReference: return u'r';
    case HtmlKind::Doctype: return u'd';
    case HtmlKind::CodeString: return u's';
    case HtmlKind::CodeComment: return u'k';
    }
    return u'?';
}

// Everything tokenize collects: the drawn picture, the state after the last line, and each line's
// spans, which are kept for the surrogate test.
struct Tokenized {
    QString picture;
    HtmlState endState = kHtmlDocumentStart;
    QList<QList<HtmlSpan>> spans;
};

Tokenized tokenize(const QString &text)
{
    Tokenized result;
    QStringList pictures;
    // Empty parts are kept, so a trailing break gives one more, empty line: "a\n" is two lines.
    for (const QString &line : text.split(u'\n')) {
        // Each line starts in the state the previous one returned; the first starts in
        // kHtmlDocumentStart.
        const HtmlLine tokens = tokenizeHtmlLine(line, result.endState);
        // Units that no span covers stay '.'; a later span covering units already drawn overwrites
        // them.
        QString picture(line.size(), u'.');
        for (const HtmlSpan &span : tokens.spans)
            for (int i = span.start; i < span.start + span.length; ++i)
                picture[i] = letterFor(span.kind);
        pictures.append(picture);
        result.spans.append(tokens.spans);
        result.endState = tokens.endState;
    }
    // Joined back with '\n' so the picture lines up unit for unit with the row's text.
    result.picture = pictures.join(u'\n');
    return result;
}

} // namespace

void HtmlTokenizerTest::colours_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("picture");

    // Elements and attributes.
    QTest::newRow("<p>x</p>") << "<p>x</p>" << "eee.eeee";
    QTest::newRow("<br/>") << "<br/>" << "eeeee";
    // Traced: "<P" is e, the space is plain, "CLASS" is a, "=" is plain, "x" is v and ">" is e
    // again.
    QTest::newRow("<P CLASS=x>") << "<P CLASS=x>" << "ee.aaaaa.ve";
    QTest::newRow("<a href=\"x\">") << "<a href=\"x\">" << "ee.aaaa.vvve";
    QTest::newRow("<a href='x'>") << "<a href='x'>" << "ee.aaaa.vvve";
    QTest::newRow("<input disabled>") << "<input disabled>" << "eeeeee.aaaaaaaae";
    // The spaces around "=" stay plain and the value still binds to b; "d" after the value starts
    // a new attribute name.
    QTest::newRow("<a b = c d>") << "<a b = c d>" << "ee.a...v.ae";
    QTest::newRow("unquoted a=b/c") << "<a href=b/c>" << "ee.aaaa.vvve";
    QTest::newRow("< inside a value") << "<a title=\"x<y>z\">" << "ee.aaaaa.vvvvvvve";
    QTest::newRow("< inside an unquoted value") << "<a title=x<y>z" << "ee.aaaaa.vvve.";
    QTest::newRow("> inside a quoted value") << "<a title='>'>" << "ee.aaaaa.vvve";
    QTest::newRow("</p >") << "</p >" << "eee.e";
    QTest::newRow("</>") << "</>" << "eee";

    // Not tags: "<" must be followed by an ASCII letter.
    QTest::newRow("a < b") << "a < b" << ".....";
    QTest::newRow("<3") << "<3" << "..";
    QTest::newRow("full-width ＜ｐ＞") << "＜ｐ＞" << "...";
    QTest::newRow("< then full-width letter") << "<ｐ>" << "...";
    QTest::newRow("< at the line end") << "x<\np" << "..\n.";

    // Japanese and full-width text.
    QTest::newRow("日本語<b>太字</b>") << "日本語<b>太字</b>" << "...eee..eeee";
    QTest::newRow("value 見出し") << "<p title=\"見出し\">" << "ee.aaaaa.vvvvve";
    // U+3000 is not a separator here, so all eight units belong to the tag name.
    QTest::newRow("U+3000 is part of the name") << "<p　id=x>" << "eeeeeeee";
    // A character outside the BMP is two UTF-16 units, hence two dots.
    QTest::newRow("surrogate pair in text") << "𠮷<b>" << "..eee";
    QTest::newRow("surrogate pair in a value") << "<p title=\"𠮷\">" << "ee.aaaaa.vvvve";
    QTest::newRow("surrogate pair in a comment") << "<!--𠮷-->" << "ccccccccc";

    // Character references.
    QTest::newRow("&amp;") << "a&amp;b" << ".rrrrr.";
    QTest::newRow("&#12354;") << "&#12354;" << "rrrrrrrr";
    QTest::newRow("&#x3042;") << "&#x3042;" << "rrrrrrrr";
    QTest::newRow("&#X3042;") << "&#X3042;" << "rrrrrrrr";
    QTest::newRow("& alone") << "a & b" << ".....";
    QTest::newRow("&amp without ;") << "&amp x" << "......";
    QTest::newRow("&#; without digits") << "&#;" << "...";
    QTest::newRow("&#xZZ;") << "&#xZZ;" << "......";
    // The first "&" is not followed by a name and stays plain; the "&lt;" after it is a reference.
    QTest::newRow("&&lt;") << "&&lt;" << ".rrrr";
    QTest::newRow("reference in a value is the value") << "<a t=\"&amp;\">" << "ee.a.vvvvvvve";

    // Comments.
    QTest::newRow("<!-- x -->") << "<!-- x -->" << "cccccccccc";
    QTest::newRow("<!---->") << "a<!---->b" << ".ccccccc.";
    QTest::newRow("<!--> is whole") << "<!-->x" << "ccccc.";
    QTest::newRow("<!---> is whole") << "<!--->x" << "cccccc.";
    QTest::newRow("--!> ends a comment") << "<!--x--!>y" << "ccccccccc.";
    QTest::newRow("tags inside a comment") << "<!-- <b> -->" << "cccccccccccc";
    QTest::newRow("comment over lines")
        << "<b><!-- a\n<p>\n-->b" << "eeecccccc\nccc\nccc.";
    QTest::newRow("unterminated comment")
        << "<!-- open\n<p class=x>\n&amp;" << "ccccccccc\nccccccccccc\nccccc";
    // The "--" and the ">" must be on one line to close a comment, so the comment carries into the
    // second line and "x" is comment too.
    QTest::newRow("-- then > on the next line goes on") << "<!-- --\n>x" << "ccccccc\ncc";
    QTest::newRow("<? processing ?>") << "<?xml v?>x" << "ccccccccc.";
    QTest::newRow("<![CDATA[ is a comment in HTML") << "<![CDATA[x]]>y" << "ccccccccccccc.";
    QTest::newRow("</ 1> bogus") << "</ 1>x" << "ccccc.";
    QTest::newRow("<! at the line end") << "<!\n--x>y" << "cc\ncccc.";

    // The doctype.
    QTest::newRow("<!DOCTYPE html>") << "<!DOCTYPE html>x" << "ddddddddddddddd.";
    QTest::newRow("<!doctype html> lower case") << "<!doctype html>" << "ddddddddddddddd";
    QTest::newRow("doctype over lines")
        << "<!DOCTYPE html PUBLIC\n\"-//W3C//DTD\">" << "ddddddddddddddddddddd\ndddddddddddddd";

    // Tags and values over lines.
    QTest::newRow("tag over lines") << "<img\nsrc=a.png\n>x" << "eeee\naaa.vvvvv\ne.";
    QTest::newRow("quoted value over lines")
        << "<a title=\"one\ntwo\">x" << "ee.aaaaa.vvvv\nvvvve.";
    QTest::newRow("= at the line end") << "<a href=\n\"x\">" << "ee.aaaa.\nvvve";
    QTest::newRow("unterminated value") << "<a title=\"x\n<b>\n&amp;" << "ee.aaaaa.vv\nvvv\nvvvvv";

    // Script bodies.
    QTest::newRow("script string") << "<script>a=\"<b>\";</script>"
                                   << "eeeeeeee..sssss.eeeeeeeee";
    QTest::newRow("script three quotes")
        << "<script>f('a',\"b\",`c`)" << "eeeeeeee..sss.sss.sss.";
    QTest::newRow("script // comment") << "<script>x=1; // <b>" << "eeeeeeee.....kkkkkk";
    QTest::newRow("script /* */ over lines")
        << "<script>/* a\nb */ x\n</script>" << "eeeeeeeekkkk\nkkkk..\neeeeeeeee";
    // Inside a script body, "</script>" ends the script even within a string: the quote opens a
    // string one unit long, and the tag after it is element.
    QTest::newRow("</script> inside a string ends the script")
        << "<script>s=\"</script>\";" << "eeeeeeee..seeeeeeeee..";
    QTest::newRow("</script> inside a comment ends the script")
        << "<script>// </script><b>" << "eeeeeeeekkkeeeeeeeeeeee";
    QTest::newRow("</SCRIPT > in capitals") << "<SCRIPT>'x'</SCRIPT >" << "eeeeeeee" "sss" "eeeeeeee" ".e";
    QTest::newRow("</scripts> does not end it") << "<script></scripts>" << "eeeeeeee..........";
    QTest::newRow("tags inside a script are code") << "<script>\n<b>&amp;\n</script>"
                                                    << "eeeeeeee\n........\neeeeeeeee";
    QTest::newRow("<script/> still opens a script") << "<script/>'x'" << "eeeeeeeeesss";
    QTest::newRow("attributes on <script>")
        << "<script type=\"module\">'x'" << "eeeeeee.aaaa.vvvvvvvvesss";
    // A quoted string does not carry past a line break, so the next line starts as code: "d" is
    // plain and the quote after it opens a new string.
    QTest::newRow("string ends with its line") << "<script>'abc\nd'" << "eeeeeeeessss\n.s";
    QTest::newRow("backslash continues a string") << "<script>'ab\\\ncd'" << "eeeeeeeessss\nsss";
    QTest::newRow("escaped quote") << "<script>'a\\'b'x" << "eeeeeeeessssss.";
    QTest::newRow("template string over lines") << "<script>`a\nb`x" << "eeeeeeeess\nss.";
    QTest::newRow("script opened in a tag over lines")
        << "<script\ntype=x>\n'y'" << "eeeeeee\naaaa.ve\nsss";
    QTest::newRow("</script over lines") << "<script>\n</script\n>x" << "eeeeeeee\neeeeeeee\ne.";

    // Style bodies.
    QTest::newRow("style comment and string")
        << "<style>/* c */ a{content:\"x\"}" << "eeeeeeekkkkkkk...........sss.";
    QTest::newRow("no // comments in CSS") << "<style>a//b" << "eeeeeee....";
    QTest::newRow("style comment over lines") << "<style>/*\n*/p\n</style>" << "eeeeeeekk\nkk.\neeeeeeee";
    QTest::newRow("</style> in a CSS string") << "<style>'</style>'" << "eeeeeeeseeeeeeee.";

    // Title and textarea hold text and references.
    QTest::newRow("title holds no tags") << "<title>a<b>&amp;</title>" << "eeeeeee....rrrrreeeeeeee";
    QTest::newRow("textarea over lines") << "<textarea>\n<p>\n</textarea>"
                                         << "eeeeeeeeee\n...\neeeeeeeeeee";
}

void HtmlTokenizerTest::colours()
{
    QFETCH(QString, html);
    QFETCH(QString, picture);
    QCOMPARE(picture.size(), html.size()); // the row itself is drawn right
    QCOMPARE(tokenize(html).picture, picture);
}

void HtmlTokenizerTest::endsBackInPageText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("backInPageText");

    QTest::newRow("<p>") << "<p>" << true;
    QTest::newRow("<p") << "<p" << false;
    QTest::newRow("<a href=\"x") << "<a href=\"x" << false;
    QTest::newRow("<!-- x") << "<!-- x" << false;
    QTest::newRow("<!-- x -->") << "<!-- x -->" << true;
    QTest::newRow("<!DOCTYPE") << "<!DOCTYPE" << false;
    QTest::newRow("<script>") << "<script>" << false;
    QTest::newRow("<script></script>") << "<script></script>" << true;
    QTest::newRow("<style>/* x") << "<style>/* x" << false;
    QTest::newRow("<title>a</title>") << "<title>a</title>" << true;
    // A closing script tag with no open script is an ordinary end tag and leaves the tokenizer in
    // page text.
    QTest::newRow("</script> alone in page text") << "</script>" << true;
}

void HtmlTokenizerTest::endsBackInPageText()
{
    QFETCH(QString, html);
    QFETCH(bool, backInPageText);
    const HtmlState end = tokenize(html).endState;
    // Only a state equal to kHtmlDocumentStart counts as back in page text; any other state must
    // still lie in [0, kHtmlStateLimit).
    QCOMPARE(end == kHtmlDocumentStart, backInPageText);
    QVERIFY(end >= 0 && end < kHtmlStateLimit);
}

// Reuses every colours row; the end-state-only function must agree with the full tokenizer after
// each line, not just at the end.
void HtmlTokenizerTest::endStateAloneMatches()
{
    QFETCH(QString, html);
    HtmlState withSpans = kHtmlDocumentStart;
    HtmlState alone = kHtmlDocumentStart;
    for (const QString &line : html.split(u'\n')) {
        withSpans = tokenizeHtmlLine(line, withSpans).endState;
        alone = htmlLineEndState(line, alone);
        QCOMPARE(alone, withSpans);
    }
}

void HtmlTokenizerTest::neverSplitsASurrogatePair()
{
    const QString pair = QStringLiteral("𠮷");
    const QStringList pieces = {
        QStringLiteral("<p title=\"%1\">%1</p>"), QStringLiteral("<!--%1-->%1"), QStringLiteral("&amp;%1&#x3042;"),
        QStringLiteral("<script>'%1'/*%1*/%1</script>"), QStringLiteral("<a %1=%1>"), QStringLiteral("<%1>"),
    };
    for (const QString &piece : pieces) {
        const QString html = piece.arg(pair);
        // Spans are per line, but their edges are checked against the whole text; that holds only
        // because no piece contains a line break, so line offsets equal text offsets.
        for (const QList<HtmlSpan> &line : tokenize(html).spans) {
            for (const HtmlSpan &span : line) {
                // An empty span would mark nothing and is treated as an error.
                QVERIFY2(span.length > 0, qPrintable(html));
                // Each edge must be the end of the text or a unit that is not a low surrogate, so
                // no span cuts between the two halves of a pair.
                for (int edge : {span.start, span.start + span.length})
                    QVERIFY2(edge == html.size() || !html.at(edge).isLowSurrogate(), qPrintable(html));
            }
        }
    }
}

// No QApplication is created; the tokenizer runs on strings alone.
QTEST_APPLESS_MAIN(HtmlTokenizerTest)
#include "tst_html_tokenizer.moc"
