/*
 * Checks what Save does when another program has changed, replaced or deleted the file since it
 * was opened. The otherProgram helpers change the file behind the document's back, and
 * w.dialogs.messageAnswers queues the answer to the confirmation box. Each test compares the box's
 * text and buttons, the bytes on disk, the document's changed flag and status panel 4. Saves the
 * application makes itself, through a plain file, hard link or symbolic link, must ask nothing.
 */
#include "file_bytes.h"
#include "other_program.h"
#include "test_window.h"
#include "typing.h"

#include "shell/status_panels.h"

#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// The expected files below show typed text landing before this final CRLF: after typing
// <p>mine</p>, the file reads <p>old</p><p>mine</p> followed by CRLF.
const QByteArray kOpened = "<p>old</p>\r\n";
const QByteArray kTheirs = "<p>another program's</p>\r\n";

} // namespace

// The save of a document whose file another program changed or deleted.
class DiskChangesTest : public QObject {
    Q_OBJECT
private slots:
    void saveOverAChangedFileAsks_data();
    void saveOverAChangedFileAsks();
    void saveOfADeletedFileSaysSoAndCanSaveAgain_data();
    void saveOfADeletedFileSaysSoAndCanSaveAgain();
    void ownSavesInARowAskNothing_data();
    void ownSavesInARowAskNothing();
    void saveAsAnotherNameLeavesTheOldFileAlone();
};

void DiskChangesTest::saveOverAChangedFileAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // Three ways of changing the file, each answered once with Cancel and once with Yes, give six
    // rows.
    for (const char *how : {"rewritten longer", "same size, time set back", "renamed over"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: cancel").arg(QLatin1String(how))))
            << QString::fromLatin1(how) << QMessageBox::Cancel;
        QTest::newRow(qPrintable(QStringLiteral("%1: overwrite").arg(QLatin1String(how))))
            << QString::fromLatin1(how) << QMessageBox::Yes;
    }
}

void DiskChangesTest::saveOverAChangedFileAsks()
{
    QFETCH(QString, how);
    QFETCH(QMessageBox::StandardButton, answer);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *document = w.open(path);
    typeAtEnd(document, QStringLiteral("<p>mine</p>"));

    QByteArray theirs = kTheirs;
    if (how == QLatin1String("rewritten longer")) {
        otherProgram::writes(path, theirs);
    } else if (how == QLatin1String("same size, time set back")) {
        theirs = "<p>new</p>\r\n";
        // With the same size and the time set back, only the bytes can reveal the change; this
        // check keeps the row meaningful.
        QCOMPARE(theirs.size(), kOpened.size());
        otherProgram::writesKeepingTheTime(path, theirs);
    } else {
        otherProgram::replaces(path, theirs);
    }

    w.dialogs.messageAnswers << answer;
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    const ShownMessage &asked = w.dialogs.messages[0];
    QCOMPARE(asked.title, QStringLiteral("保存の確認"));
    QVERIFY(asked.text.contains(path));
    QVERIFY(asked.text.contains(QStringLiteral("ほかのプログラムによって変更されています")));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::Cancel);

    // Cancel writes nothing, keeps the document changed and leaves panel 4 showing the changed
    // mark.
    if (answer == QMessageBox::Cancel) {
        QCOMPARE(readBytes(path), theirs);
        QVERIFY(document->isChanged());
        QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));
        // The next save asks again: the file still is not what was opened.
        w.run(QStringLiteral("FileSave"));
        QCOMPARE(w.dialogs.messages.size(), 2);
        QCOMPARE(readBytes(path), theirs);
    } else {
        // Yes writes the document over the other program's bytes. The next save then asks nothing,
        // so the message count stays 1.
        QCOMPARE(readBytes(path), QByteArray("<p>old</p><p>mine</p>\r\n"));
        QVERIFY(!document->isChanged());
        QCOMPARE(w->statusPanels()->panelText(4), QString());
        // The file is now the document's own again.
        typeAtEnd(document, QStringLiteral("!"));
        w.run(QStringLiteral("FileSave"));
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(readBytes(path), QByteArray("<p>old</p><p>mine</p>!\r\n"));
    }
}

