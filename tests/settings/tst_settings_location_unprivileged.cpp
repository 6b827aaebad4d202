#include "scripted_dialogs.h"

#include "settings/ini.h"
#include "settings/user_tags.h"
#include "shell/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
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

private:
    QTemporaryDir m_config;
    bool m_programFolderWritable = false;
};

void SettingsLocationTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    m_programFolderWritable = QFileInfo(getAppDir()).isWritable();
}

void SettingsLocationTest::configFolderWhenTheProgramFolderIsReadOnly()
{
    if (m_programFolderWritable)
        QSKIP("the program's folder is writable for this user");
    const QString expected = m_config.filePath(QStringLiteral("surimaru/Data.ini"));
    QCOMPARE(defaultSettingsFile(), expected);

    {
        ScriptedDialogs dialogs;
        MainWindow window(dialogs);
        window.command(QStringLiteral("T1"))->setText(QStringLiteral("<br>"));
        QVERIFY(window.close());
        QVERIFY(dialogs.messages.isEmpty());
    }
    QCOMPARE(readIni(expected, QStringLiteral("Tags"), QStringLiteral("1")), QStringLiteral("<br>"));

    // The next start looks in the same place.
    ScriptedDialogs dialogs;
    MainWindow again(dialogs);
    QCOMPARE(again.command(QStringLiteral("T1"))->text(), QStringLiteral("<br>"));
}

void SettingsLocationTest::besideTheProgramWhenItsFolderIsWritable()
{
    if (!m_programFolderWritable)
        QSKIP("the program's folder is read-only for this user");
    QCOMPARE(defaultSettingsFile(), getAppDir() + QStringLiteral("Data.ini"));
}

QTEST_MAIN(SettingsLocationTest)
#include "tst_settings_location_unprivileged.moc"
