/*
 * Tests the paths for large files when opening and saving: a ProgressIndicator while the event
 * loop keeps running, cancelling partway, refusing files over the size limit before reading, and
 * reporting memory running out. largePage builds pages of a chosen size and encoding by repeating
 * one row. A WorkWatcher attached to the window counts ticks and indicators, records progress
 * values, and when given a percentage clicks cancel there. Pages above kLargeFileBytes are
 * expected to show progress, while a 2,000,000-byte page is expected to show none.
 */
#include "file_bytes.h"
#include "test_window.h"
#include "typing.h"
#include "work_watcher.h"

#include "storage/text_encoding.h"
#include "workspace/progress_indicator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QTest>
#include <sys/resource.h>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// gcc says so with __SANITIZE_ADDRESS__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// True under AddressSanitizer, which makes memoryRunningOutWhileOpeningIsTold skip.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// One paragraph of markup and Japanese text ending in LF, repeated to reach the wanted size.
const QString kRow = QStringLiteral(
    "<p class=\"note\">日本語の段落です。<b>太字</b>とリンク<a href=\"next.htm\">次へ</a></p>\n");

// A page of at least the given size on disk in the given encoding, with CRLF
// line breaks; its text (LF breaks, without the final one) in `text`.
QByteArray largePage(qint64 bytes, Encoding encoding, QString &text)
{
    // The page declares the same encoding it is encoded in.
    const QString head = QStringLiteral("<html>\n<head><meta charset=\"%1\"></head>\n<body>\n")
                             .arg(encodingName(encoding));
    // Dividing by the row's length in UTF-16 units and adding one row gives at least `bytes` units
    // of text. Encodings that use at least one byte per unit then reach the size; qFatal stops the
    // run if one does not.
    const qsizetype rows = bytes / kRow.size() + 1;
    text = head + kRow.repeated(rows) + QStringLiteral("</body>\n</html>");
    FileFormat format;
    format.encoding = encoding;
    const QByteArray encoded = encodeDocument(text, format).bytes;
    if (encoded.size() < bytes)
        qFatal("page too small");
    return encoded;
}

QStringList filesIn(const QString &folder)
{
    // Hidden entries are included so that dot-named temporaries are counted too.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class LargeFilesTest : public QObject {
    Q_OBJECT
private slots:
    void largeFileOpensWithProgressWhileTheWindowLives();
    void smallFileOpensWithoutProgress();
    void cancelledOpenLeavesNoDocument();
    void largeSaveWritesWithProgress();
    void cancelledSaveKeepsTheOldFileAndTheChanges();
    void tooLargeFileIsRefusedAtOnce_data();
    void tooLargeFileIsRefusedAtOnce();
    void memoryRunningOutWhileOpeningIsTold();
};

void LargeFilesTest::largeFileOpensWithProgressWhileTheWindowLives()
{
    TestWindow w;
    QString text;
    const QString path = w.path(QStringLiteral("large.htm"));
    // One million bytes over kLargeFileBytes, so the open takes the path that shows progress.
    writeBytes(path, largePage(kLargeFileBytes + 1'000'000, Encoding::Utf8, text));

    WorkWatcher watcher(w.window.get());
    DocumentWindow *document = w.open(path);

    QVERIFY(document);
    QCOMPARE(document->caption(), path);
    // Sizes are compared first, then the texts with QVERIFY, so that a failure never prints
    // megabytes of text.
    QCOMPARE(document->text().size(), text.size());
    QVERIFY(document->text() == text);
    QCOMPARE(document->fileFormat().lineEnding, LineEnding::CrLf);
    // Opened as the small files are: unmodified, no undo step, caret at the top.
    QVERIFY(!document->isChanged());
    QCOMPARE(document->textControl()->document()->availableUndoSteps(), 0);
    QCOMPARE(document->textControl()->textCursor().position(), 0);
    QVERIFY(w.dialogs.messages.isEmpty());
    // The event loop ran all along, and the progress went up to the end.
    QCOMPARE(watcher.indicatorsSeen, 1);
    QVERIFY2(watcher.ticks >= 5, qPrintable(QString::number(watcher.ticks)));
    QVERIFY2(watcher.progress.size() >= 5, qPrintable(QString::number(watcher.progress.size())));
    QVERIFY(watcher.progressOnlyRises());
    QCOMPARE(watcher.progress.last(), 100);
    // The dialog goes with the work.
    QVERIFY(!w->findChild<ProgressIndicator *>());
}