void DiskChangesTest::saveOfADeletedFileSaysSoAndCanSaveAgain_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("cancel") << QMessageBox::Cancel;
    QTest::newRow("save again") << QMessageBox::Yes;
}

// A deleted file gets its own question naming the path. Cancel leaves the file absent and the
// document changed, while Yes writes the file anew.
void DiskChangesTest::saveOfADeletedFileSaysSoAndCanSaveAgain()
{
    QFETCH(QMessageBox::StandardButton, answer);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DocumentWindow *document = w.open(path);
    typeAtEnd(document, QStringLiteral("<p>mine</p>"));
    otherProgram::deletes(path);

    w.dialogs.messageAnswers << answer;
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("保存の確認"));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("削除されています")));
    QVERIFY(w.dialogs.messages[0].text.contains(path));
    if (answer == QMessageBox::Cancel) {
        QVERIFY(!QFile::exists(path));
        QVERIFY(document->isChanged());
    } else {
        QCOMPARE(readBytes(path), QByteArray("<p>old</p><p>mine</p>\r\n"));
        QVERIFY(!document->isChanged());
    }
}

void DiskChangesTest::ownSavesInARowAskNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain file") << "plain";
    QTest::newRow("hard link, written in place") << "hard link";
    QTest::newRow("symbolic link") << "symbolic link";
    QTest::newRow("new name") << "missing";
}

void DiskChangesTest::ownSavesInARowAskNothing()
{
    // Several saves within the same second: the times cannot tell them
    // apart from another program's writes, the bytes must.
    QFETCH(QString, kind);
    TestWindow w;
    const QString target = w.path(QStringLiteral("target.htm"));
    QString path = target;
    // The missing row opens a path with no file yet. The two link rows open link.htm, so the
    // target's bytes show whether each save reached the file behind the link.
    if (kind != QLatin1String("missing"))
        writeBytes(target, kOpened);
    if (kind == QLatin1String("hard link")) {
        path = w.path(QStringLiteral("link.htm"));
        // ::link makes a hard link and returns 0 on success.
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    } else if (kind == QLatin1String("symbolic link")) {
        path = w.path(QStringLiteral("link.htm"));
        QVERIFY(QFile::link(target, path));
    }
    DocumentWindow *document = w.open(path);
    for (int round = 0; round < 3; ++round) {
        typeAtEnd(document, QString::number(round));
        w.run(QStringLiteral("FileSave"));
        QVERIFY(!document->isChanged());
    }
    QVERIFY(w.dialogs.messages.isEmpty());
    // Each round appended its digit, so the target ending in 012 shows that all three saves
    // reached it.
    QVERIFY(readBytes(target).endsWith("012\r\n"));
}

// Save As to a new name writes without asking, even though the old file was changed elsewhere, and
// leaves that file as the other program wrote it. Later Saves go to the new file only, so changes
// to the old one ask nothing.
void DiskChangesTest::saveAsAnotherNameLeavesTheOldFileAlone()
{
    TestWindow w;
    const QString first = w.path(QStringLiteral("first.htm"));
    const QString second = w.path(QStringLiteral("second.htm"));
    writeBytes(first, kOpened);
    DocumentWindow *document = w.open(first);
    typeAtEnd(document, QStringLiteral("x"));
    otherProgram::writes(first, kTheirs);

    w.dialogs.saveAnswers << second;
    w.run(QStringLiteral("FileSaveAs"));
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(second), QByteArray("<p>old</p>x\r\n"));
    QCOMPARE(readBytes(first), kTheirs);

    // The document now stands for the second file only.
    otherProgram::writes(first, "changed again\r\n");
    typeAtEnd(document, QStringLiteral("y"));
    w.run(QStringLiteral("FileSave"));
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(second), QByteArray("<p>old</p>xy\r\n"));
}

QTEST_MAIN(DiskChangesTest)
#include "tst_disk_changes.moc"
