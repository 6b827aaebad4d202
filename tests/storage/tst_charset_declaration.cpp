/*
 * Tests the charset-declaration helpers. withDeclaredCharset rewrites the charset names declared
 * in meta tags, and otherDeclaredCharsets reports declarations naming a different charset as spans
 * into the text. declaredCharset finds the declared name in raw bytes. The rewrite test feeds its
 * own result back to otherDeclaredCharsets, so both helpers must agree on what counts as a
 * declaration.
 */
#include "storage/charset_declaration.h"

#include <QTest>

using namespace surimaru;

class CharsetDeclarationTest : public QObject {
    Q_OBJECT
private slots:
    void declaredCharsetIsSetToUtf8_data();
    void declaredCharsetIsSetToUtf8();
    void spansNameWhatWasDeclared();
    void readerFindsTheDeclarationInTheHead_data();
    void readerFindsTheDeclarationInTheHead();
};

void CharsetDeclarationTest::declaredCharsetIsSetToUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("<meta charset=\"Shift_JIS\">")
        << "<head><meta charset=\"Shift_JIS\"></head>" << "<head><meta charset=\"UTF-8\"></head>";
    QTest::newRow("<META CHARSET=euc-jp>") << "<META CHARSET=euc-jp>" << "<META CHARSET=UTF-8>";
    // Only the name is replaced; the spaces and single quotes around it stay as written.
    QTest::newRow("charset = ' x-sjis ' in single quotes")
        << "<meta charset = ' x-sjis '>" << "<meta charset = ' UTF-8 '>";
    QTest::newRow("http-equiv, then content")
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">";
    // For the http-equiv form the order of attributes does not matter; only the name inside
    // content is rewritten.
    QTest::newRow("content, then http-equiv")
        << "<meta content='text/html;charset=ISO-2022-JP' http-equiv='content-type'>"
        << "<meta content='text/html;charset=UTF-8' http-equiv='content-type'>";
    QTest::newRow("<meta over two lines")
        << "<meta\r\n  charset=\"Shift_JIS\">\n<p>日本語</p>" << "<meta\r\n  charset=\"UTF-8\">\n<p>日本語</p>";
    QTest::newRow("two declarations")
        << "<meta charset=\"sjis\">\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=sjis\">"
        << "<meta charset=\"UTF-8\">\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">";
    // The match against the target name ignores case, so a lower-case utf-8 is left as it was.
    QTest::newRow("utf-8 already, in lower case") << "<meta charset=\"utf-8\">" << "<meta charset=\"utf-8\">";
    // charset= outside a meta tag, or inside escaped markup, is not a declaration.
    QTest::newRow("no declaration") << "<p>charset=Shift_JIS</p>" << "<p>charset=Shift_JIS</p>";
    QTest::newRow("escaped, shown as text") << "&lt;meta charset=\"Shift_JIS\"&gt;"
                                            << "&lt;meta charset=\"Shift_JIS\"&gt;";
    QTest::newRow("empty text") << "" << "";
}

void CharsetDeclarationTest::declaredCharsetIsSetToUtf8()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(withDeclaredCharset(text, QStringLiteral("UTF-8")), expected);
    // Set once, nothing is left to change.
    QVERIFY(otherDeclaredCharsets(expected, QStringLiteral("UTF-8")).isEmpty());
}

void CharsetDeclarationTest::spansNameWhatWasDeclared()
{
    // The first meta names another charset and the second names UTF-8 in another case, so exactly
    // one span is expected. Its position counts QString characters, including the 一 before it.
    const QString text = QStringLiteral("<p>一</p><meta charset=Shift_JIS><meta charset=\"utf-8\">");
    const auto spans = otherDeclaredCharsets(text, QStringLiteral("UTF-8"));
    QCOMPARE(spans.size(), 1);
    QCOMPARE(spans[0].name, QStringLiteral("Shift_JIS"));
    QCOMPARE(text.mid(spans[0].position, spans[0].length), QStringLiteral("Shift_JIS"));
}

void CharsetDeclarationTest::readerFindsTheDeclarationInTheHead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("charset");
    // The name comes back in lower case, whatever case the bytes used.
    QTest::newRow("meta charset") << QByteArray("<meta charset=\"Shift_JIS\">") << QByteArray("shift_jis");
    QTest::newRow("http-equiv") << QByteArray("<meta http-equiv=Content-Type content=\"text/html; charset=EUC-JP\">")
                                << QByteArray("euc-jp");
    // A declaration starting at byte 4096 is not found, so only the bytes before it are searched
    // and an empty result is expected.
    QTest::newRow("after 4096 bytes") << QByteArray(4096, ' ') + "<meta charset=\"Shift_JIS\">" << QByteArray();
}

void CharsetDeclarationTest::readerFindsTheDeclarationInTheHead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, charset);
    QCOMPARE(declaredCharset(bytes), charset);
}

QTEST_GUILESS_MAIN(CharsetDeclarationTest)
#include "tst_charset_declaration.moc"
