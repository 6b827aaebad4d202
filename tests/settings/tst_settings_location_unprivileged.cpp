/*
 * Checks where the default settings file lives for a user who cannot write to the program's
 * folder. XDG_CONFIG_HOME is pointed at a temporary folder before any window exists, so Data.ini
 * and any kept copies land there. Each case first checks whether the program's folder is writable
 * and skips if that does not match its case. The last case makes an unreadable Data.ini in a
 * read-only folder and expects the tags in one Data-*.ini under the configuration folder, one
 * message naming it, and the original file unchanged.
 */
#include "scripted_dialogs.h"

#include "storage/ini.h"
#include "settings/user_tags.h"
#include "shell/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

// Runs as an unprivileged user, to whom the build folder that holds the
// program is read-only, as an installed program's folder is.
class SettingsLocationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void configFolderWhenTheProgramFolderIsReadOnly();
    void besideTheProgramWhenItsFolderIsWritable();
    void unreadableFileInAReadOnlyFolderKeepsTagsInTheConfigFolder();

private:
    // Configuration home for the whole run. It is removed when the test object is destroyed.
    QTemporaryDir m_config;
    bool m_programFolderWritable = false;
};

void SettingsLocationTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // getAppDir() ends with a separator, as the plain concatenation with "Data.ini" further down
    // relies on.
    m_programFolderWritable = QFileInfo(getAppDir()).isWritable();
}

void SettingsLocationTest::configFolderWhenTheProgramFolderIsReadOnly()
{
    if (m_programFolderWritable)
        QSKIP("the program's folder is writable for this user");
    const QString expected = m_config.filePath(QStringLiteral("surimaru/Data.ini"));
    QCOMPARE(defaultSettingsFile(), expected);

    {
        // The scope ends before the file is read, so the window has been destroyed and its
        // settings written by then.
        ScriptedDialogs dialogs;
        MainWindow window(dialogs);
        window.snippets().setTexts({QStringLiteral("<br>")});
        QVERIFY(window.close());
        QVERIFY(dialogs.messages.isEmpty());
    }
    QCOMPARE(readIni(expected, QStringLiteral("Tags"), QStringLiteral("1")), QStringLiteral("<br>"));

    // The next start looks in the same place.
    ScriptedDialogs dialogs;
    // A new window with no explicit settings file must find the same Data.ini and show the saved
    // tag as the T1 caption.
    MainWindow again(dialogs);
    QCOMPARE(again.command(QStringLiteral("T1"))->text(), QStringLiteral("<br>"));
}

void SettingsLocationTest::besideTheProgramWhenItsFolderIsWritable()
{
    if (!m_programFolderWritable)
        QSKIP("the program's folder is read-only for this user");
    QCOMPARE(defaultSettingsFile(), getAppDir() + QStringLiteral("Data.ini"));
}

void SettingsLocationTest::unreadableFileInAReadOnlyFolderKeepsTagsInTheConfigFolder()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Tags]\r\n1=<p>\r\n") > 0);
    }
    // The file gets no permissions at all, so its tags cannot be read.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    // With read and execute only, no new file can be created beside the unreadable one.
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto makeUsable = [&] {
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    // Restores write access on every way out, including a failed check or a skip, so QTemporaryDir
    // can delete the folder.
    const auto restore = qScopeGuard(makeUsable);
    // A user who can read the file despite its permissions cannot exercise this case.
    if (QFileInfo(path).isReadable())
        QSKIP("this user reads any file");

    ScriptedDialogs dialogs;
    MainWindowOptions options;
    options.settingsFile = path;
    {
        MainWindow window(dialogs, options);
        // Nothing could be loaded, so tag 1 starts empty.
        QCOMPARE(window.command(QStringLiteral("T1"))->text(), QString());
        window.snippets().setTexts({QStringLiteral("<br>")});
        QVERIFY(window.close());
    }

    const QDir kept(m_config.filePath(QStringLiteral("surimaru")));
    // The kept copy is named Data-*.ini in the configuration folder, and exactly one is made.
    const QStringList files = kept.entryList({QStringLiteral("Data-*.ini")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QCOMPARE(readIni(kept.filePath(files.first()), QStringLiteral("Tags"), QStringLiteral("1")), QStringLiteral("<br>"));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages.first().text.contains(kept.filePath(files.first())),
             qPrintable(dialogs.messages.first().text));
    // The unreadable file was left as it was.
    makeUsable();
    // After the permissions are restored, the original still holds its old tag.
    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("1")), QStringLiteral("<p>"));
}

QTEST_MAIN(SettingsLocationTest)
#include "tst_settings_location_unprivileged.moc"
