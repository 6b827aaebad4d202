/*
 * Tests the print and page set-up commands by sending print jobs to PDF files and reading them
 * back with the pdftotext and pdfinfo tools. Each test builds a TestWindow, loads text into the
 * active document, queues answers for the stubbed print or page set-up dialogs, and runs a command
 * by name; the checks after that call expect the job to be over. duringJob schedules work for
 * while the progress dialog is up, so tests can stop the job, change documents or issue commands
 * mid-print. Expected pages come from laying the document out again with the program's own layout
 * on the same printer.
 */
#include "test_window.h"

#include "printing/page_layout.h"
#include "printing/print_commands.h"
#include "printing/print_device.h"
#include "printing/print_progress_dialog.h"
#include "shell/application.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Looks the commands up by object name among the window's children; findChild gives null when
// there is none.
PrintCommands *printCommands(TestWindow &w)
{
    return w->findChild<PrintCommands *>(QStringLiteral("PrintCommands"));
}

// Null whenever no job is showing progress, which the tests use to check that a job has ended.
PrintProgressDialog *progressDialog(TestWindow &w)
{
    return w->findChild<PrintProgressDialog *>(QStringLiteral("frmPrint"));
}

// Sends the print jobs of the window to a PDF file.
void printToPdf(TestWindow &w, const QString &path)
{
    // Later jobs go through this same printer object, so the PDF output set here holds for the
    // command run afterwards.
    QPrinter *printer = printCommands(w)->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
}

// Marks the loaded text as unchanged, as if freshly opened.
DocumentWindow *documentWith(TestWindow &w, const QString &text)
{
    DocumentWindow *document = w.active();
    document->loadText(text);
    document->setChanged(false);
    return document;
}

