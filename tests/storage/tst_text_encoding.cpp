/*
 * Tests decodeDocument and encodeDocument as a pair. Decoding turns bytes into text with LF-only
 * line breaks plus a FileFormat holding the encoding, byte order mark, line ending and final
 * break. It also reports mixed line endings and characters whose code will change. Encoding turns
 * text and format back into bytes and lists, with their lines, the characters it cannot write so
 * that they read back the same. Most rows check that decoding and then encoding gives the original
 * bytes exactly; others settle which bytes are refused, which code a character with several gets,
 * and when a character is reported.
 */
#include "storage/text_encoding.h"

#include <QFile>
#include <QTest>

using namespace surimaru;

// Registers both enums so that they can serve as QTest columns.
Q_DECLARE_METATYPE(surimaru::Encoding)
Q_DECLARE_METATYPE(surimaru::LineEnding)

namespace {

// Reads a file from the encodings folder under the FIXTURES_DIR path given at build time. A
// missing file aborts the whole run and prints its name.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(FIXTURES_DIR "/encodings/") + name);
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
    void bytesComeBackExactly_data();
    void bytesComeBackExactly();
    void mixedLineEndingsAreNamedAndMadeOne_data();
    void mixedLineEndingsAreNamedAndMadeOne();
    void charactersThatWouldReadBackAsOthersAreNamed_data();
    void charactersThatWouldReadBackAsOthersAreNamed();
    void duplicateCodesComeBackAsTheFileHeldThem_data();
    void duplicateCodesComeBackAsTheFileHeldThem();
    void duplicateCodesHeldBothWaysAreNamed_data();
    void duplicateCodesHeldBothWaysAreNamed();
    void nulFromUtf16ReadsBackFromUtf8();
    void strayEscapeIsNoIso2022JpAndComesBack_data();
    void strayEscapeIsNoIso2022JpAndComesBack();
};

// Each row names a fixture file, the encoding, byte order mark and line ending the decoder must
// find, and text the decoded result must contain.
void TextEncodingTest::fixtureFilesDecodeAndComeBackByteForByte_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<LineEnding>("lineEnding");
    QTest::addColumn<QString>("contains");

    // The expected text holds the full-width tilde ～, so the file's code for it decodes to that
    // form and must still be written back as the same bytes.
    QTest::newRow("shift_jis with its twin of 〜") << "shift_jis.htm" << Encoding::ShiftJis << false
                                                   << LineEnding::CrLf << QStringLiteral("日本語のページ～です");
    QTest::newRow("euc-jp declared in http-equiv") << "euc_jp.htm" << Encoding::EucJp << false
                                                  << LineEnding::CrLf << QStringLiteral("日本語のページです");
    QTest::newRow("iso-2022-jp") << "iso_2022_jp.txt" << Encoding::Iso2022Jp << false << LineEnding::CrLf
                                 << QStringLiteral("こんにちは、世界\nASCII line");
    QTest::newRow("utf-8 with bom") << "utf8_bom.htm" << Encoding::Utf8 << true << LineEnding::CrLf
                                    << QStringLiteral("<p>BOM付きUTF-8</p>");
    QTest::newRow("utf-8, lf, no-break space") << "utf8_lf.htm" << Encoding::Utf8 << false << LineEnding::Lf
                                               << QStringLiteral("LF\u00A0only</p>\n<p>二行目");
    // Only ASCII bytes, yet reported as Shift_JIS, because the page's declaration decides here.
    QTest::newRow("ascii declaring shift_jis") << "ascii_declared_sjis.htm" << Encoding::ShiftJis << false
                                               << LineEnding::CrLf << QStringLiteral("ascii only");
    QTest::newRow("utf-16le with bom, crlf, surrogate pair")
        << "utf16le_bom.htm" << Encoding::Utf16LE << true << LineEnding::CrLf
        << QStringLiteral("<p>BOM付きのUTF-16です。\U00020BB7野家");
    QTest::newRow("utf-16be with bom, lf, surrogate pair")
        << "utf16be_bom.htm" << Encoding::Utf16BE << true << LineEnding::Lf
        << QStringLiteral("<p>BOM付きのUTF-16です。\U00020BB7野家");
    // No <meta charset>: the bytes alone tell the two apart.
    QTest::newRow("shift_jis page, undeclared") << "shift_jis_undeclared.htm" << Encoding::ShiftJis << false
                                                << LineEnding::CrLf << QStringLiteral("町の図書館だより　春の号");
    QTest::newRow("euc-jp page, undeclared") << "euc_jp_undeclared.htm" << Encoding::EucJp << false
                                             << LineEnding::CrLf << QStringLiteral("町の図書館だより　春の号");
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
    // Line breaks live only in format.lineEnding and the text holds LF alone, which is why no CR
    // may remain.
    QVERIFY(!decoded->text.contains(u'\r'));

    const EncodedDocument encoded = encodeDocument(decoded->text, decoded->format);
    QVERIFY(encoded.unencodable.isEmpty());
    // The saved bytes must equal the file byte for byte.
    QCOMPARE(encoded.bytes, bytes);
}

