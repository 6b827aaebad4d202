// The program's own file dialogs, opened for real (Qt's dialog, not the
// system's, offscreen) and worked by typing as a user would.

#include "workspace/system_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace surimaru;

namespace {

// Returns the first visible QFileDialog among the top-level widgets, or null if none is showing.
// Callers run from a timer that fires once the dialog's own event loop has started.
QFileDialog *shownFileDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Collects a combo box's item texts in order, so a whole list can be compared in one QCOMPARE.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Types a path into the dialog's file name field and presses Enter; a
// message box that the Enter brings up is read and closed.
QString typePathAndPressEnter(QFileDialog *dialog, const QString &path)
{
    // fileNameEdit is the name field inside Qt's own file dialog. If the field is absent, an error
    // text is returned instead of crashing, and the caller's comparison fails showing that text.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name)
        return QStringLiteral("no file name field");
    // Keys reach the field only once the dialog is the active window and the field holds focus.
    // Each wait gives up with its own message.
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        return QStringLiteral("file dialog not active");
    name->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([name] { return name->hasFocus(); }))
        return QStringLiteral("file name field not focused");
    // Ctrl+A selects whatever the field already holds, so the typed path replaces it instead of
    // being appended.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, path);
    QString said;
    // Queued before Enter because a message box raised by Enter runs its own modal loop, and
    // keyClick returns only after that box has closed. The zero timer fires inside that loop,
    // reads the box's text and accepts it. said stays empty if no message box is modal.
    QTimer::singleShot(0, dialog, [&said] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    QTest::keyClick(name, Qt::Key_Return);
    // Empty when Enter raised no message box, as when the dialog accepts the path.
    return said;
}

} // namespace

class SystemDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void fileDialogShowsDescriptionsAndRefusesMissingFolder_data();
    void fileDialogShowsDescriptionsAndRefusesMissingFolder();
    void saveAsDialogOffersEncodingAndLineBreaks_data();
    void saveAsDialogOffersEncodingAndLineBreaks();
};

void SystemDialogsTest::fileDialogShowsDescriptionsAndRefusesMissingFolder_data()
{
    // Filters are given as description|pattern pairs, each followed by a bar. Only the
    // descriptions must show in the type list, even when a description already names its own
    // patterns.
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("open, descriptions naming their patterns")
        << false << "GIF及びJPEGファイル(*.gif;*.jpg)|*.gif;*.jpg|すべてのファイル(*.*)|*.*|"
        << QStringList{"GIF及びJPEGファイル(*.gif;*.jpg)", "すべてのファイル(*.*)"};
    QTest::newRow("open, plain descriptions")
        << false << "HTMLファイル|*.htm;*.html|テキスト文書|*.txt|すべてのファイル|*.*|"
        << QStringList{"HTMLファイル", "テキスト文書", "すべてのファイル"};
    QTest::newRow("save") << true << "HTML文書|*.htm*|テキスト文書|*.txt|すべてのファイル|*.*|"
                          << QStringList{"HTML文書", "テキスト文書", "すべてのファイル"};
}

