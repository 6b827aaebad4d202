/*
 * Tests files arriving from outside the editor. It opens files handed over by path, handles files
 * or text dropped on an editor or on the main window, and keeps the recent-files list on disk and
 * in its menu. Opening files by path, opening dropped files and saving all put the file first in
 * the recent list. The recent menu is rebuilt each time it is about to show, and a missing file
 * chosen from it is reported and forgotten.
 */
#include "file_bytes.h"
#include "test_window.h"

#include "files/file_commands.h"
#include "shell/recent_files.h"

#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace surimaru;
using namespace surimaru::testing;

class FilesFromOutsideTest : public QObject {
    Q_OBJECT
private slots:
    void givenFilesOpenInsteadOfUntitledZero();
    void droppedFilesOpenAndDroppedTextIsInserted_data();
    void droppedFilesOpenAndDroppedTextIsInserted();
    void droppedOnTheMainWindow();
    void recentList();
    void recentMenuOpensAndForgetsMissingFiles();
};

namespace {

// Captions in the order the window lists its documents, which the tests compare with the order the
// files were given in.
QStringList captions(MainWindow &window)
{
    QStringList result;
    for (DocumentWindow *document : window.documents())
        result.append(document->caption());
    return result;
}

// Sends an enter and then a drop at the same point, offering copy or move. The caller keeps the
// mime data, either deleting it itself or holding it on its stack.
void sendDrop(QWidget *target, QMimeData *data)
{
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // A file manager must never be told the files were moved.
    if (!data->urls().isEmpty() && data->urls().first().isLocalFile())
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
}

} // namespace

void FilesFromOutsideTest::givenFilesOpenInsteadOfUntitledZero()
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("ページ.html"));
    writeBytes(page, "<p>\x93\xfa\x96\x7b</p>\r\n<i>");   // Shift_JIS 日本
    const QString missing = folder.filePath(QStringLiteral("new.html"));

    ScriptedDialogs dialogs;
    MainWindowOptions options;
    options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
    options.recoveryFolder = folder.filePath(QStringLiteral("recovery"));
    options.recentFiles = folder.filePath(QStringLiteral("recent"));
    // Without the untitled start document the window opens empty, so save starts disabled and the
    // given files become the only documents.
    options.startWithUntitled = false;
    MainWindow window(dialogs, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.documents().isEmpty());
    QVERIFY(!window.command(QStringLiteral("FileSave"))->isEnabled());

    // One file exists and one does not; the missing one still opens, as an empty document under
    // its own path.
    window.openFiles({page, missing});
    QCOMPARE(captions(window), (QStringList{page, missing}));
    // The bytes are decoded and the CRLF line break becomes a single newline.
    QCOMPARE(window.documents().at(0)->text(), QStringLiteral("<p>日本</p>\n<i>"));
    QCOMPARE(window.documents().at(1)->text(), QString());
    QVERIFY(window.command(QStringLiteral("FileSave"))->isEnabled());
    // Each opened file goes to the front of the recent list, so the last one given comes first.
    QCOMPARE(window.recentFiles().paths(), (QStringList{missing, page}));

    // A save puts its file first as well.
    const QString savedAs = folder.filePath(QStringLiteral("saved.html"));
    dialogs.saveAnswers.enqueue(savedAs);
    window.command(QStringLiteral("FileSaveAs"))->trigger();
    QCOMPARE(window.recentFiles().paths(), (QStringList{savedAs, missing, page}));
    for (DocumentWindow *document : window.documents())
        document->closeWithoutAsking();
}

// Two rows: a local file URL, which must open as a new document, and plain text, which must be
// inserted where it is dropped.
void FilesFromOutsideTest::droppedFilesOpenAndDroppedTextIsInserted_data()
{
    QTest::addColumn<bool>("files");
    QTest::newRow("file:///…/dropped.html") << true;
    QTest::newRow("text 'dropped words'") << false;
}