// abc CRLF CRLF reads as abc plus one LF, with a final break. An empty file counts as ending in a
// break, and empty text saved that way stays empty. A file of one CRLF must therefore read as one
// LF without a final break, since reading it as empty text with a break would save it as zero
// bytes.
void TextEncodingTest::finalLineBreakBelongsToTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finalLineBreak");

    QTest::newRow("abc CRLF") << QByteArray("abc\r\n") << "abc" << true;
    QTest::newRow("abc CRLF CRLF") << QByteArray("abc\r\n\r\n") << "abc\n" << true;
    QTest::newRow("abc") << QByteArray("abc") << "abc" << false;
    QTest::newRow("empty file") << QByteArray() << "" << true;
    QTest::newRow("CRLF only: an empty line") << QByteArray("\r\n") << "\n" << false;
    QTest::newRow("CRLF CRLF") << QByteArray("\r\n\r\n") << "\n" << true;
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
    QCOMPARE(encodeDocument(decoded->text, decoded->format).bytes, bytes);
}

// Rows that decodeDocument must turn down by returning no result.
void TextEncodingTest::bytesThatAreNoTextAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("png picture") << fixture(QStringLiteral("picture.png"));
    // Bytes that pass as Shift_JIS but hold a NUL: a binary file.
    QTest::newRow("日 NUL 本, no utf-8") << QByteArray("\x93\xFA\0\x96\x7B", 5);
    QTest::newRow("invalid in every encoding") << QByteArray("\x80\xFF\xFE\xFD\x85\xA0");
    // An odd byte cannot be a UTF-16 character: it would be lost on save.
    QTest::newRow("utf-16le, odd byte at the end") << QByteArray("\xFF\xFE" "a\0b", 5);
    QTest::newRow("utf-16be, odd byte at the end") << QByteArray("\xFE\xFF" "\0a\0", 5);
    // With a UTF-8 BOM in front, a character cut short at the end makes the whole file refused.
    QTest::newRow("utf-8 bom, cut in a character") << QByteArray("\xEF\xBB\xBF" "a\xE3\x81");
}

void TextEncodingTest::bytesThatAreNoTextAreRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!decodeDocument(bytes));
}

// Each character is encoded on its own as Shift_JIS and must give the listed code without being
// reported.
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
    FileFormat format;
    format.encoding = Encoding::ShiftJis;
    // Turned off so that the output is the character codes alone, with no line break appended.
    format.finalLineBreak = false;
    const EncodedDocument encoded = encodeDocument(text, format);
    QVERIFY(encoded.unencodable.isEmpty());
    QCOMPARE(encoded.bytes, shiftJis);
}

// 😀 is stored as two UTF-16 units, yet it is reported once with its full code point. Line numbers
// start at 1 and count LF-separated lines.
void TextEncodingTest::unencodableCharactersAreNamedWithTheirLines()
{
    FileFormat format;
    format.encoding = Encoding::ShiftJis;
    const EncodedDocument encoded = encodeDocument(QStringLiteral("一行目\n二行目 😀\n三行目 한"), format);
    QCOMPARE(encoded.unencodable.size(), 2);
    QCOMPARE(encoded.unencodable[0].codePoint, char32_t(0x1F600));
    QCOMPARE(encoded.unencodable[0].line, 2);
    QCOMPARE(encoded.unencodable[1].codePoint, char32_t(0xD55C));
    QCOMPARE(encoded.unencodable[1].line, 3);
}