void SystemDialogsTest::fileDialogShowsDescriptionsAndRefusesMissingFolder()
{
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QTemporaryDir folder;
    // A path inside a folder that does not exist. The dialog must refuse it with the program's
    // missing-folder message and stay open.
    const QString missing = folder.filePath(QStringLiteral("no-such-folder/page.htm"));
    const QString chosen = folder.filePath(QStringLiteral("page.htm"));
    // The filter, an empty second member, and a start path inside the temporary folder.
    // lastFileName is read back after the call.
    FileDialogState state{filter, {}, folder.filePath(QStringLiteral("start.htm"))};

    QStringList shownFilters;
    QString refusal;
    bool stayedOpen = false;
    // The dialog call blocks in its own loop, so the user's steps are scheduled first and run from
    // inside that loop once the dialog shows.
    QTimer::singleShot(0, this, [&] {
        // QPointer turns null if the dialog is deleted after accepting, so the later checks never
        // touch a freed dialog.
        QPointer<QFileDialog> dialog = shownFileDialog();
        QVERIFY(dialog);
        shownFilters = itemsOf(dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")));
        refusal = typePathAndPressEnter(dialog, missing);
        stayedOpen = dialog && dialog->isVisible();
        // The second path lies in an existing folder and should close the dialog with that answer.
        if (stayedOpen)
            typePathAndPressEnter(dialog, chosen);
        // A dialog still open here means a step failed. Rejecting it ends its loop so the test
        // reaches its checks instead of hanging.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    QtSystemDialogs dialogs;
    const QString answer = save ? dialogs.saveFileName(nullptr, state) : dialogs.openFileName(nullptr, state);

    QCOMPARE(shownFilters, shown);
    // Any other text, or no message box at all, fails this comparison.
    QCOMPARE(refusal, missingFolderMessage(missing));
    QVERIFY(stayedOpen);
    QCOMPARE(answer, chosen);
    QCOMPARE(state.lastFileName, chosen);
}

void SystemDialogsTest::saveAsDialogOffersEncodingAndLineBreaks_data()
{
    QTest::addColumn<FileFormat>("own");
    QTest::addColumn<QString>("shownEncoding");
    QTest::addColumn<QStringList>("lineEndings");
    // A Shift_JIS document with CR line breaks. Going by the first row, a default FileFormat is
    // UTF-8 with CRLF.
    FileFormat sjisCr;
    sjisCr.encoding = Encoding::ShiftJis;
    sjisCr.lineEnding = LineEnding::Cr;
    QTest::newRow("utf-8 CRLF") << FileFormat{} << "UTF-8" << QStringList{"CRLF", "LF"};
    // CR is offered only when the document already uses it; otherwise the list holds just CRLF and
    // LF.
    QTest::newRow("shift_jis CR: CR offered") << sjisCr << "Shift_JIS" << QStringList{"CRLF", "LF", "CR"};
}

// The encoding and line-break lists of the real dialog start from the
// document's own; what the user picks with the keyboard comes back.
void SystemDialogsTest::saveAsDialogOffersEncodingAndLineBreaks()
{
    QFETCH(FileFormat, own);
    QFETCH(QString, shownEncoding);
    QFETCH(QStringList, lineEndings);
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("page.htm"));
    FileDialogState state{QStringLiteral("HTML文書|*.htm*|"), {}, folder.filePath(QStringLiteral("start.htm"))};

    QStringList encodingsShown;
    QString encodingAtStart;
    QStringList lineEndingsShown;
    QTimer::singleShot(0, this, [&] {
        QPointer<QFileDialog> dialog = shownFileDialog();
        QVERIFY(dialog);
        // SaveEncoding and SaveLineEnding are combo boxes the program adds to Qt's dialog, found
        // here by object name.
        auto *encoding = dialog->findChild<QComboBox *>(QStringLiteral("SaveEncoding"));
        auto *lineEnding = dialog->findChild<QComboBox *>(QStringLiteral("SaveLineEnding"));
        QVERIFY(encoding && lineEnding);
        QVERIFY(encoding->isVisible());
        encodingsShown = itemsOf(encoding);
        encodingAtStart = encoding->currentText();
        lineEndingsShown = itemsOf(lineEnding);
        // Home then Down twice: the third encoding; Home then Down: LF.
        encoding->setFocus();
        QTest::keyClick(encoding, Qt::Key_Home);
        QTest::keyClick(encoding, Qt::Key_Down);
        QTest::keyClick(encoding, Qt::Key_Down);
        lineEnding->setFocus();
        QTest::keyClick(lineEnding, Qt::Key_Home);
        QTest::keyClick(lineEnding, Qt::Key_Down);
        // Accepting with the typed path must carry both keyboard choices back into format.
        typePathAndPressEnter(dialog, chosen);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    // format is passed by reference and starts as the document's own format, which decides the
    // selections shown at the start.
    FileFormat format = own;
    QtSystemDialogs dialogs;
    const QString answer = dialogs.saveFileNameAndFormat(nullptr, state, format);

    QCOMPARE(encodingsShown, (QStringList{"UTF-8", "UTF-8 (BOM付き)", "Shift_JIS", "EUC-JP", "ISO-2022-JP",
                                          "UTF-16LE (BOM付き)", "UTF-16BE (BOM付き)"}));
    QCOMPARE(encodingAtStart, shownEncoding);
    QCOMPARE(lineEndingsShown, lineEndings);
    QCOMPARE(answer, chosen);
    // The third encoding is Shift_JIS without a byte order mark, and the second line ending is LF,
    // whatever the row started from.
    QCOMPARE(format.encoding, Encoding::ShiftJis);
    QVERIFY(!format.byteOrderMark);
    QCOMPARE(format.lineEnding, LineEnding::Lf);
}

QTEST_MAIN(SystemDialogsTest)
#include "tst_system_dialogs.moc"
