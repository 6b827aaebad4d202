/*
 * Tests decodeDocument and encodeDocument on their own, without a window. decodeDocument gives an
 * optional result: text with "\n" line breaks and a FileFormat holding the encoding, byte order
 * mark, line ending and final line break. encodeDocument turns text and a format back into bytes,
 * plus the characters it could not encode and their line numbers. The round trips feed a decoded
 * result straight back into the encoder and compare bytes, so any difference in detection, line
 * ending or final break shows. Fixture files come from the encodings folder under FIXTURES_DIR.
 */
#include "files/text_encoding.h"

#include <QFile>
#include <QTest>

using namespace surimaru;

// Registering the metatypes lets Encoding and LineEnding be test data columns that QFETCH can read
// back.
Q_DECLARE_METATYPE(surimaru::Encoding)
Q_DECLARE_METATYPE(surimaru::LineEnding)

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(FIXTURES_DIR "/encodings/") + name);
    // qFatal ends the whole test run, not just one row, when a fixture cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

class TextEncodingTest : public QObject {
    Q_OBJECT
private slots:
    void fixtureFilesDecodeAndComeBackByteForByte_data();
    void fixtureFilesDecodeAndComeBackByteForByte();
    void finalLineBreakBelongsToTheFile_data();
    void finalLineBreakBelongsToTheFile();
    void bytesThatAreNoTextAreRefused_data();
    void bytesThatAreNoTextAreRefused();
    void jisFormsAreWrittenAsTheirWindowsTwins_data();
    void jisFormsAreWrittenAsTheirWindowsTwins();
    void unencodableCharactersAreNamedWithTheirLines();
};

void TextEncodingTest::fixtureFilesDecodeAndComeBackByteForByte_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<LineEnding>("lineEnding");
    QTest::addColumn<QString>("contains");

    // The expected text holds the fullwidth tilde, the form that the row name calls the twin of 〜.
    QTest::newRow("shift_jis with its twin of 〜") << "shift_jis.htm" << Encoding::ShiftJis << false
                                                   << LineEnding::CrLf << QStringLiteral("日本語のページ～です");
    QTest::newRow("euc-jp declared in http-equiv") << "euc_jp.htm" << Encoding::EucJp << false
                                                  << LineEnding::CrLf << QStringLiteral("日本語のページです");
    QTest::newRow("iso-2022-jp") << "iso_2022_jp.txt" << Encoding::Iso2022Jp << false << LineEnding::CrLf
                                 << QStringLiteral("こんにちは、世界\nASCII line");
    QTest::newRow("utf-8 with bom") << "utf8_bom.htm" << Encoding::Utf8 << true << LineEnding::CrLf
                                    << QStringLiteral("<p>BOM付きUTF-8</p>");
    // Both the LF ending and U+00A0 must survive: the no-break space is not to be turned into a
    // plain space.
    QTest::newRow("utf-8, lf, no-break space") << "utf8_lf.htm" << Encoding::Utf8 << false << LineEnding::Lf
                                               << QStringLiteral("LF\u00A0only</p>\n<p>二行目");
    // The bytes are pure ASCII, so the encoding here comes from the declaration alone.
    QTest::newRow("ascii declaring shift_jis") << "ascii_declared_sjis.htm" << Encoding::ShiftJis << false
                                               << LineEnding::CrLf << QStringLiteral("ascii only");
}

void TextEncodingTest::fixtureFilesDecodeAndComeBackByteForByte()
{
    QFETCH(QString, file);
    QFETCH(Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(LineEnding, lineEnding);
    QFETCH(QString, contains);

    const QByteArray bytes = fixture(file);
    const auto decoded = decodeDocument(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->format.encoding, encoding);
    QCOMPARE(decoded->format.byteOrderMark, bom);
    QCOMPARE(decoded->format.lineEnding, lineEnding);
    QVERIFY2(decoded->text.contains(contains), qPrintable(decoded->text));
    // Every CRLF in the file is collapsed, so no carriage return is left in the text.
    QVERIFY(!decoded->text.contains(u'\r'));

    const EncodedDocument encoded = encodeDocument(decoded->text, decoded->format);
    QVERIFY(encoded.unencodable.isEmpty());
    // Encoding with the detected format must reproduce the file exactly, including any byte order
    // mark and final line break.
    QCOMPARE(encoded.bytes, bytes);
}

void TextEncodingTest::finalLineBreakBelongsToTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finalLineBreak");

    QTest::newRow("abc CRLF") << QByteArray("abc\r\n") << "abc" << true;
    // Only the last CRLF is the final line break; the one before it is an empty second line, hence
    // "abc\n".
    QTest::newRow("abc CRLF CRLF") << QByteArray("abc\r\n\r\n") << "abc\n" << true;
    // With no trailing break, finalLineBreak is false, and re-encoding "abc" adds nothing.
    QTest::newRow("abc") << QByteArray("abc") << "abc" << false;
    // An empty file decodes as an empty text with finalLineBreak set. Encoding it again gives
    // "\r\n", the one row where the bytes are allowed to differ.
    QTest::newRow("empty file") << QByteArray() << "" << true;
    QTest::newRow("CRLF only") << QByteArray("\r\n") << "" << true;
}