// Edge cases that must decode and save back unchanged: empty input, BOMs alone or doubled, lone
// CRs and a lone surrogate.
void TextEncodingTest::bytesComeBackExactly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LineEnding>("lineEnding");

    // With no line break to go by, the line ending falls back to CRLF, as it does for the BOM-only
    // rows.
    QTest::newRow("empty file") << QByteArray() << LineEnding::CrLf;
    QTest::newRow("CRLF alone") << QByteArray("\r\n") << LineEnding::CrLf;
    QTest::newRow("LF alone") << QByteArray("\n") << LineEnding::Lf;
    QTest::newRow("utf-8 bom alone") << QByteArray("\xEF\xBB\xBF") << LineEnding::CrLf;
    QTest::newRow("utf-16le bom alone") << QByteArray("\xFF\xFE") << LineEnding::CrLf;
    QTest::newRow("utf-16be bom, CRLF") << QByteArray("\xFE\xFF\0\r\0\n", 6) << LineEnding::CrLf;
    QTest::newRow("a CR b CR") << QByteArray("a\rb\r") << LineEnding::Cr;
    // Two CRs in a row are two line breaks, not one.
    QTest::newRow("a CR CR b") << QByteArray("a\r\rb") << LineEnding::Cr;
    QTest::newRow("日 CR 本 CR, shift_jis") << QByteArray("\x93\xFA\r\x96\x7B\r") << LineEnding::Cr;
    QTest::newRow("日 CR 本 CR, euc-jp") << QByteArray("\xC6\xFC\r\xCB\xDC\r") << LineEnding::Cr;
    QTest::newRow("a CR b, utf-16le") << QByteArray("\xFF\xFE" "a\0\r\0b\0", 8) << LineEnding::Cr;
    QTest::newRow("a CR b CR, utf-16be") << QByteArray("\xFE\xFF" "\0a\0\r\0b\0\r", 10) << LineEnding::Cr;
    // A second BOM after the first must also come back, so it cannot be dropped as a marker.
    QTest::newRow("utf-8 bom bom abc") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "abc\r\n") << LineEnding::CrLf;
    QTest::newRow("utf-16le bom bom a") << QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6) << LineEnding::CrLf;
    QTest::newRow("utf-16be bom, swapped bom, a") << QByteArray("\xFE\xFF\xFF\xFE" "\0a", 6) << LineEnding::CrLf;
    // An unpaired surrogate is kept as it is and written back as the same two bytes.
    QTest::newRow("utf-16le lone surrogate") << QByteArray("\xFF\xFE\x00\xD8" "a\0", 6) << LineEnding::CrLf;
}

void TextEncodingTest::bytesComeBackExactly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(LineEnding, lineEnding);

    const auto decoded = decodeDocument(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->format.lineEnding, lineEnding);
    QVERIFY(!decoded->mixedLineEndings);
    QVERIFY(!decoded->text.contains(u'\r'));
    const EncodedDocument encoded = encodeDocument(decoded->text, decoded->format);
    QVERIFY(encoded.unencodable.isEmpty());
    QCOMPARE(encoded.bytes, bytes);
}

// The line ending used on save follows the file's breaks, and every break is rewritten to that one
// ending.
void TextEncodingTest::mixedLineEndingsAreNamedAndMadeOne_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<LineEnding>("lineEnding");
    QTest::addColumn<QByteArray>("saved");

    // Two CRLF against one LF, so CRLF wins and the LF is saved as CRLF.
    QTest::newRow("a CRLF b CRLF c LF") << QByteArray("a\r\nb\r\nc\n") << true << LineEnding::CrLf
                                        << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("a LF b LF c CRLF") << QByteArray("a\nb\nc\r\n") << true << LineEnding::Lf
                                      << QByteArray("a\nb\nc\n");
    QTest::newRow("a CR b CR c LF") << QByteArray("a\rb\rc\n") << true << LineEnding::Cr
                                    << QByteArray("a\rb\rc\r");
    // One CRLF and one LF, and the row requires CRLF.
    QTest::newRow("a CRLF b LF, a tie") << QByteArray("a\r\nb\n") << true << LineEnding::CrLf
                                        << QByteArray("a\r\nb\r\n");
    // LF followed by CR is not a CRLF pair, so it counts as two breaks, one LF and one CR, and the
    // row requires LF. On save the CR becomes a second LF.
    QTest::newRow("a LF CR b: two breaks") << QByteArray("a\n\rb") << true << LineEnding::Lf
                                           << QByteArray("a\n\nb");
    QTest::newRow("a LF b LF") << QByteArray("a\nb\n") << false << LineEnding::Lf << QByteArray("a\nb\n");
    // No break at all is not mixed, and the line ending reported is CRLF.
    QTest::newRow("no break") << QByteArray("a") << false << LineEnding::CrLf << QByteArray("a");
}