QString today()
{
    // Uses the current locale's short date; initTestCase checks that it has the yyyy/MM/dd form
    // the footer is compared against.
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// The pages of a PDF as pdftotext lays their text out.
QStringList pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // An empty list on any failure of the tool makes the page-count checks fail.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    // pdftotext ends every page with a form feed, so three pages split into four pieces, the last
    // one blank, which is then dropped.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Width and height of the first page, in points, as pdfinfo reads them.
QSizeF pdfPageSize(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    // Takes the two numbers from pdfinfo's "Page size: W x H pts" line; with no match the result
    // is the default QSizeF, which isValid rejects.
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QStringList nonEmptyLines(const QString &page)
{
    // Trims the spacing that -layout adds and drops blank lines, since empty document lines leave
    // nothing visible on the page.
    QStringList lines;
    for (const QString &line : page.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// How the program's layout places the document on the window's printer.
QList<LaidOutPage> layoutOnPrinter(TestWindow &w, DocumentWindow *document, const PrintSource &source)
{
    QPrinter *printer = printCommands(w)->printer();
    // Measures with the document's font on the printer's own resolution, as a real job would.
    const FontTextMeasure measure(document->textControl()->font(), printer);
    // Page metrics come from the line height and the printable area in millimetres, so orientation
    // and margins on the printer change the expected page breaks.
    const auto metrics = PageMetrics::forPrintableArea(measure.lineHeight(),
                                                       printer->pageRect(QPrinter::Millimeter).size());
    PageRecorder recorder;
    layOutDocument(source, *metrics, measure, recorder);
    return recorder.pages();
}

QString sampleText(int lineCount)
{
    // Needs lineCount of at least 4 for the inserts below; for 10 the result has 12 lines: items 1
    // to 3, the wide line, item 4, an empty line, then items 5 to 10.
    QStringList lines;
    for (int i = 1; i <= lineCount; ++i)
        lines << QStringLiteral("<p class=\"item\">項目%1</p>").arg(i);
    // One line far wider than the page, wide and narrow characters mixed,
    // with kanji that the font draws with the glyphs of radicals.
    lines.insert(3, QStringLiteral("<td>山田太郎の手書き日本文表示</td>").repeated(12));
    // An empty line, which shows up on paper as nothing and is removed from expected bodies.
    lines.insert(5, QString());
    return lines.join(u'\n');
}

// Runs action inside the print job, while it lets the user interface run:
// at its first pause when squares is 0, otherwise once frmPrint shows at
// least that many squares. Returns a flag that tells whether it ran.
std::shared_ptr<bool> duringJob(TestWindow &w, int squares, std::function<void(PrintProgressDialog *)> action)
{
    // Shared so the caller can still read the flag after the timer and the connection have run.
    auto ran = std::make_shared<bool>(false);
    // A zero timer fires only when the event loop runs, which happens once the job lets the
    // interface run; without a progress dialog then, nothing runs and the flag stays false.
    QTimer::singleShot(0, w.window.get(), [&w, squares, action, ran] {
        PrintProgressDialog *progress = progressDialog(w);
        if (!progress)
            return;
        if (squares == 0) {
            *ran = true;
            action(progress);
            return;
        }
        // The bar is a line edit whose text is one square per step, so its length counts progress.
        auto *bar = progress->findChild<QLineEdit *>(QStringLiteral("Text1"));
        QObject::connect(bar, &QLineEdit::textChanged, progress, [=](const QString &text) {
            // The flag keeps the action to one run even as the bar keeps growing.
            if (*ran || text.size() < squares)
                return;
            *ran = true;
            // Runs the action from the event loop rather than inside the bar's signal, so stopping
            // or closing does not happen partway through the dialog's own update.
            QTimer::singleShot(0, progress, [=] { action(progress); });
        });
    });
    return ran;
}

void clickStop(PrintProgressDialog *progress)
{
    QTest::mouseClick(progress->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
}

} // namespace

class PrintCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void printerIsMadeOnFirstUse();
    void cancelledPrintDialogPrintsNothing();
    void documentPrintsToPdf_data();
    void documentPrintsToPdf();
    void emptyDocumentPrintsOnePage();
    void progressEndsWithTwentyFiveSquares();

    void stopDiscardsTheJob_data();
    void stopDiscardsTheJob();
    void documentChangesDoNotReachTheJob_data();
    void documentChangesDoNotReachTheJob();
    void closingTheMainWindowStopsTheJob();
    void printCommandsWaitWhileAJobRuns();
};

void PrintCommandsTest::initTestCase()
{
    // As the program starts: Japanese dates, installed fonts for the Windows ones.
    setUpJapaneseEnvironment(*qApp);
    // The footer check compares against today(), so the locale set above must give this date form.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(today()).hasMatch());
}

void PrintCommandsTest::printerIsMadeOnFirstUse()
{
    TestWindow w;
    PrintCommands *commands = printCommands(w);
    QVERIFY(commands);
    // No printer exists before any command needs one.
    QVERIFY(!commands->hasPrinter());

    // No answer is queued, yet the dialog still counts as shown and the printer now exists.
    w.run(QStringLiteral("FilePageStyle"));
    QCOMPARE(w.dialogs.pageSetups, 1);
    QVERIFY(commands->hasPrinter());
    QPrinter *printer = commands->printer();

    w.dialogs.pageSetupAnswers << true;
    w.run(QStringLiteral("FilePageStyle"));
    w.run(QStringLiteral("FIlePrint"));
    QCOMPARE(w.dialogs.pageSetups, 2);
    QCOMPARE(w.dialogs.prints, 1);
    // Page set-up and printing reuse the printer made first, so settings carry over between jobs.
    QCOMPARE(commands->printer(), printer);
}

void PrintCommandsTest::cancelledPrintDialogPrintsNothing()
{
    TestWindow w;
    documentWith(w, sampleText(10));
    printToPdf(w, w.path(QStringLiteral("out.pdf")));
    // False makes the stubbed print dialog cancel.
    w.dialogs.printAnswers << false;
    w.run(QStringLiteral("FIlePrint"));
    QCOMPARE(w.dialogs.prints, 1);
    QVERIFY(!QFile::exists(w.path(QStringLiteral("out.pdf"))));
    QVERIFY(!progressDialog(w));
    QVERIFY(w.dialogs.messages.isEmpty());
}

void PrintCommandsTest::documentPrintsToPdf_data()
{
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("portrait") << QPageLayout::Portrait;
    QTest::newRow("landscape") << QPageLayout::Landscape;
}

void PrintCommandsTest::documentPrintsToPdf()
{
    QFETCH(QPageLayout::Orientation, orientation);
    TestWindow w;
    DocumentWindow *document = documentWith(w, sampleText(100));
    const QString pdf = w.path(QStringLiteral("out.pdf"));
    printToPdf(w, pdf);
    // As if chosen in the page set-up dialog: later jobs keep it.
    printCommands(w)->printer()->setPageOrientation(orientation);
    w.dialogs.pageSetupAnswers << true;
    w.run(QStringLiteral("FilePageStyle"));

    w.dialogs.printAnswers << true;
    w.run(QStringLiteral("FIlePrint"));

    const QSizeF pageSize = pdfPageSize(pdf);
    QVERIFY(pageSize.isValid());
    // A landscape page is wider than tall; portrait the other way round.
    QCOMPARE(pageSize.width() > pageSize.height(), orientation == QPageLayout::Landscape);
    // 無題0 is the title the tests expect on the first untitled document.
    const PrintSource source{QStringLiteral("無題0"), document->text(), today()};
    const QList<LaidOutPage> expected = layoutOnPrinter(w, document, source);
    // At least three pages, so that page breaks in the middle are also compared.
    QVERIFY(expected.size() >= 3);
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), expected.size());
    QStringList printedBody;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QStringList lines = nonEmptyLines(pages[i]);
        QVERIFY(lines.size() >= 2);
        // First line is the header: title at the start, page label at the end; the last line is
        // the footer with program name and date.
        QVERIFY2(lines.first().startsWith(QStringLiteral("無題0")), qPrintable(lines.first()));
        QVERIFY2(lines.first().endsWith(pageLabel(int(i) + 1)), qPrintable(lines.first()));
        QVERIFY2(lines.last().startsWith(QStringLiteral("Surihon")), qPrintable(lines.last()));
        QVERIFY2(lines.last().endsWith(today()), qPrintable(lines.last()));
        // Everything between header and footer is body text.
        const QStringList body = lines.mid(1, lines.size() - 2);
        QStringList expectedBody = expected[i].bodyLines();
        expectedBody.removeAll(QString());
        QCOMPARE(body, expectedBody);
        printedBody << body;
    }
    // The wide line went on over several printed lines, nothing lost.
    QCOMPARE(printedBody.join(QString()), QString(document->text()).remove(u'\n'));
    // The 100 items plus the wide line make 101 non-empty lines, so more than 101 printed lines
    // means the wide line wrapped.
    QVERIFY(printedBody.size() > 101);
    QVERIFY(!progressDialog(w));
}

