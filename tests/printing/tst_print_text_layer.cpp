/*
 * Tests how a printed PDF's text layer is restored. equivalentIdeograph maps CJK and Kangxi
 * radical code points to ideographs, and restoredToUnicodeMap rewrites radical entries in a
 * ToUnicode map when the matching ideograph appears in the printed text. restorePdfTextLayer
 * rewrites a PDF file in place. The round-trip cases draw lines with Qt's PDF writer, restore the
 * file, check that every cross-reference offset still points at its object, and compare
 * pdftotext's output with what was drawn. Other cases show that files needing no change keep their
 * bytes and that malformed maps or files give an empty result.
 */
#include "printing/print_radical_table.h"
#include "printing/print_text_layer.h"

#include "shell/application.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace surimaru;

namespace {

struct PdfText {
    QString text;
    // Standard error of pdftotext, or the fixed failure text when the tool does not run or exits
    // non-zero. The cases expect it to be empty.
    QString errors;   // what pdftotext complains of
};

PdfText pdfText(const QString &path)
{
    QProcess process;
    // "-" as the output file makes pdftotext write to standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                QStringLiteral("-")});
    // A process that cannot start, times out or exits with an error is folded into errors, so the
    // comparison with an empty string catches it.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {QString(), QStringLiteral("pdftotext failed")};
    return {QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

// Draws each line in the font the program uses for documents, one under
// the other, into a PDF as the print job does.
bool writePdf(const QString &path, const QStringList &lines)
{
    QPdfWriter writer(path);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 12));
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(200, 400 + 300 * i), lines[i]);
    return painter.end();
}

// Says which objects of the cross-reference table do not start where it says.
QStringList misplacedObjects(const QByteArray &pdf)
{
    const QRegularExpression startxref(QStringLiteral("startxref\\n(\\d+) *\\n"));
    // startxref and its offset sit in the file's last bytes, so only the final 64 are searched.
    const auto match = startxref.match(QString::fromLatin1(pdf.right(64)));
    if (!match.hasMatch())
        return {QStringLiteral("no startxref")};
    const qsizetype tableAt = match.captured(1).toLongLong();
    const QList<QByteArray> lines = pdf.mid(tableAt).split('\n');
    if (lines.value(0) != "xref")
        return {QStringLiteral("no xref at startxref")};
    const int count = lines.value(1).split(' ').value(1).toInt();
    QStringList misplaced;
    for (int number = 1; number < count; ++number) {
        const QByteArray entry = lines.value(2 + number);
        // Free entries are skipped. Only in-use entries, which end in "n " once split at line
        // feeds, give an offset.
        if (!entry.endsWith("n "))
            continue;
        // The first ten digits of an entry are the byte offset, where "n 0 obj" must begin.
        if (!pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(number) + " 0 obj"))
            misplaced << QString::number(number);
    }
    return misplaced;
}

} // namespace

class PrintTextLayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void radicalsStandForTheirIdeographs_data();
    void radicalsStandForTheirIdeographs();
    void printedKanjiReadBack_data();
    void printedKanjiReadBack();
    void fileWithNothingToRestoreIsLeftAlone();
    void unreadableMapIsLeftAlone();
};

void PrintTextLayerTest::initTestCase()
{
    setUpJapaneseEnvironment(*qApp);   // the fonts substituted for the Windows ones
}

void PrintTextLayerTest::radicalsStandForTheirIdeographs_data()
{
    QTest::addColumn<uint>("radical");
    QTest::addColumn<uint>("ideograph");
    // U+2F2D maps to U+5C71 山.
    QTest::newRow("⼭ KANGXI RADICAL MOUNTAIN") << 0x2F2Du << 0x5C71u;
    QTest::newRow("⽰ KANGXI RADICAL SPIRIT") << 0x2F70u << 0x793Au;
    QTest::newRow("⻝ CJK RADICAL EAT ONE") << 0x2EDDu << 0x98DFu;
    QTest::newRow("⼀ first Kangxi radical") << 0x2F00u << 0x4E00u;
    QTest::newRow("⿕ last Kangxi radical") << 0x2FD5u << 0x9FA0u;
    // An ideograph is not a radical, so it gives 0 rather than itself. Kana gives 0 as well.
    QTest::newRow("山 an ideograph itself") << 0x5C71u << 0u;
    QTest::newRow("あ kana") << 0x3042u << 0u;
}