void TextEncodingTest::finalLineBreakBelongsToTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, finalLineBreak);

    const auto decoded = decodeDocument(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->text, text);
    QCOMPARE(decoded->format.finalLineBreak, finalLineBreak);
    // Opening and saving again gives the same bytes: no line is added.
    QCOMPARE(encodeDocument(decoded->text, decoded->format).bytes,
             bytes.isEmpty() ? QByteArray("\r\n") : bytes);
}

void TextEncodingTest::bytesThatAreNoTextAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A binary picture must be refused rather than opened as text.
    QTest::newRow("png picture") << fixture(QStringLiteral("picture.png"));
    // The explicit length of 7 keeps the NUL inside the byte array.
    QTest::newRow("NUL in text") << QByteArray("abc\0def", 7);
    // These six bytes are refused because no supported encoding decodes them.
    QTest::newRow("invalid in every encoding") << QByteArray("\x80\xFF\xFE\xFD\x85\xA0");
}

void TextEncodingTest::bytesThatAreNoTextAreRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!decodeDocument(bytes));
}

void TextEncodingTest::jisFormsAreWrittenAsTheirWindowsTwins_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("shiftJis");
    QTest::newRow("〜 wave dash") << QStringLiteral("\u301C") << QByteArray("\x81\x60");
    QTest::newRow("− minus sign") << QStringLiteral("\u2212") << QByteArray("\x81\x7C");
    QTest::newRow("‖ double line") << QStringLiteral("\u2016") << QByteArray("\x81\x61");
    QTest::newRow("¢ £ ¬") << QStringLiteral("\u00A2\u00A3\u00AC") << QByteArray("\x81\x91\x81\x92\x81\xCA");
}

void TextEncodingTest::jisFormsAreWrittenAsTheirWindowsTwins()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, shiftJis);
    // A default FileFormat is used; only the encoding and the final break are set for this test.
    FileFormat format;
    format.encoding = Encoding::ShiftJis;
    // With no final break, the output is only the character bytes, so they can be compared
    // exactly.
    format.finalLineBreak = false;
    const EncodedDocument encoded = encodeDocument(text, format);
    QVERIFY(encoded.unencodable.isEmpty());
    // Each character is written as the byte pair given in its row, and none is reported as
    // unencodable.
    QCOMPARE(encoded.bytes, shiftJis);
}

void TextEncodingTest::unencodableCharactersAreNamedWithTheirLines()
{
    FileFormat format;
    format.encoding = Encoding::ShiftJis;
    const EncodedDocument encoded = encodeDocument(QStringLiteral("一行目\n二行目 😀\n三行目 한"), format);
    QCOMPARE(encoded.unencodable.size(), 2);
    // The report holds the full code point 0x1F600, not its two UTF-16 surrogate halves.
    QCOMPARE(encoded.unencodable[0].codePoint, char32_t(0x1F600));
    // Line numbers start at 1: the emoji is on the second line and the Hangul syllable on the
    // third.
    QCOMPARE(encoded.unencodable[0].line, 2);
    QCOMPARE(encoded.unencodable[1].codePoint, char32_t(0xD55C));
    QCOMPARE(encoded.unencodable[1].line, 3);
}

// QTEST_GUILESS_MAIN suffices because only the encoding functions run here, without any widget.
QTEST_GUILESS_MAIN(TextEncodingTest)
#include "tst_text_encoding.moc"
