#pragma once

// The HTML pages the benchmarks open, type into and save: rows of Japanese
// text and markup, about 5 MB in UTF-8.

#include <QString>

namespace surimaru::bench {

// head, then row again and again until about 5 MB in UTF-8 (3.6 million
// characters), then tail. A row with "%1" gets the position it starts at,
// so that no two rows are alike.
inline QString pageOfRows(QString head, const QString &row, const QString &tail)
{
    const bool numbered = row.contains(QLatin1String("%1"));
    while (head.size() < 3'600'000)
        head += numbered ? row.arg(head.size()) : row;
    return head + tail;
}

// The page of the file benchmarks: a whole document with numbered links.
inline const QString &samplePage()
{
    static const QString page = pageOfRows(
        QStringLiteral("<html>\n<head><title>見本のページ</title></head>\n<body>\n"),
        QStringLiteral("<p class=\"note\">日本語の段落です。<b>太字</b>とリンク<a href=\"page%1.htm\">次へ</a></p>\n"),
        QStringLiteral("</body>\n</html>"));
    return page;
}

// Rows alone, all alike: the text of a document being typed into.
inline const QString &sampleRows()
{
    static const QString rows = pageOfRows(
        QString(), QStringLiteral("<p class=\"note\">日本語の段落です。<b>太字</b>と<a href=\"p.htm\">リンク</a></p>\n"),
        QString());
    return rows;
}

} // namespace surimaru::bench
