/*
 * Opens one file a second time under another name and checks that the second open reuses the first
 * window rather than adding one. The data rows give the second name as the same name, a path
 * through a sub folder and "..", a symbolic link, a hard link, a link handed to openFiles, and a
 * name with no file behind it. A second test shows that equal file names in different folders
 * still get their own windows.
 */
#include "file_bytes.h"
#include "test_window.h"
#include "typing.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

// A file is open in one document window at most: opening it again, by any
// name for it, brings that window to the front with its unsaved edits.
class OpenOnceTest : public QObject {
    Q_OBJECT
private slots:
    void openingAnOpenFileAgainActivatesItsWindow_data();
    void openingAnOpenFileAgainActivatesItsWindow();
    void filesOfTheSameNameInTwoFoldersOpenTwice();
};

void OpenOnceTest::openingAnOpenFileAgainActivatesItsWindow_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("secondName");   // relative to the test's folder
    QTest::addColumn<bool>("fromOutside");     // handed over (command line, drop) instead of ファイル > 開く
    QTest::newRow("page.htm, page.htm") << true << "page.htm" << false;
    QTest::newRow("page.htm, sub/../page.htm") << true << "sub/../page.htm" << false;
    QTest::newRow("page.htm, link.htm -> page.htm") << true << "link.htm" << false;
    QTest::newRow("page.htm, hard.htm = page.htm") << true << "hard.htm" << false;
    QTest::newRow("page.htm, link.htm -> page.htm, from outside") << true << "link.htm" << true;
    QTest::newRow("missing new.htm, new.htm") << false << "new.htm" << false;
}

void OpenOnceTest::openingAnOpenFileAgainActivatesItsWindow()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, secondName);
    QFETCH(bool, fromOutside);
    TestWindow w;
    const QString first = w.path(fileExists ? QStringLiteral("page.htm") : QStringLiteral("new.htm"));
    if (fileExists) {
        writeBytes(first, "<p>saved</p>\r\n");
        // The sub folder must exist for "sub/../page.htm" to resolve to page.htm.
        QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(first, w.path(QStringLiteral("link.htm"))));
        // ::link makes a hard link, a second name for the same file, and returns 0 on success.
        QCOMPARE(::link(QFile::encodeName(first).constData(),
                        QFile::encodeName(w.path(QStringLiteral("hard.htm"))).constData()), 0);
    }
    DocumentWindow *document = w.open(first);
    // Unsaved typing, which the second open must keep rather than reload from disk.
    typeText(document, QStringLiteral("unsaved "));
    const QString edited = document->text();
    // A new untitled window becomes active, so the second open has to bring the file's window back
    // to the front.
    w.run(QStringLiteral("FileNew"));
    QCOMPARE(w->documentCount(), 3);   // 無題0, the file, 無題1

    const QString second = w.path(secondName);
    if (fromOutside)
        w->openFiles({second});
    else
        w.open(second);
    QCOMPARE(w->documentCount(), 3);
    QCOMPARE(w.active(), document);
    QCOMPARE(document->text(), edited);
    QVERIFY(document->isChanged());
    // The window keeps the name it was first opened by, not the second name.
    QCOMPARE(document->caption(), first);
    // The second open shows no message at all.
    QVERIFY(w.dialogs.messages.isEmpty());
}

void OpenOnceTest::filesOfTheSameNameInTwoFoldersOpenTwice()
{
    TestWindow w;
    QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("other")));
    writeBytes(w.path(QStringLiteral("page.htm")), "a\r\n");
    writeBytes(w.path(QStringLiteral("other/page.htm")), "b\r\n");
    DocumentWindow *first = w.open(w.path(QStringLiteral("page.htm")));
    DocumentWindow *second = w.open(w.path(QStringLiteral("other/page.htm")));
    QVERIFY(first != second);
    QCOMPARE(w->documentCount(), 3);
    // The second window holds other/page.htm's own text; the final CRLF is not part of the text.
    QCOMPARE(second->text(), QStringLiteral("b"));
}

QTEST_MAIN(OpenOnceTest)
#include "tst_open_once.moc"
