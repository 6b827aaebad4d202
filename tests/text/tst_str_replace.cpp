/*
 * Checks three text helpers with data-driven rows. strReplace rewrites the string in place and
 * returns how many replacements it made, findText returns the index of a match or -1, and
 * differingPart reduces two strings to one TextChange. Each *_data function declares columns and
 * rows, and its test function fetches one row at a time by column name.
 */
#include "text/str_replace.h"
#include "text/text_change.h"
#include "text/text_search.h"

#include <QTest>

using namespace surimaru;

class StrReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void replaces_data();
    void replaces();
    void findsText_data();
    void findsText();
    void differingPart_data();
    void differingPart();
};

void StrReplaceTest::replaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("count");

    // Matches are taken left to right without overlap, and the inserted text is not searched
    // again. So "aaa" with a->aa makes three replacements, and "aaaaa" with aa->b replaces at 0
    // and 2 and leaves the last a.
    QTest::newRow("aaa a->aa") << "aaa" << "a" << "aa" << 0 << "aaaaaa" << 3;
    QTest::newRow("aaaaa aa->b") << "aaaaa" << "aa" << "b" << 0 << "bba" << 2;
    QTest::newRow("aXbXc limit 1") << "aXbXc" << "X" << "-" << 1 << "a-bXc" << 1;
    // A limit of 0 or below replaces every match; a positive limit stops after that many.
    QTest::newRow("aXbXc limit 0 = all") << "aXbXc" << "X" << "-" << 0 << "a-b-c" << 2;
    QTest::newRow("aXbXc negative limit = all") << "aXbXc" << "X" << "-" << -1 << "a-b-c" << 2;
    QTest::newRow("abc ABC exact only") << "abc ABC" << "abc" << "x" << 0 << "x ABC" << 1;
    // An empty search string replaces nothing, reports 0 and leaves the text as it was.
    QTest::newRow("abc, empty find") << "abc" << "" << "x" << 0 << "abc" << 0;
    QTest::newRow("abc, no occurrence") << "abc" << "z" << "x" << 0 << "abc" << 0;
    QTest::newRow("C:\\a\\b path") << "C:\\a\\b" << "\\" << "/" << 0 << "C:/a/b" << 2;
    QTest::newRow("<b> removed") << "<b>x<b>" << "<b>" << "" << 0 << "x" << 2;
    QTest::newRow("whole text") << "abc" << "abc" << "" << 0 << "" << 1;
    QTest::newRow("empty text") << "" << "a" << "b" << 0 << "" << 0;
}

void StrReplaceTest::replaces()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(int, limit);
    QFETCH(QString, result);
    QFETCH(int, count);

    // text is passed by reference, so the count is checked first and the rewritten string after.
    QCOMPARE(strReplace(text, find, replacement, limit), count);
    QCOMPARE(text, result);
}

void StrReplaceTest::findsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("found");

    QTest::newRow("abc......abc from 0") << "abc......abc" << "abc" << 0 << true << 0;
    // Searching from 3 skips the match at 0 and finds the one at 9; from 12, the text's length,
    // nothing is found.
    QTest::newRow("abc......abc from 3") << "abc......abc" << "abc" << 3 << true << 9;
    QTest::newRow("abc......abc from 12") << "abc......abc" << "abc" << 12 << true << -1;
    QTest::newRow("<body> BODY, case off") << "<body>" << "BODY" << 0 << false << 1;
    QTest::newRow("<body> BODY, case on") << "<body>" << "BODY" << 0 << true << -1;
    QTest::newRow("ａｂ ＡＢ, case off") << "xａｂ" << "ＡＢ" << 0 << false << 1;
    // An empty search matches at from only while from is inside the text; at the end, or in an
    // empty text, it gives -1.
    QTest::newRow("empty search at from") << "abc" << "" << 1 << true << 1;
    QTest::newRow("empty search at the end") << "abc" << "" << 3 << true << -1;
    QTest::newRow("empty search, empty text") << "" << "" << 0 << true << -1;
}

void StrReplaceTest::findsText()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(int, from);
    QFETCH(bool, matchCase);
    QFETCH(int, found);

    QCOMPARE(findText(text, search, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive), found);
}

void StrReplaceTest::differingPart_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");

    QTest::newRow("abc -> abc") << "abc" << "abc" << 3 << 0 << 0;
    QTest::newRow("abc -> aXc") << "abc" << "aXc" << 1 << 1 << 1;
    // The common prefix "a<" and suffix ">b" are taken off: removed is 5-2-2 = 1 ("b"), inserted
    // is 10-2-2 = 6 ("strong").
    QTest::newRow("a<b>b -> a<strong>b") << "a<b>b" << "a<strong>b" << 2 << 1 << 6;
    // The prefix is taken as far as it goes, so the added a is placed at 3, the end.
    QTest::newRow("aaa -> aaaa") << "aaa" << "aaaa" << 3 << 0 << 1;
    QTest::newRow("abc -> (empty)") << "abc" << "" << 0 << 3 << 0;
    // The two emoji differ only in their second UTF-16 unit, yet the change covers both units of
    // the pair.
    QTest::newRow("x😀 -> x😁, pair kept whole") << "x😀" << "x😁" << 1 << 2 << 2;
    QTest::newRow("😀x -> 😁x, pair kept whole") << "😀x" << "😁x" << 0 << 2 << 2;
}

void StrReplaceTest::differingPart()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, start);
    QFETCH(int, removed);
    QFETCH(int, inserted);

    const TextChange change = surimaru::differingPart(before, after);
    QCOMPARE(change, (TextChange{start, removed, inserted}));
    // Splicing the inserted part of after into before, over the removed range, must rebuild after
    // exactly.
    QCOMPARE(before.left(start) + after.mid(start, inserted) + before.mid(start + removed), after);
}

QTEST_APPLESS_MAIN(StrReplaceTest)
#include "tst_str_replace.moc"