void PrintCommandsTest::emptyDocumentPrintsOnePage()
{
    TestWindow w;
    documentWith(w, QString());
    const QString pdf = w.path(QStringLiteral("empty.pdf"));
    printToPdf(w, pdf);
    w.dialogs.printAnswers << true;
    w.run(QStringLiteral("FIlePrint"));

    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = nonEmptyLines(pages[0]);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("無題0")));
    QVERIFY(lines[0].endsWith(QStringLiteral("1項")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Surihon")));
    QVERIFY(lines[1].endsWith(today()));
}

void PrintCommandsTest::progressEndsWithTwentyFiveSquares()
{
    TestWindow w;
    documentWith(w, sampleText(60));
    printToPdf(w, w.path(QStringLiteral("out.pdf")));
    QStringList shown;
    // With 0 squares the hook is installed at the job's first pause, before the bar has grown, so
    // every state of the bar is recorded.
    auto ran = duringJob(w, 0, [&shown](PrintProgressDialog *progress) {
        QObject::connect(progress->findChild<QLineEdit *>(QStringLiteral("Text1")), &QLineEdit::textChanged,
                         [&shown](const QString &text) { shown << text; });
    });
    w.dialogs.printAnswers << true;
    w.run(QStringLiteral("FIlePrint"));

    QVERIFY(*ran);
    QVERIFY(shown.size() >= 2);
    for (qsizetype i = 1; i < shown.size(); ++i)
        QVERIFY(shown[i].size() > shown[i - 1].size());
    // A finished job shows 25 black squares, U+25A0.
    QCOMPARE(shown.last(), QString(25, QChar(0x25A0)));
    QVERIFY(!progressDialog(w));
    QVERIFY(QFile::exists(w.path(QStringLiteral("out.pdf"))));
}

void PrintCommandsTest::stopDiscardsTheJob_data()
{
    QTest::addColumn<int>("squares");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("fileExisted");

    // The second column is how many squares must show before stopping; the close box row closes
    // the dialog instead of clicking the stop button.
    QTest::newRow("[stop] before the first line") << 0 << false << false;
    QTest::newRow("[stop] on the second page") << 12 << false << false;
    QTest::newRow("[stop] over an existing file") << 12 << false << true;
    QTest::newRow("[close box] on the first page") << 2 << true << false;
}

void PrintCommandsTest::stopDiscardsTheJob()
{
    QFETCH(int, squares);
    QFETCH(bool, closeBox);
    QFETCH(bool, fileExisted);
    TestWindow w;
    documentWith(w, sampleText(150));
    const QString pdf = w.path(QStringLiteral("out.pdf"));
    // An earlier file at the target path must survive a stopped job untouched.
    if (fileExisted) {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier job");
    }
    printToPdf(w, pdf);
    auto ran = duringJob(w, squares, [closeBox](PrintProgressDialog *progress) {
        if (closeBox)
            progress->close();
        else
            clickStop(progress);
    });
    w.dialogs.printAnswers << true;
    w.run(QStringLiteral("FIlePrint"));

    QVERIFY(*ran);
    QVERIFY(!progressDialog(w));
    QVERIFY(w.dialogs.messages.isEmpty());
    if (fileExisted) {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier job"));
    } else {
        QVERIFY(!QFile::exists(pdf));
    }
    // The "*.pdf*" pattern also catches files named after the PDF with something appended, so a
    // stopped job leaves nothing extra in the folder.
    QCOMPARE(QDir(w.folder.path()).entryList({QStringLiteral("*.pdf*")}).size(), fileExisted ? 1 : 0);
}

void PrintCommandsTest::documentChangesDoNotReachTheJob_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("printed document closed") << "close";
    QTest::newRow("printed document typed in") << "type";
    QTest::newRow("other document made active and typed in") << "other";
}

