/*
 * Checks the Preview command, which hands the document's file to the desktop's opener, across its
 * outcomes: an untitled document, an existing file, a deleted file, a missing folder, and an
 * opener that cannot be called. init clears the record and routes every file URL that
 * QDesktopServices is asked to open to m_opener; cleanup removes that route after each test. The
 * tests compare the URLs the opener got, the beeps and messages recorded by w.dialogs, and whether
 * the document and file stayed as they were. The last two drive Ctrl+P through a focused editor,
 * the final one with the platform's own opener.
 */
#include "test_window.h"

#include "files/preview.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace surimaru;
using namespace surimaru::testing;

// Stands in for the desktop's opener: records what it was asked to open.
class Opener : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open, in order.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outcomes_data();
    void outcomes();
    void ctrlPFromTheDocument();
    void ctrlPWithNoOpenerOnTheDesktop();

private:
    Opener m_opener;
};

void PreviewTest::init()
{
    m_opener.opened.clear();
    // QDesktopServices calls open by name as a slot, so it must stay a slot taking a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
}

void PreviewTest::cleanup()
{
    // After each test the file scheme goes back to the platform's own handling.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void PreviewTest::outcomes_data()
{
    QTest::addColumn<QString>("caption");     // "<dir>" stands for the test's folder
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("openerRefuses");
    QTest::addColumn<QString>("title");       // of the message; empty: none
    QTest::addColumn<QString>("message");     // "<path>" stands for the file's path
    QTest::addColumn<int>("beeps");

    // An untitled document has no file: a message, no beep, nothing opened.
    QTest::newRow("無題0") << "無題0" << false << false << "Surihon" << "保存されていません！" << 0;
    // Both .htm and .txt files are opened with one beep and no message.
    QTest::newRow("<dir>/page.htm") << "<dir>/page.htm" << true << false << "" << "" << 1;
    QTest::newRow("<dir>/notes.txt") << "<dir>/notes.txt" << true << false << "" << "" << 1;
    // A deleted file and a file in a missing folder give different error texts.
    QTest::newRow("<dir>/page.htm deleted") << "<dir>/page.htm" << false << false << "エラー"
                                            << "ファイルが見つかりません。" << 0;
    QTest::newRow("<dir>/gone/page.htm") << "<dir>/gone/page.htm" << false << false << "エラー"
                                         << "ファイルのパスが見つかりません。" << 0;
    // When the opener cannot be called the message names the file, put in for <path> below.
    QTest::newRow("<dir>/page.htm, no program for it")
        << "<dir>/page.htm" << true << true << "Surihon"
        << "次のファイルを開くプログラムが見つかりません。\n<path>\n\n"
           "ブラウザなど、この種類のファイルを開くプログラムをインストールしてください。"
        << 0;
}

void PreviewTest::outcomes()
{
    QFETCH(QString, caption);
    QFETCH(bool, fileExists);
    QFETCH(bool, openerRefuses);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, beeps);

    TestWindow w;
    // replace changes caption in place and returns it, so path is the caption with the folder put
    // in; the untitled row has no <dir> and stays as it is.
    const QString path = caption.replace(QStringLiteral("<dir>"), w.folder.path());
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<p>saved</p>\r\n") > 0);
    }
    w.active()->setCaption(path);
    // Unsaved changes are neither shown nor saved first.
    QTest::keyClicks(w.active()->textControl(), "unsaved");
    if (openerRefuses) {
        // Naming a slot m_opener lacks makes the call fail; the warning it prints, which names the
        // slot, is expected here.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "noSuchSlot");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchSlot")));
    }

    w.run("Preview");

    QCOMPARE(w.dialogs.beeps, beeps);
    // Rows that beep opened exactly the file's URL; every other row, the refusing one included,
    // opened nothing.
    QCOMPARE(m_opener.opened, beeps ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
    if (title.isEmpty()) {
        QVERIFY(w.dialogs.messages.isEmpty());
    } else {
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages.first().title, title);
        QCOMPARE(w.dialogs.messages.first().text, message.replace(QStringLiteral("<path>"), path));
        QCOMPARE(w.dialogs.messages.first().icon, QMessageBox::Critical);
        QCOMPARE(w.dialogs.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // Preview neither saved nor cleared the typed change, and the file's bytes stayed the same.
    QVERIFY(w.active()->isChanged());
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("<p>saved</p>\r\n"));
    }
}

void PreviewTest::ctrlPFromTheDocument()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("index.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    w.active()->setCaption(path);
    // The window must be active and the editor focused for the key sequence to reach the Ctrl+P
    // shortcut.
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.active()->textControl()->setFocus();

    QTest::keySequence(w.active()->textControl(), QKeySequence(Qt::CTRL | Qt::Key_P));

    // Ctrl+P opens the file's URL once and beeps once, as the Preview command does.
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(w.dialogs.beeps, 1);
}

// The real desktop opener where the desktop has nothing to open files with:
// the offscreen platform has no opener at all, as a desktop without xdg-open
// or a browser. Ctrl+P says so and names the file instead of doing nothing.
void PreviewTest::ctrlPWithNoOpenerOnTheDesktop()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    TestWindow w;
    const QString path = w.path(QStringLiteral("index.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    w.active()->setCaption(path);
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.active()->textControl()->setFocus();
    // Expected warning from Qt when the platform cannot open a document.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support .*openDocument")));

    QTest::keySequence(w.active()->textControl(), QKeySequence(Qt::CTRL | Qt::Key_P));

    QCOMPARE(w.dialogs.beeps, 0);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages.first().title, QStringLiteral("Surihon"));
    QVERIFY(w.dialogs.messages.first().text.startsWith(QStringLiteral("次のファイルを開くプログラムが見つかりません。")));
    // QVERIFY2 prints the whole message text if the path is missing from it.
    QVERIFY2(w.dialogs.messages.first().text.contains(path), qPrintable(w.dialogs.messages.first().text));
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