void TextEncodingTest::mixedLineEndingsAreNamedAndMadeOne()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mixed);
    QFETCH(LineEnding, lineEnding);
    QFETCH(QByteArray, saved);

    const auto decoded = decodeDocument(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->mixedLineEndings, mixed);
    QCOMPARE(decoded->format.lineEnding, lineEnding);
    QCOMPARE(encodeDocument(decoded->text, decoded->format).bytes, saved);
}

// Characters that encodeDocument reports because the encoding has no code for them, or because the
// written bytes would read back as something else. Each row lists the expected code points and
// 1-based lines in text order.
void TextEncodingTest::charactersThatWouldReadBackAsOthersAreNamed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QList<uint>>("codePoints");
    QTest::addColumn<QList<int>>("lines");

    const auto sjis = Encoding::ShiftJis;
    const auto euc = Encoding::EucJp;
    const auto jis = Encoding::Iso2022Jp;
    // A yen sign written as Shift_JIS is reported, and so is an overline in the next row.
    QTest::newRow("10¥, shift_jis") << QStringLiteral("10¥") << sjis << QList<uint>{0xA5} << QList<int>{1};
    QTest::newRow("a‾, shift_jis") << QStringLiteral("a\u203E") << sjis << QList<uint>{0x203E} << QList<int>{1};
    QTest::newRow("¥ LF ‾, euc-jp") << QStringLiteral("¥\n\u203E") << euc << QList<uint>{0xA5, 0x203E}
                                    << QList<int>{1, 2};
    QTest::newRow("a—b em dash, shift_jis") << QStringLiteral("a\u2014b") << sjis << QList<uint>{0x2014}
                                             << QList<int>{1};
    // Text that already spells an escape sequence would switch the character set when read, so its
    // ESC is reported.
    QTest::newRow("a ESC $B, iso-2022-jp") << QStringLiteral("a\x1B$B") << jis << QList<uint>{0x1B}
                                          << QList<int>{1};
    // An ESC that would make the file read as ISO-2022-JP.
    QTest::newRow("x LF ESC $B 0! ESC (B, shift_jis")
        << QStringLiteral("x\n\x1B$B0!\x1B(B") << sjis << QList<uint>{0x1B, 0x1B} << QList<int>{2, 2};
    QTest::newRow("ESC $B 0!, euc-jp") << QStringLiteral("\x1B$B0!") << euc << QList<uint>{0x1B} << QList<int>{1};
    // A stray ESC comes back as it is.
    QTest::newRow("日 ESC [31m, shift_jis") << QStringLiteral("日\x1B[31m") << sjis << QList<uint>{} << QList<int>{};
    QTest::newRow("日 ESC, euc-jp") << QStringLiteral("日\x1B") << euc << QList<uint>{} << QList<int>{};
    // A NUL in these makes the file read back as no text.
    QTest::newRow("日 LF NUL, shift_jis") << QStringLiteral("日\n\0") << sjis << QList<uint>{0} << QList<int>{2};
    QTest::newRow("NUL, euc-jp") << QString(QChar(0)) << euc << QList<uint>{0} << QList<int>{1};
    QTest::newRow("NUL, iso-2022-jp") << QString(QChar(0)) << jis << QList<uint>{0} << QList<int>{1};
    // Reports come in text order, each occurrence counts, and the unencodable 😀 sits between the
    // two yen signs.
    QTest::newRow("¥ LF 😀 LF ¥, in order") << QStringLiteral("¥\n😀\n¥") << sjis
                                            << QList<uint>{0xA5, 0x1F600, 0xA5} << QList<int>{1, 2, 3};
    // In ISO-2022-JP the yen sign is not reported, unlike in Shift_JIS and EUC-JP.
    QTest::newRow("¥ comes back from iso-2022-jp") << QStringLiteral("¥100") << jis << QList<uint>{}
                                                   << QList<int>{};
    // The wave dash is written as its twin code, which is not reported.
    QTest::newRow("twin 〜 is no report") << QStringLiteral("〜日本") << sjis << QList<uint>{} << QList<int>{};
    QTest::newRow("日本語 \\ ~") << QStringLiteral("日本語 \\ ~") << euc << QList<uint>{} << QList<int>{};
}