void PrintCommandsTest::documentChangesDoNotReachTheJob()
{
    QFETCH(QString, change);
    TestWindow w;
    DocumentWindow *printed = documentWith(w, sampleText(150));
    const QString text = printed->text();
    const QString pdf = w.path(QStringLiteral("out.pdf"));
    printToPdf(w, pdf);
    // After five squares the job is under way; each row then changes the documents in its own way.
    auto ran = duringJob(w, 5, [&w, printed, change](PrintProgressDialog *) {
        if (change == QStringLiteral("close")) {
            printed->close();
        } else if (change == QStringLiteral("type")) {
            printed->setSelStart(0);
            printed->setSelText(QStringLiteral("<added>"));
        } else {
            DocumentWindow *other = w->createDocument(QStringLiteral("無題9"));
            other->setSelText(QStringLiteral("<other>"));
        }
    });
    w.dialogs.printAnswers << true;
    w.run(QStringLiteral("FIlePrint"));

    QVERIFY(*ran);
    const QStringList pages = pdfPages(pdf);
    QVERIFY(pages.size() >= 3);
    QStringList body;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QStringList lines = nonEmptyLines(pages[i]);
        QVERIFY2(lines.first().startsWith(QStringLiteral("無題0")), qPrintable(lines.first()));
        body << lines.mid(1, lines.size() - 2);
    }
    // The PDF still holds exactly the text as it was when printing started.
    QCOMPARE(body.join(QString()), QString(text).remove(u'\n'));
}

void PrintCommandsTest::closingTheMainWindowStopsTheJob()
{
    TestWindow w;
    documentWith(w, sampleText(150));
    const QString pdf = w.path(QStringLiteral("out.pdf"));
    printToPdf(w, pdf);
    // Closes the main window while the job is still printing.
    auto ran = duringJob(w, 5, [&w](PrintProgressDialog *) { w->close(); });
    w.dialogs.printAnswers << true;
    w.run(QStringLiteral("FIlePrint"));

    QVERIFY(*ran);
    QVERIFY(w->isHidden());
    // The window is hidden, its documents closed, and no partial PDF remains.
    QCOMPARE(w->documentCount(), 0);
    QVERIFY(!progressDialog(w));
    QVERIFY(!QFile::exists(pdf));
}

void PrintCommandsTest::printCommandsWaitWhileAJobRuns()
{
    TestWindow w;
    DocumentWindow *document = documentWith(w, sampleText(150));
    const QString pdf = w.path(QStringLiteral("out.pdf"));
    printToPdf(w, pdf);
    auto ran = duringJob(w, 5, [&w](PrintProgressDialog *) {
        // Issued mid-job; the unchanged dialog counts below show both were ignored, and the queued
        // answers go unused.
        w.run(QStringLiteral("FIlePrint"));
        w.run(QStringLiteral("FilePageStyle"));
    });
    w.dialogs.printAnswers << true << true;
    w.dialogs.pageSetupAnswers << true;
    w.run(QStringLiteral("FIlePrint"));

    QVERIFY(*ran);
    QCOMPARE(w.dialogs.prints, 1);
    QCOMPARE(w.dialogs.pageSetups, 0);
    const PrintSource source{QStringLiteral("無題0"), document->text(), today()};
    // The single job printed the whole document.
    QCOMPARE(pdfPages(pdf).size(), layoutOnPrinter(w, document, source).size());
    QVERIFY(!printCommands(w)->isPrinting());

    // Once the job is over the commands work again.
    w.run(QStringLiteral("FilePageStyle"));
    // The page set-up dialog now opens, counted once.
    QCOMPARE(w.dialogs.pageSetups, 1);
}

// QTEST_MAIN makes the application object and runs every private slot above in order.
QTEST_MAIN(PrintCommandsTest)
#include "tst_print_commands.moc"
