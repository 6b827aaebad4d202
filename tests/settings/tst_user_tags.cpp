/*
 * Tests the user-defined tags: loading them from Data.ini at start-up, registering them through
 * the Form18 dialog, inserting them with the T1–T8 commands and F-keys, and saving them on close.
 * Session runs one MainWindow on a chosen settings file, with ScriptedDialogs recording messages
 * and answering them from a queue. Changes are made only through the dialog, opened by the
 * TanbunTouroku command. The file's exact bytes are checked after close for encoding, line ends
 * and untouched originals. When Data.ini cannot be written or read, the tags go to a single
 * Data-*.ini and one warning names both paths.
 */
#include "selection_picture.h"
#include "file_bytes.h"
#include "scripted_dialogs.h"

#include "storage/ini.h"
#include "settings/user_tags.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace surimaru;
using namespace surimaru::testing;

class UserTagsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstRunShowsEmptyItemsAndCreatesTheFile();
    void registeredTagsSurviveARestart_data();
    void registeredTagsSurviveARestart();
    void cancelledCloseHasWrittenTheSettings();
    void registrationDialogShowsTheItems();
    void closeButtonKeepsTheItems();
    void pastedTextIsWhatTheFileCanHold_data();
    void pastedTextIsWhatTheFileCanHold();
    void windowsFileIsReadAndKept();
    void encodingOfTheFileIsKeptAcrossRuns();
    void failedSaveIsReportedOnce();
    void unreadableFileIsNeverOverwritten_data();
    void unreadableFileIsNeverOverwritten();

private:
    QTemporaryDir m_config;   // the user's configuration folder
};

namespace {

// One run of the program on a given settings file.
struct Session {
    // The window is shown and made active so that key presses sent to its editor reach it.
    explicit Session(const QString &settingsFile)
    {
        MainWindowOptions options;
        options.settingsFile = settingsFile;
        window = std::make_unique<MainWindow>(dialogs, options);
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    // Reads the caption of each T1 to Tn command. These captions are the registered texts.
    QStringList items() const
    {
        QStringList captions;
        for (int number = 1; number <= kUserTagCount; ++number)
            captions << window->command(QStringLiteral("T%1").arg(number))->text();
        return captions;
    }

    // The user closes the program; true when it closed.
    bool close() { return window->close(); }

    // Declared before window, so it outlives the window that holds a reference to it.
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

// Opens Form18 from its menu item and, while it is shown, lets act fill
// it and press one of its buttons.
void withRegistrationDialog(MainWindow &window, const std::function<void(UserTagsDialog *)> &act)
{
    // The dialog is modal, so trigger() blocks inside its event loop. The zero-delay timer runs
    // act within that loop once the dialog is up, and act must close the dialog or trigger() never
    // returns.
    QTimer::singleShot(0, &window, [&window, act] {
        auto *dialog = window.findChild<UserTagsDialog *>(QStringLiteral("Form18"));
        QVERIFY(dialog && dialog->isModal() && dialog->isVisible());
        act(dialog);
    });
    window.command(QStringLiteral("TanbunTouroku"))->trigger();
}

void registerTexts(MainWindow &window, const QStringList &texts)
{
    // Only the first texts.size() fields are set and the rest keep their values. Command1 applies
    // the fields.
    withRegistrationDialog(window, [texts](UserTagsDialog *dialog) {
        for (int number = 1; number <= texts.size(); ++number)
            dialog->field(number)->setText(texts[number - 1]);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
}

// The settings files in folder other than Data.ini itself.
QStringList otherSettingsFiles(const QString &folder)
{
    // Data*.ini also matches Data.ini, which is removed so only kept copies such as Data-*.ini
    // remain.
    QStringList files = QDir(folder).entryList({QStringLiteral("Data*.ini")}, QDir::Files);
    files.removeAll(QStringLiteral("Data.ini"));
    return files;
}

} // namespace

void UserTagsTest::initTestCase()
{
    // Tags that cannot be written where they belong go here, never into the
    // configuration folder of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void UserTagsTest::firstRunShowsEmptyItemsAndCreatesTheFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    Session run(path);
    // A missing file gives kUserTagCount empty items.
    QCOMPARE(run.items(), QStringList(kUserTagCount, QString()));

    setPicture(run.window->activeDocument(), "a[bc]d");
    // In the picture, brackets mark the selection and "|" the caret. Tag 1 is empty, so it
    // replaces "bc" with nothing, giving "a|d".
    run.window->command(QStringLiteral("T1"))->trigger();
    QCOMPARE(picture(run.window->activeDocument()), QStringLiteral("a|d"));
    // Marks the document unchanged so close does not ask to save it.
    run.window->activeDocument()->setChanged(false);

    QVERIFY(run.close());
    // Closing creates the file with all eight keys, empty, in a [Tags] section with CRLF line
    // ends.
    QCOMPARE(readBytes(path), QByteArray("[Tags]\r\n1=\r\n2=\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=\r\n"));
}

void UserTagsTest::registeredTagsSurviveARestart_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("<br>") << "<br>";
    // The & marks the label's access key; the text keeps it.
    QTest::newRow("&nbsp;") << "&nbsp;";
    QTest::newRow("300 x") << QString(300, u'x');
    QTest::newRow("<font color=\"red\">注意</font>") << "<font color=\"red\">注意</font>";
    QTest::newRow("\" spaced \" in quotes") << "\" spaced \"";
    QTest::newRow("  blanks at both ends  ") << "  blanks at both ends  ";
}

void UserTagsTest::registeredTagsSurviveARestart()
{
    QFETCH(QString, text);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    {
        Session first(path);
        registerTexts(*first.window, {text, QStringLiteral("second")});
        QCOMPARE(first.items().first(), text);
        QVERIFY(first.close());
    }
    // The saved value equals the text exactly, including quotes, a leading & and blanks at both
    // ends.
    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("1")), text);