void TextEncodingTest::charactersThatWouldReadBackAsOthersAreNamed()
{
    QFETCH(QString, text);
    QFETCH(Encoding, encoding);
    QFETCH(QList<uint>, codePoints);
    QFETCH(QList<int>, lines);

    FileFormat format;
    format.encoding = encoding;
    const EncodedDocument encoded = encodeDocument(text, format);
    QList<uint> named;
    QList<int> namedLines;
    for (const auto &c : encoded.unencodable) {
        named << uint(c.codePoint);
        namedLines << c.line;
    }
    QCOMPARE(named, codePoints);
    QCOMPARE(namedLines, lines);
    // When nothing is reported, the bytes must decode again as the same encoding, so a save with
    // no report never turns into a file read as another encoding.
    if (codePoints.isEmpty()) {
        const auto decoded = decodeDocument(encoded.bytes);
        QVERIFY(decoded);
        QCOMPARE(decoded->format.encoding, encoding);
    }
}

// Files that use one of several codes for the same character. Decoding must report nothing, and
// saving must keep the code the file used.
void TextEncodingTest::duplicateCodesComeBackAsTheFileHeldThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");

    // A Shift_JIS character with two or three codes is written with the
    // code the file holds it with, in every row.
    QTest::newRow("纊 as NEC-selected ED40") << QByteArray("\x93\xFA\xED\x40") << QByteArray("\x93\xFA\xED\x40");
    QTest::newRow("纊 as IBM FA5C") << QByteArray("\x93\xFA\xFA\x5C") << QByteArray("\x93\xFA\xFA\x5C");
    QTest::newRow("髙 﨑 as NEC-selected EEE0 ED95") << QByteArray("\xEE\xE0\xED\x95") << QByteArray("\xEE\xE0\xED\x95");
    QTest::newRow("髙 﨑 as IBM FBFC FAB1") << QByteArray("\xFB\xFC\xFA\xB1") << QByteArray("\xFB\xFC\xFA\xB1");
    QTest::newRow("≒ ∵ as NEC row 13 8790 879A") << QByteArray("\x87\x90\x87\x9A") << QByteArray("\x87\x90\x87\x9A");
    QTest::newRow("￢ as NEC-selected EEF9") << QByteArray("\x93\xFA\xEE\xF9") << QByteArray("\x93\xFA\xEE\xF9");
    QTest::newRow("Ⅰ ∵ ￢ 纊 as IBM FA4A FA5B FA54 FA5C")
        << QByteArray("\xFA\x4A\xFA\x5B\xFA\x54\xFA\x5C") << QByteArray("\xFA\x4A\xFA\x5B\xFA\x54\xFA\x5C");
    // An escape to the set already in use says nothing and is left out.
    QTest::newRow("亜 ESC $B ESC $B 亜, iso-2022-jp") << QByteArray("\x1B$B0!\x1B$B0!\x1B(B")
                                                      << QByteArray("\x1B$B0!0!\x1B(B");
}

// Besides equal bytes, decoding the saved bytes must give the same format and text, so the saved
// file is read the same way again.
void TextEncodingTest::duplicateCodesComeBackAsTheFileHeldThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    const auto decoded = decodeDocument(bytes);
    QVERIFY(decoded);
    QVERIFY(decoded->recodedCharacters.isEmpty());
    const EncodedDocument encoded = encodeDocument(decoded->text, decoded->format);
    QVERIFY(encoded.unencodable.isEmpty());
    QCOMPARE(encoded.bytes, saved);
    const auto again = decodeDocument(encoded.bytes);
    QVERIFY(again);
    QCOMPARE(again->format, decoded->format);
    QCOMPARE(again->text, decoded->text);
}

// A file holding one character under two codes. Decoding reports the occurrence whose code will
// change, with its line, the code it had and the code it will get.
void TextEncodingTest::duplicateCodesHeldBothWaysAreNamed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("readCode");
    QTest::addColumn<QByteArray>("savedCode");

    QTest::newRow("纊 ED40 CRLF 纊 FA5C") << QByteArray("\xED\x40\r\n\xFA\x5C") << 0x7E8Au << 2
                                         << QByteArray("\xFA\x5C") << QByteArray("\xED\x40");
    QTest::newRow("≒ 81E0 CR ≒ 8790") << QByteArray("\x81\xE0\r\x87\x90") << 0x2252u << 1
                                     << QByteArray("\x81\xE0") << QByteArray("\x87\x90");
}