void LargeFilesTest::smallFileOpensWithoutProgress()
{
    TestWindow w;
    QString text;
    const QString path = w.path(QStringLiteral("small.htm"));
    writeBytes(path, largePage(2'000'000, Encoding::Utf8, text));

    WorkWatcher watcher(w.window.get());
    DocumentWindow *document = w.open(path);

    QVERIFY(document->text() == text);
    // A 2,000,000-byte page gives neither ticks nor an indicator.
    QCOMPARE(watcher.ticks, 0);
    QCOMPARE(watcher.indicatorsSeen, 0);
}

void LargeFilesTest::cancelledOpenLeavesNoDocument()
{
    TestWindow w;
    QString text;
    const QString path = w.path(QStringLiteral("large.htm"));
    writeBytes(path, largePage(2 * kLargeFileBytes, Encoding::Utf8, text));

    // Passing 0 clicks cancel as soon as the indicator reports.
    WorkWatcher watcher(w.window.get(), 0);
    w.open(path);

    QVERIFY(watcher.cancelClicked);
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(w->documentCount(), 1);
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    // The discarded subwindow may leave only later in the event loop, so the list is polled until
    // it has one entry.
    QTRY_COMPARE(w->mdiArea()->subWindowList().size(), 1);
    QVERIFY(!w->findChild<ProgressIndicator *>());
}

void LargeFilesTest::largeSaveWritesWithProgress()
{
    TestWindow w;
    QString text;
    const QString path = w.path(QStringLiteral("large.htm"));
    writeBytes(path, largePage(kLargeFileBytes + 1'000'000, Encoding::Utf8, text));
    DocumentWindow *document = w.open(path);
    // The text is above kLargeTextLength, so the save is large as well.
    QVERIFY(document && document->textControl()->document()->characterCount() > kLargeTextLength);
    typeAtEnd(document, QStringLiteral("X"));

    WorkWatcher watcher(w.window.get());
    w.run(QStringLiteral("FileSave"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(!document->isChanged());
    FileFormat format;
    // A default FileFormat encodes as the page was written, so the expected bytes are the old text
    // plus X.
    QVERIFY(readBytes(path) == encodeDocument(text + u'X', format).bytes);
    // Only large.htm has "large" in its name, so no temporary copy is left.
    QCOMPARE(filesIn(w.folder.path()).filter(QStringLiteral("large")), QStringList{QStringLiteral("large.htm")});
    // Encoding is one step; the write's own reports may come too quickly
    // to be passed on one by one.
    QCOMPARE(watcher.indicatorsSeen, 1);
    QVERIFY(watcher.progressOnlyRises());
    QVERIFY2(watcher.progress.size() >= 2, qPrintable(QString::number(watcher.progress.size())));
    QCOMPARE(watcher.progress.last(), 100);
}

void LargeFilesTest::cancelledSaveKeepsTheOldFileAndTheChanges()
{
    TestWindow w;
    QString text;
    const QString path = w.path(QStringLiteral("large.htm"));
    // Shift_JIS takes long enough to encode for the dialog to appear before the write.
    const QByteArray old = largePage(2 * kLargeFileBytes, Encoding::ShiftJis, text);
    writeBytes(path, old);
    DocumentWindow *document = w.open(path);
    // The encoding comes back from the page's declaration.
    QCOMPARE(document->fileFormat().encoding, Encoding::ShiftJis);
    typeAtEnd(document, QStringLiteral("X"));

    // Clicked as soon as the write has begun (encoding ends at 50 %).
    WorkWatcher watcher(w.window.get(), 50);
    w.run(QStringLiteral("FileSave"));

    QVERIFY(watcher.cancelClicked);
    QVERIFY(w.dialogs.messages.isEmpty());
    // The old bytes are intact and no temporary is left. The document keeps the typed X and its
    // modified flag.
    QVERIFY(readBytes(path) == old);
    QCOMPARE(filesIn(w.folder.path()).filter(QStringLiteral("large")), QStringList{QStringLiteral("large.htm")});
    QVERIFY(document->isChanged());
    QVERIFY(document->text() == text + u'X');
}

void LargeFilesTest::tooLargeFileIsRefusedAtOnce_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("fromCommandLine");
    QTest::addColumn<QString>("told");
    // The sizes come from shifts: 100 << 30 is 107,374,182,400 and 2 << 30 is 2,147,483,648. (256
    // << 20) + 1 is 268,435,457, one byte over the 268,435,456 in the message.
    QTest::newRow("100 GB sparse, Ctrl+O")
        << (qint64(100) << 30) << false << QStringLiteral("100.0 GB（107,374,182,400 バイト）");
    QTest::newRow("100 GB sparse, command line")
        << (qint64(100) << 30) << true << QStringLiteral("100.0 GB（107,374,182,400 バイト）");
    QTest::newRow("2 GB sparse, Ctrl+O") << (qint64(2) << 30) << false << QStringLiteral("2.0 GB（2,147,483,648 バイト）");
    QTest::newRow("256 MiB + 1 byte, command line")
        << (qint64(256) << 20) + 1 << true << QStringLiteral("256.0 MB（268,435,457 バイト）");
}

void LargeFilesTest::tooLargeFileIsRefusedAtOnce()
{
    QFETCH(qint64, size);
    QFETCH(bool, fromCommandLine);
    QFETCH(QString, told);
    TestWindow w;
    // A modified document that the refusal must leave as it is.
    typeText(w.active(), QStringLiteral("まだ保存していない文章"));
    const QString path = w.path(QStringLiteral("huge.htm"));
    QFile huge(path);
    // Sparse: no disk is used for the zeros.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(size));
    huge.close();

    QElapsedTimer clock;
    clock.start();
    // Both ways in: the command-line list through openFiles, and the open dialog through w.open.
    if (fromCommandLine)
        w->openFiles({path});
    else
        w.open(path);

    // Under two seconds even for 100 GB shows that the size is checked before anything is read.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("ファイル「%1」を開けませんでした。\nファイルが大きすぎます。このファイルは %2ですが、"
                            "開けるのは 256.0 MB（268,435,456 バイト）までです。")
                 .arg(path, told));
    // The other document is as it was.
    QCOMPARE(w->documentCount(), 1);
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    QCOMPARE(w.active()->text(), QStringLiteral("まだ保存していない文章"));
    QVERIFY(w.active()->isChanged());
}