    Session second(path);
    QCOMPARE(second.items().mid(0, 2), (QStringList{text, QStringLiteral("second")}));
    DocumentEditor *editor = second.window->activeDocument()->textControl();
    // Key presses go to the focused widget, so the window must be active first.
    QVERIFY(QTest::qWaitForWindowActive(second.window.get()));
    editor->setFocus();
    setPicture(second.window->activeDocument(), "a|b");

    QTest::keyClick(editor, Qt::Key_F1);
    QTest::keyClick(editor, Qt::Key_F2);

    // F1 and F2 insert tags 1 and 2 at the caret, one after the other.
    QCOMPARE(picture(second.window->activeDocument()), QStringLiteral("a") + text + QStringLiteral("second|b"));
    second.window->activeDocument()->setChanged(false);
}

void UserTagsTest::cancelledCloseHasWrittenTheSettings()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    Session run(path);
    registerTexts(*run.window, {QStringLiteral("<br>")});
    // Typing marks the document changed, so close asks whether to save it.
    QTest::keyClicks(run.window->activeDocument()->textControl(), "unsaved");
    // The queued Cancel answers that question and aborts the close.
    run.dialogs.messageAnswers.enqueue(QMessageBox::Cancel);

    QVERIFY(!run.close());

    QCOMPARE(run.dialogs.messages.size(), 1);
    QCOMPARE(run.dialogs.messages.first().title, QStringLiteral("保存の確認"));
    QVERIFY(run.window->isVisible());
    // The tags were already written before the close was refused.
    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("1")), QStringLiteral("<br>"));
    // Closes the changed document without a prompt, so teardown is not blocked.
    run.window->activeDocument()->closeWithoutAsking();
}

void UserTagsTest::registrationDialogShowsTheItems()
{
    QTemporaryDir folder;
    Session run(folder.filePath(QStringLiteral("Data.ini")));
    // The & of "&8" stays in the text even though it marks an access key in a label.
    registerTexts(*run.window, {"1", "2", "3", "4", "5", "6", "7", "&8"});

    QStringList shown;
    withRegistrationDialog(*run.window, [&shown](UserTagsDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("ユーザー定義タグ登録"));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->field(1)->toolTip(), QStringLiteral("ここに登録する文を書き込んでください。"));
        shown = dialog->texts();
        // reject() closes the dialog without changing any item.
        dialog->reject();
    });

    QCOMPARE(shown, (QStringList{"1", "2", "3", "4", "5", "6", "7", "&8"}));
    QCOMPARE(run.items(), shown);
}