void TextEncodingTest::duplicateCodesHeldBothWaysAreNamed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, codePoint);
    QFETCH(int, line);
    QFETCH(QByteArray, readCode);
    QFETCH(QByteArray, savedCode);

    const auto decoded = decodeDocument(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->format.encoding, Encoding::ShiftJis);
    QCOMPARE(decoded->recodedCharacters.size(), 1);
    const RecodedCharacter &recoded = decoded->recodedCharacters[0];
    QCOMPARE(uint(recoded.codePoint), codePoint);
    QCOMPARE(recoded.line, line);
    QCOMPARE(recoded.readCode, readCode);
    QCOMPARE(recoded.savedCode, savedCode);
    // What Save writes is what was named: the other code, nothing else.
    const QByteArray saved = encodeDocument(decoded->text, decoded->format).bytes;
    // replace swaps every occurrence of readCode, so the saved bytes may differ from the file in
    // those codes only.
    QCOMPARE(saved, QByteArray(bytes).replace(readCode, savedCode));
}

void TextEncodingTest::nulFromUtf16ReadsBackFromUtf8()
{
    // Written as UTF-8, a NUL the UTF-16 file held is read back as text.
    const auto fromUtf16 = decodeDocument(QByteArray("\xFF\xFE" "a\0\0\0b\0\r\0\n\0", 12));
    // Twelve bytes: a BOM, then a, NUL, b, CR and LF as UTF-16LE units, so the text is a, NUL, b
    // with a final CRLF break.
    QVERIFY(fromUtf16);
    QCOMPARE(fromUtf16->text, QStringView(u"a\0b", 3).toString());
    FileFormat utf8 = fromUtf16->format;
    // Only the encoding and the BOM change. Line ending and final break carry over, and reopening
    // must report exactly this format.
    utf8.encoding = Encoding::Utf8;
    utf8.byteOrderMark = false;
    const EncodedDocument encoded = encodeDocument(fromUtf16->text, utf8);
    // Unlike in the Shift_JIS, EUC-JP and ISO-2022-JP rows above, a NUL written as UTF-8 is not
    // reported.
    QVERIFY(encoded.unencodable.isEmpty());
    const auto reopened = decodeDocument(encoded.bytes);
    QVERIFY(reopened);
    QCOMPARE(reopened->format, utf8);
    QCOMPARE(reopened->text, fromUtf16->text);
}

// Files with an ESC that starts no ISO-2022-JP sequence must not be taken as ISO-2022-JP, and they
// must save back unchanged.
void TextEncodingTest::strayEscapeIsNoIso2022JpAndComesBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");

    // A declaration of iso-2022-jp is not enough when the ESC starts no escape of that encoding,
    // so the bytes are read as UTF-8.
    QTest::newRow("ascii ESC [31m, declaring iso-2022-jp")
        << QByteArray("<meta charset=\"iso-2022-jp\">\r\na\x1B[31mb\r\n") << Encoding::Utf8;
    // The same bytes declaring Shift_JIS are read as Shift_JIS.
    QTest::newRow("ascii ESC [31m, declaring shift_jis")
        << QByteArray("<meta charset=\"Shift_JIS\">\r\na\x1B[31mb\r\n") << Encoding::ShiftJis;
    QTest::newRow("ascii, ESC at the end") << QByteArray("a\r\n\x1B") << Encoding::Utf8;
    QTest::newRow("日 ESC 本, shift_jis") << QByteArray("\x93\xFA\x1B\x96\x7B\r\n") << Encoding::ShiftJis;
    QTest::newRow("日 ESC, euc-jp") << QByteArray("\xC6\xFC\x1B\r\n") << Encoding::EucJp;
    // A proper pair of escapes still reads as ISO-2022-JP.
    QTest::newRow("亜 in ESC $B ... ESC (B: iso-2022-jp") << QByteArray("\x1B$B0!\x1B(B\r\n") << Encoding::Iso2022Jp;
}

void TextEncodingTest::strayEscapeIsNoIso2022JpAndComesBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    const auto decoded = decodeDocument(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->format.encoding, encoding);
    const EncodedDocument encoded = encodeDocument(decoded->text, decoded->format);
    QVERIFY(encoded.unencodable.isEmpty());
    QCOMPARE(encoded.bytes, bytes);
}

// A QCoreApplication main with no GUI. The moc include provides the meta-object code for the
// Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TextEncodingTest)
#include "tst_text_encoding.moc"
