#include "text/tag_matching.h"

#include <QTest>

using namespace surimaru;

namespace {

// The text with both tags of a pair wrapped in [ ], or the bare text when
// there is no pair.
QString marked(QString text, const std::optional<TagPair> &pair)
{
    if (!pair)
        return text;
    const bool tagFirst = pair->tag.start < pair->partner.start;
    const TagSpan first = tagFirst ? pair->tag : pair->partner;
    const TagSpan second = tagFirst ? pair->partner : pair->tag;
    text.insert(second.end, u']').insert(second.start, u'[');
    return text.insert(first.end, u']').insert(first.start, u'[');
}

} // namespace

class TagMatchingTest : public QObject {
    Q_OBJECT
private slots:
    void pairsTags_data();
    void pairsTags();
    void pairsAcrossManyTags();
};

void TagMatchingTest::pairsTags_data()
{
    // Each row's name is the text with the caret drawn as |; the result
    // wraps the two paired tags in [ ].
    QTest::addColumn<QString>("result");
    auto row = [](const char *picture, const char *result) { QTest::newRow(picture) << QString::fromUtf8(result); };

    // Where the caret counts as being in a tag.
    row("|<b>x</b>", "[<b>]x[</b>]");
    row("<|b>x</b>", "[<b>]x[</b>]");
    row("<b|>x</b>", "[<b>]x[</b>]");
    row("<b>|x</b>", "[<b>]x[</b>]");
    row("<b>x|</b>", "[<b>]x[</b>]");
    row("<b>x</b|>", "[<b>]x[</b>]");
    row("<b>x</b>|", "[<b>]x[</b>]");
    row("<b>y</b>|<i>x</i>", "<b>y</b>[<i>]x[</i>]");
    row("<b>x|y</b>", "<b>xy</b>");
    row("<b>x</b> |", "<b>x</b> ");
    row("<b|", "<b");

    // Names in any case, nesting, attributes, lines, Japanese text.
    row("<B>x</b|>", "[<B>]x[</b>]");
    row("<div|><div></div></div>", "[<div>]<div></div>[</div>]");
    row("<div><div></div></div|>", "[<div>]<div></div>[</div>]");
    row("<div><div|></div></div>", "<div>[<div>][</div>]</div>");
    row("<a title=\"x>y\"|>z</a>", "[<a title=\"x>y\">]z[</a>]");
    row("<a title='</a>'|>z</a>", "[<a title='</a>'>]z[</a>]");
    row("<a\n href=\"x\"|\n>リンク</a>", "[<a\n href=\"x\"\n>]リンク[</a>]");
    row("<p|>日本語</p>", "[<p>]日本語[</p>]");
    row("<a\u2029href=x|>y</a>", "[<a\u2029href=x>]y[</a>]");

    // Void elements and "<x/>" have no partner.
    row("<p>a<br|>b</p>", "<p>a<br>b</p>");
    row("<img src=\"a.png\"|>", "<img src=\"a.png\">");
    row("<META charset=utf-8|>", "<META charset=utf-8>");
    row("<hr|></hr>", "<hr></hr>");
    row("<br|>a</br>", "<br>a</br>");
    row("<head><link rel=stylesheet href=a.css><title>t</title></head|>",
        "[<head>]<link rel=stylesheet href=a.css><title>t</title>[</head>]");
    row("<svg><path d=\"M0\"/|></svg>", "<svg><path d=\"M0\"/></svg>");
    row("<svg|><path/></svg>", "[<svg>]<path/>[</svg>]");
    row("<a href=x/|>y</a>", "[<a href=x/>]y[</a>]");

    // <p> and <li> left open are ended by the next one or by the parent's end.
    row("<p|>a<p>b</p>", "<p>a<p>b</p>");
    row("<p>a<p|>b</p>", "<p>a[<p>]b[</p>]");
    row("<p>a<p>b</p|>", "<p>a[<p>]b[</p>]");
    row("<p|>a<div>b</div>", "<p>a<div>b</div>");
    row("<div><p|>a</div>", "<div><p>a</div>");
    row("<div|><p>a</div>", "[<div>]<p>a[</div>]");
    row("<p>a<span|>b</span></p>", "<p>a[<span>]b[</span>]</p>");
    row("<ul><li|>a<li>b</ul>", "<ul><li>a<li>b</ul>");
    row("<ul><li>a<li|>b</li></ul>", "<ul><li>a[<li>]b[</li>]</ul>");
    row("<ul|><li>a<li>b</ul>", "[<ul>]<li>a<li>b[</ul>]");
    row("<ul><li>a<ul><li>b</li></ul></li|></ul>", "<ul>[<li>]a<ul><li>b</li></ul>[</li>]</ul>");
    row("<ul><li>a<ul><li>b</ul><li|>c</li></ul>", "<ul><li>a<ul><li>b</ul>[<li>]c[</li>]</ul>");
    row("<dl><dt|>a<dd>b</dl>", "<dl><dt>a<dd>b</dl>");
    row("<select><option|>a<option>b</select>", "<select><option>a<option>b</select>");
    row("<table><tr><td|>a<td>b</table>", "<table><tr><td>a<td>b</table>");
    row("<table|><tr><td>a<td>b</table>", "[<table>]<tr><td>a<td>b[</table>]");
    row("<table><tr|><td>a<tr><td>b</table>", "<table><tr><td>a<tr><td>b</table>");

    // End tags with nothing to close pair with nothing.
    row("</div|>", "</div>");
    row("<b>x</i|></b>", "<b>x</i></b>");
    row("<b|>x</i></b>", "[<b>]x</i>[</b>]");

    // Comments, the doctype and script and style bodies hold no tags.
    row("<div|><!-- </div> --></div>", "[<div>]<!-- </div> -->[</div>]");
    row("<!-- <b|>x</b> -->", "<!-- <b>x</b> -->");
    row("<div|><!--></div>", "[<div>]<!-->[</div>]");
    row("<!DOCTYPE html|><html></html>", "<!DOCTYPE html><html></html>");
    row("<!DOCTYPE html><html|></html>", "<!DOCTYPE html>[<html>][</html>]");
    row("<script|>var s = '<b>';</script>", "[<script>]var s = '<b>';[</script>]");
    row("<div|><script>if (a</div>) x;</script></div>", "[<div>]<script>if (a</div>) x;</script>[</div>]");
    row("<script>document.write('<b|>')</script>", "<script>document.write('<b>')</script>");
    row("<STYLE>p > a {}</style|>", "[<STYLE>]p > a {}[</style>]");
    row("<title>a<b>c</title|>", "[<title>]a<b>c[</title>]");
    row("<a|>1 < 2</a>", "[<a>]1 < 2[</a>]");
}

void TagMatchingTest::pairsTags()
{
    QFETCH(QString, result);
    QString text = QString::fromUtf8(QTest::currentDataTag());
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    QCOMPARE(marked(text, matchingTag(text, caret)), result);
}

void TagMatchingTest::pairsAcrossManyTags()
{
    // Many tags between a pair: both directions still pair, and a stack of
    // unclosed <p> (each ended by the next) does not grow.
    QString html = QStringLiteral("<div>");
    for (int i = 0; i < 20000; ++i)
        html += QStringLiteral("<p>段落 <b>%1</b><br>\n").arg(i);
    const qsizetype closing = html.size();
    html += QStringLiteral("</div>");
    const std::optional<TagPair> fromStart = matchingTag(html, 1);
    QVERIFY(fromStart);
    QCOMPARE(fromStart->partner, (TagSpan{closing, html.size()}));
    const std::optional<TagPair> fromEnd = matchingTag(html, closing + 2);
    QVERIFY(fromEnd);
    QCOMPARE(fromEnd->partner, (TagSpan{0, 5}));
}

QTEST_APPLESS_MAIN(TagMatchingTest)
#include "tst_tag_matching.moc"