void LargeFilesTest::memoryRunningOutWhileOpeningIsTold()
{
    if (kAddressSanitizer)
        QSKIP("the sanitizer's allocator ends the program instead of failing an allocation");
    TestWindow w;
    typeText(w.active(), QStringLiteral("まだ保存していない文章"));
    const QString path = w.path(QStringLiteral("page.htm"));
    QFile page(path);
    // Below the size limit, far above the memory left (and above any the
    // process may hold free from earlier work).
    QVERIFY(page.open(QIODevice::WriteOnly) && page.resize(200'000'000));
    page.close();

    rlimit before;
    QCOMPARE(::getrlimit(RLIMIT_AS, &before), 0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    QVERIFY(statm.open(QIODevice::ReadOnly));
    // The first field of /proc/self/statm is the total program size in pages; times the page size,
    // it is the address space in use, in bytes.
    const rlim_t inUse = rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(::getpagesize());
    rlimit scarce = before;
    // Leaves 64,000,000 bytes of address space, well below the 200,000,000-byte file.
    scarce.rlim_cur = inUse + 64'000'000;
    QCOMPARE(::setrlimit(RLIMIT_AS, &scarce), 0);
    w.open(path);
    // The old limit is restored straight after the open, before any check that could end the slot
    // with the limit still set.
    QCOMPARE(::setrlimit(RLIMIT_AS, &before), 0);

    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("ファイル「%1」を開けませんでした。\nメモリーが足りないため読み込めません。").arg(path));
    QCOMPARE(w->documentCount(), 1);
    QCOMPARE(w.active()->text(), QStringLiteral("まだ保存していない文章"));
    QVERIFY(w.active()->isChanged());
}

QTEST_MAIN(LargeFilesTest)
#include "tst_large_files.moc"