void PrintTextLayerTest::radicalsStandForTheirIdeographs()
{
    QFETCH(uint, radical);
    QFETCH(uint, ideograph);
    QCOMPARE(uint(equivalentIdeograph(radical)), ideograph);
}

void PrintTextLayerTest::printedKanjiReadBack_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");   // pdftotext's lines, joined by |
    QTest::newRow("山田太郎の手書き日本文表示")
        << QStringList{QStringLiteral("山田太郎の手書き日本文表示")}
        << QStringLiteral("山田太郎の手書き日本文表示");
    QTest::newRow("食べる")
        << QStringList{QStringLiteral("食べる")} << QStringLiteral("食べる");
    // These are the ideographs of the first ten Kangxi radicals, U+2F00 to U+2F09, printed side by
    // side.
    QTest::newRow("一丨丶丿乙亅二亠人儿: ten radicals in a row, one range")
        << QStringList{QStringLiteral("一丨丶丿乙亅二亠人儿")} << QStringLiteral("一丨丶丿乙亅二亠人儿");
    // The printed set holds ⼭ but not 山, and the radical is expected to read back unchanged.
    QTest::newRow("⼭ a radical printed alone stays a radical")
        << QStringList{QStringLiteral("⼭は部首")} << QStringLiteral("⼭は部首");
    QTest::newRow("kanji mixed with Latin on two lines")
        << QStringList{QStringLiteral("<p>日本</p>"), QStringLiteral("文字 abc")}
        << QStringLiteral("<p>日本</p>|文字 abc");
}

void PrintTextLayerTest::printedKanjiReadBack()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.pdf"));
    QVERIFY(writePdf(path, lines));

    // The code points of all lines together decide which radicals are restored.
    QVERIFY(restorePdfTextLayer(path, codePointsOf(lines.join(QString()))));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Rewriting maps changes object lengths. An empty list shows every in-use offset still starts
    // its object.
    QCOMPARE(misplacedObjects(file.readAll()), QStringList());
    const PdfText read = pdfText(path);
    QCOMPARE(read.errors, QString());
    // Empty lines in pdftotext's output are dropped, so only text lines are compared.
    QStringList readLines = read.text.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(readLines.join(u'|'), expected);
}

void PrintTextLayerTest::fileWithNothingToRestoreIsLeftAlone()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kana.pdf"));
    QVERIFY(writePdf(path, {QStringLiteral("かなだけ")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Kana only: no radical's ideograph was printed, yet the call reports success and the bytes
    // must stay as they were.
    QVERIFY(restorePdfTextLayer(path, codePointsOf(QStringLiteral("かなだけ"))));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void PrintTextLayerTest::unreadableMapIsLeftAlone()
{
    const QSet<char32_t> printed = codePointsOf(QStringLiteral("山"));
    // One bfchar entry maps a glyph to ⼭. With 山 printed, only the target code changes and the
    // rest of the map is kept byte for byte.
    const QByteArray readable = "begincmap\n1 beginbfchar\n<0001> <2F2D>\nendbfchar\nendcmap\n";
    QCOMPARE(restoredToUnicodeMap(readable, printed),
             QByteArray("begincmap\n1 beginbfchar\n<0001> <5C71>\nendbfchar\nendcmap\n"));
    // The missing ">" makes the map unparseable, and the result is empty rather than partial.
    QCOMPARE(restoredToUnicodeMap("begincmap\n1 beginbfchar\n<0001> <2F2D\nendbfchar\nendcmap\n", printed),
             QByteArray());
    // A bfrange whose start is above its end also gives an empty result.
    QCOMPARE(restoredToUnicodeMap("begincmap\n1 beginbfrange\n<0002> <0001> <2F2D>\nendbfrange\nendcmap\n",
                                  printed),
             QByteArray());
    // Without a cross-reference table, no rewritten file is produced.
    QCOMPARE(restoredPdfTextLayer("%PDF-1.4\nno cross-reference table\n", printed), QByteArray());
}

// Creates the application object that initTestCase reaches through qApp.
QTEST_MAIN(PrintTextLayerTest)
#include "tst_print_text_layer.moc"