void FilesFromOutsideTest::droppedFilesOpenAndDroppedTextIsInserted()
{
    QFETCH(bool, files);
    TestWindow w;
    const QString dropped = w.path(QStringLiteral("dropped.html"));
    writeBytes(dropped, "<b>x</b>");

    auto *data = new QMimeData;
    if (files)
        data->setUrls({QUrl::fromLocalFile(dropped)});
    else
        data->setText(QStringLiteral("dropped words"));
    DocumentWindow *untitled = w.active();
    sendDrop(untitled->textControl()->viewport(), data);

    if (files) {
        // QTRY_COMPARE keeps the event loop running until the captions match, so the file may open
        // after the drop returns. The untitled document stays first and empty.
        QTRY_COMPARE(captions(*w), (QStringList{QStringLiteral("無題0"), dropped}));
        QCOMPARE(w.active()->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(untitled->text(), QString());
    } else {
        QCOMPARE(untitled->text(), QStringLiteral("dropped words"));
        // Dropped text adds no document.
        QCOMPARE(captions(*w), QStringList{QStringLiteral("無題0")});
    }
    delete data;
}

void FilesFromOutsideTest::droppedOnTheMainWindow()
{
    TestWindow w;
    const QString first = w.path(QStringLiteral("a.html"));
    const QString second = w.path(QStringLiteral("b.txt"));
    writeBytes(first, "a");
    writeBytes(second, "b");
    QMimeData data;
    // The web URL in the middle opens nothing; the two local files open in the order given, after
    // the untitled document.
    data.setUrls({QUrl::fromLocalFile(first), QUrl(QStringLiteral("https://example.com/")), QUrl::fromLocalFile(second)});
    sendDrop(w.window.get(), &data);
    QTRY_COMPARE(captions(*w), (QStringList{QStringLiteral("無題0"), first, second}));
}

void FilesFromOutsideTest::recentList()
{
    QTemporaryDir folder;
    // The store's folders do not exist yet, so writing the list must create them for the reread
    // below to find it.
    const QString store = folder.filePath(QStringLiteral("state/surimaru/recent-files"));
    {
        RecentFiles recent(store);
        // Twelve adds, /f0 to /f11, leave only the ten newest: /f11 down to /f2.
        for (int i = 0; i < 12; ++i)
            recent.add(QStringLiteral("/f%1").arg(i));
        recent.add(QStringLiteral("/f5"));    // listed already: moves to the top
        recent.add(QStringLiteral("/a\nb"));  // cannot be stored as a line
        // The list stays at ten. /f5 leaves its old place instead of pushing /f2 out, and the path
        // with a newline is not listed.
        QCOMPARE(recent.paths(), (QStringList{"/f5", "/f11", "/f10", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3", "/f2"}));
        recent.remove(QStringLiteral("/f9"));
    }
    // Reading the same file back gives the list as left after the removal, one entry shorter.
    RecentFiles reread(store);
    QCOMPARE(reread.paths(), (QStringList{"/f5", "/f11", "/f10", "/f8", "/f7", "/f6", "/f4", "/f3", "/f2"}));

    // With XDG_STATE_HOME set, the default store sits in a surimaru folder under it.
    qputenv("XDG_STATE_HOME", folder.path().toUtf8());
    QCOMPARE(RecentFiles::defaultStoreFile(), folder.filePath(QStringLiteral("surimaru/recent-files")));
}

void FilesFromOutsideTest::recentMenuOpensAndForgetsMissingFiles()
{
    TestWindow w;
    // The ampersand in this name checks that menu texts double it, so it shows as written instead
    // of marking an access key.
    const QString kept = w.path(QStringLiteral("kept & sound.html"));
    const QString gone = w.path(QStringLiteral("gone.html"));
    writeBytes(kept, "kept");
    writeBytes(gone, "gone");
    w->openFiles({kept, gone});
    // This closes gone, opened last and so active. The next line deletes its file, so the recent
    // menu offers a missing file.
    w.active()->closeWithoutAsking();
    QVERIFY(QFile::remove(gone));

    QMenu *menu = w->menu(QStringLiteral("FileRecent"));
    QVERIFY(menu);
    const QList<QAction *> fileItems = w->menu(QStringLiteral("FIle"))->actions();
    // The recent submenu sits second to last in the FIle menu.
    QCOMPARE(fileItems.at(fileItems.size() - 2), menu->menuAction());
    QCOMPARE(menu->title(), QStringLiteral("最近使ったファイル(&R)"));
    // The items are built when the menu is about to show, numbered from &1 with the newest first.
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("&1 ") + gone);
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("&2 ") + QString(kept).replace("&", "&&"));

    // Choosing the missing file shows one message naming it and drops it from the recent list.
    menu->actions().at(0)->trigger();
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages.first().text.contains(gone));
    QVERIFY(w.dialogs.messages.first().text.contains(QStringLiteral("見つかりません")));
    QCOMPARE(w->recentFiles().paths(), QStringList{kept});

    // With kept closed too, the rebuilt menu holds only kept, and choosing it opens the file again
    // with its text.
    w.active()->closeWithoutAsking();
    emit menu->aboutToShow();
    menu->actions().at(0)->trigger();
    QCOMPARE(w.active()->caption(), kept);
    QCOMPARE(w.active()->text(), QStringLiteral("kept"));
}

QTEST_MAIN(FilesFromOutsideTest)
#include "tst_files_from_outside.moc"