void UserTagsTest::closeButtonKeepsTheItems()
{
    QTemporaryDir folder;
    Session run(folder.filePath(QStringLiteral("Data.ini")));
    registerTexts(*run.window, {QStringLiteral("<br>")});

    withRegistrationDialog(*run.window, [](UserTagsDialog *dialog) {
        dialog->field(1)->setText(QStringLiteral("changed"));
        dialog->field(8)->setText(QStringLiteral("changed"));
        // Command2 closes the dialog without applying the edited fields.
        dialog->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    });

    QCOMPARE(run.items().first(), QStringLiteral("<br>"));
    QCOMPARE(run.items().last(), QString());
}

void UserTagsTest::pastedTextIsWhatTheFileCanHold_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("<tr> CRLF <td></td> LF </tr>: line breaks become spaces")
        << "<tr>\r\n<td></td>\n</tr>" << "<tr> <td></td> </tr>";
    QTest::newRow("<b> NUL </b>: U+0000 is dropped")
        << QStringLiteral("<b>") + QChar(u'\0') + QStringLiteral("</b>") << "<b></b>";
}

void UserTagsTest::pastedTextIsWhatTheFileCanHold()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    // A dialog on its own, with no window, starting from empty texts.
    UserTagsDialog dialog(QStringList(kUserTagCount, QString()), nullptr);
    QApplication::clipboard()->setText(pasted);

    dialog.field(3)->paste();

    QCOMPARE(dialog.field(3)->text(), shown);
}

void UserTagsTest::windowsFileIsReadAndKept()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/ini/windows_sjis.ini"), path));
    const QByteArray before = readBytes(path);

    Session run(path);
    QCOMPARE(run.items(), (QStringList{"<font color=\"red\">注意</font>", "&nbsp;", "ｶﾀｶﾅ", "", "表示", "", "", ""}));
    QVERIFY(run.close());

    // Nothing was registered, so close leaves the file byte for byte as it was.
    QCOMPARE(readBytes(path), before);
}

void UserTagsTest::encodingOfTheFileIsKeptAcrossRuns()
{
    // Shift_JIS 1=ｱ 2=ﾃｩ: without 1=ｱ, the bytes of ﾃｩ are also the UTF-8 of é.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/ini/sjis_read_as_utf8_alone.ini"), path));
    {
        Session first(path);
        QCOMPARE(first.items().mid(0, 2), (QStringList{"ｱ", "ﾃｩ"}));
        registerTexts(*first.window, {QStringLiteral("<br>")});
        QVERIFY(first.close());
    }

    Session second(path);

    // After tag 1 is saved as "<br>", the second run still reads tag 2 as ﾃｩ, so the file keeps
    // the encoding it was read in.
    QCOMPARE(second.items().mid(0, 2), (QStringList{"<br>", "ﾃｩ"}));
    // Tag 2 is still stored as the two bytes described in the comment above.
    QVERIFY(readBytes(path).contains("2=\xc3\xa9\r\n"));
}

void UserTagsTest::failedSaveIsReportedOnce()
{
    QTemporaryDir folder;
    // A file stands where the settings folder would have to be.
    writeBlockerFile(folder.filePath(QStringLiteral("surimaru")));
    // The folder for Data.ini cannot be created because a file occupies its name.
    Session run(folder.filePath(QStringLiteral("surimaru/Data.ini")));
    registerTexts(*run.window, {QStringLiteral("<br>")});

    // A failed save does not stop the window from closing.
    QVERIFY(run.close());

    QCOMPARE(run.dialogs.messages.size(), 1);
    const ShownMessage message = run.dialogs.messages.first();
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.title, QStringLiteral("Surihon"));
    QVERIFY(message.text.contains(folder.filePath(QStringLiteral("surimaru/Data.ini"))));
    // The tags went to the user's configuration folder, and the message says so.
    const QString configFolder = m_config.filePath(QStringLiteral("surimaru"));
    const QStringList kept = otherSettingsFiles(configFolder);
    QCOMPARE(kept.size(), 1);
    const QString keptPath = configFolder + u'/' + kept.first();
    QVERIFY2(message.text.contains(keptPath), qPrintable(message.text));
    QCOMPARE(readIni(keptPath, QStringLiteral("Tags"), QStringLiteral("1")), QStringLiteral("<br>"));
    // Removes the kept copy from the shared configuration folder, so later cases counting copies
    // there start clean.
    QVERIFY(QFile::remove(keptPath));
}

