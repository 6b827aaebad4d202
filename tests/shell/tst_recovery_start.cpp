// Starts the real program, as a user would after a crash, with the recovery
// files a killed run leaves behind.
#include "file_bytes.h"
#include "storage/recovery_folder.h"
#include "storage/recovery_record.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// A private home with the XDG folders inside it.
struct ProgramHome {
    QTemporaryDir home;
    // The test relies on the program keeping its recovery files at this path under the
    // XDG_STATE_HOME that environment() sets, so both sides look at the same folder.
    QString recoveryFolder() const { return home.filePath(QStringLiteral("state/surimaru/recovery")); }

    QProcessEnvironment environment() const
    {
        // Starts from the system environment, so PATH and the like still reach the program; only
        // the home, the XDG folders and the Qt platform are replaced. The offscreen platform lets
        // the program run with no display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
};

class Program {
public:
    explicit Program(const ProgramHome &home)
    {
        // The run folder is made rwx------ before the start, because the single-instance check
        // treats an XDG_RUNTIME_DIR that is not owner-only as unset.
        QDir().mkpath(home.home.filePath(QStringLiteral("run")));
        QFile::setPermissions(home.home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_process.setProcessEnvironment(home.environment());
        // With merged channels, readAll sees stderr too, so output() finds a message on whichever
        // stream it is written.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(SURIMARU_PROGRAM), {});
    }
    // Killing and waiting here means a check that fails and returns early never leaves the program
    // running. Program objects are declared after ProgramHome, so the process ends before the
    // temporary home is removed.
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QString output()
    {
        // readAll returns only what arrived since the last call, so it is gathered in m_output and
        // each check sees everything printed so far.
        m_output += QString::fromLocal8Bit(m_process.readAll());
        return m_output;
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    // As a crash or a power cut would end it.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_output;
};

QByteArray journal(const QString &caption, const QString &text)
{
    RecoveryRecord record;
    record.caption = caption;
    // A caption starting with 無題 stands for an unsaved document and gets an empty file path; any
    // other caption doubles as the path.
    record.filePath = caption.startsWith(QStringLiteral("無題")) ? QString() : caption;
    record.text = text;
    record.savedAt = QDateTime::currentDateTime();
    return serializeRecoveryRecord(record);
}

} // namespace

class RecoveryStartTest : public QObject {
    Q_OBJECT
private slots:
    void startOffersWhatAKilledRunLeftAndSurvivesDamagedFiles();
    void startKeepsTheFolderPrivateOrGoesOnWithoutIt_data();
    void startKeepsTheFolderPrivateOrGoesOnWithoutIt();
};

void RecoveryStartTest::startOffersWhatAKilledRunLeftAndSurvivesDamagedFiles()
{
    ProgramHome home;
    const QString folder = home.recoveryFolder();
    QVERIFY(makeRecoveryFolder(folder).isEmpty());
    const QByteArray whole = journal(QStringLiteral("/srv/ページ.htm"), QStringLiteral("日本語の本文"));
    // The folder gets a whole record, its first half, 0xff bytes of the same length, and ten bytes
    // under a temporary-file name.
    writeBytes(folder + QStringLiteral("/killed-1.journal"), whole);
    writeBytes(folder + QStringLiteral("/killed-2.journal"), whole.left(whole.size() / 2));
    writeBytes(folder + QStringLiteral("/killed-3.journal"), QByteArray(whole.size(), '\xff'));
    writeBytes(folder + QStringLiteral("/killed-4.journal.tmp-Ab12Cd"), whole.left(10));

    {
        Program program(home);
        // The damaged files are set aside and reported (the report waits for
        // its OK); the program lives on.
        QTRY_VERIFY_WITH_TIMEOUT(program.output().contains(QStringLiteral("killed-3.journal")), 20000);
        QVERIFY(program.output().contains(QStringLiteral("killed-2.journal")));
        QVERIFY(program.running());
        program.kill();
    }
    // Only the intact journal is left, unchanged. damaged/ holds exactly 2 files, so the .tmp
    // leftover is neither kept nor moved there. Directories are not listed, so damaged/ itself
    // does not count.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("killed-1.journal")});
    QCOMPARE(readBytes(folder + QStringLiteral("/killed-1.journal")), whole);
    QCOMPARE(QDir(folder + QStringLiteral("/damaged")).entryList(QDir::Files).size(), 2);

    // The next start offers the document again and does not report the
    // damaged files twice.
    Program again(home);
    QTRY_VERIFY_WITH_TIMEOUT(again.output().contains(QStringLiteral("1 document(s) left")), 20000);
    // The damaged files were moved out of the folder, so the second start does not report them
    // again.
    QVERIFY(!again.output().contains(QStringLiteral("killed-2.journal")));
    QVERIFY(again.running());
}

void RecoveryStartTest::startKeepsTheFolderPrivateOrGoesOnWithoutIt_data()
{
    QTest::addColumn<bool>("anotherUsers");
    QTest::newRow("own folder, rwxrwxrwx") << false;
    QTest::newRow("another user's folder, rwxrwxrwx") << true;
}

void RecoveryStartTest::startKeepsTheFolderPrivateOrGoesOnWithoutIt()
{
    QFETCH(bool, anotherUsers);
    // Handing the folder to another user needs chown, which only root may call; other users skip
    // this row.
    if (anotherUsers && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    ProgramHome home;
    const QString folder = home.recoveryFolder();
    QVERIFY(makeRecoveryFolder(folder).isEmpty());
    const QByteArray journalBytes = journal(QStringLiteral("無題1"), QStringLiteral("本文"));
    writeBytes(folder + QStringLiteral("/killed-1.journal"), journalBytes);
    const QByteArray nativeFolder = QFile::encodeName(folder);
    // The folder is opened to everyone. An own folder is expected back at 0700, while another
    // user's is left at 0777 and reported as not used. In both cases the program keeps running.
    QCOMPARE(::chmod(nativeFolder.constData(), 0777), 0);
    constexpr uid_t nobody = 65534;
    if (anotherUsers)
        QCOMPARE(::chown(nativeFolder.constData(), nobody, nobody), 0);

    Program program(home);
    const QString said = anotherUsers ? QStringLiteral("not used") : QStringLiteral("1 document(s) left");
    QTRY_VERIFY_WITH_TIMEOUT(program.output().contains(said), 20000);
    QVERIFY(program.running());
    struct stat info;
    QCOMPARE(::stat(nativeFolder.constData(), &info), 0);
    // The mask keeps only the permission bits, so the file type bits of st_mode do not affect the
    // comparison.
    QCOMPARE(info.st_mode & 0777, anotherUsers ? mode_t(0777) : mode_t(0700));
    // Neither outcome may change or remove the journal.
    QCOMPARE(readBytes(folder + QStringLiteral("/killed-1.journal")), journalBytes);
}

QTEST_GUILESS_MAIN(RecoveryStartTest)
#include "tst_recovery_start.moc"