void UserTagsTest::unreadableFileIsNeverOverwritten_data()
{
    // "nul" writes a file with a U+0000 inside tag 1, and anything else makes a folder named
    // Data.ini.
    QTest::addColumn<QString>("kind");        // what stands at Data.ini
    QTest::addColumn<QStringList>("loaded");  // the first two items at start-up
    QTest::addColumn<bool>("registers");      // whether the user registers <br> as tag 1

    // What an earlier version wrote for a snippet with U+0000: its texts
    // come back without it.
    QTest::newRow("1=a NUL b, <br> registered") << "nul" << QStringList{"ab", "<p>"} << true;
    QTest::newRow("1=a NUL b, nothing registered") << "nul" << QStringList{"ab", "<p>"} << false;
    QTest::newRow("folder named Data.ini, <br> registered") << "folder" << QStringList{"", ""} << true;
}

void UserTagsTest::unreadableFileIsNeverOverwritten()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, loaded);
    QFETCH(bool, registers);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    // The length is given explicitly because the literal holds a NUL. The 22 bytes are 8 for
    // "[Tags]" and its CRLF, 7 for tag 1 and 7 for tag 2.
    const QByteArray unreadable("[Tags]\r\n1=a\0b\r\n2=<p>\r\n", 22);
    if (kind == QLatin1String("nul"))
        writeBytes(path, unreadable);
    else
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Data.ini")));

    Session run(path);
    // The NUL is dropped on loading, so tag 1 reads "ab". A folder yields empty items.
    QCOMPARE(run.items().mid(0, 2), loaded);
    if (registers)
        registerTexts(*run.window, {QStringLiteral("<br>")});
    QVERIFY(run.close());

    // Whatever happens at close, the original file or folder stays as it was.
    if (kind == QLatin1String("nul"))
        QCOMPARE(readBytes(path), unreadable);
    else
        QVERIFY(QFileInfo(path).isDir());
    const QStringList kept = otherSettingsFiles(folder.path());
    // Without a change, close writes nothing: no copy and no message.
    if (!registers) {
        QVERIFY(run.dialogs.messages.isEmpty());
        QVERIFY(kept.isEmpty());
        return;
    }
    // The copy is made beside the original, in the same writable folder.
    QCOMPARE(kept.size(), 1);
    const QString keptPath = folder.filePath(kept.first());
    QCOMPARE(readIni(keptPath, QStringLiteral("Tags"), QStringLiteral("1")), QStringLiteral("<br>"));
    // Tag 2 is carried over from what was loaded, not left empty.
    QCOMPARE(readIni(keptPath, QStringLiteral("Tags"), QStringLiteral("2")), loaded[1]);
    QCOMPARE(run.dialogs.messages.size(), 1);
    const ShownMessage message = run.dialogs.messages.first();
    QCOMPARE(message.icon, QMessageBox::Warning);
    QVERIFY2(message.text.contains(path) && message.text.contains(keptPath), qPrintable(message.text));

    // A second close (after a cancelled one, say) keeps no second copy.
    run.window->show();
    // Closing again writes to the copy already made, with no second copy and no second message.
    QVERIFY(run.close());
    QCOMPARE(otherSettingsFiles(folder.path()).size(), 1);
    QCOMPARE(run.dialogs.messages.size(), 1);
}

QTEST_MAIN(UserTagsTest)
#include "tst_user_tags.moc"
