/*
 * Checks parseCommandLine, which turns the program's argument list into an action, a list of
 * absolute file paths and a text to print. Relative names resolve against the directory passed as
 * the second argument, and file URLs become local paths. Help, version or an unknown option each
 * replace the run and leave the file list empty. The third argument switches the printed text
 * between the Japanese and the English wording.
 */
#include "shell/command_line.h"

#include <QTest>

using namespace surimaru;

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void helpSpeaksTheUsersLanguage();
};

using Action = CommandLine::Action;

// The working directory is /home/u/web in every row. The first element is the program path and
// never appears among the files.
void CommandLineTest::reads_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("files");

    const QString p = QStringLiteral("/usr/bin/surimaru");
    QTest::newRow("surimaru") << QStringList{p} << Action::Run << QStringList{};
    QTest::newRow("surimaru a.html") << QStringList{p, "a.html"} << Action::Run << QStringList{"/home/u/web/a.html"};
    // ../c.txt climbs out of the working directory to /home/u/c.txt, while the absolute path is
    // kept as given.
    QTest::newRow("surimaru /abs/b.htm ../c.txt")
        << QStringList{p, "/abs/b.htm", "../c.txt"} << Action::Run << QStringList{"/abs/b.htm", "/home/u/c.txt"};
    // The leading ./ and the doubled slash are removed, giving /home/u/web/sub/d.html.
    QTest::newRow("surimaru ./sub//d.html") << QStringList{p, "./sub//d.html"} << Action::Run
                                            << QStringList{"/home/u/web/sub/d.html"};
    // A file URL is decoded to a local path, with %20 becoming a space.
    QTest::newRow("surimaru file:///tmp/x%20y.html")
        << QStringList{p, "file:///tmp/x%20y.html"} << Action::Run << QStringList{"/tmp/x y.html"};
    QTest::newRow("surimaru 日本語.html") << QStringList{p, "日本語.html"} << Action::Run
                                          << QStringList{"/home/u/web/日本語.html"};
    // After --, a name starting with a dash is read as a file, not an option.
    QTest::newRow("surimaru -- -dash.html") << QStringList{p, "--", "-dash.html"} << Action::Run
                                            << QStringList{"/home/u/web/-dash.html"};
    QTest::newRow("surimaru --help") << QStringList{p, "--help"} << Action::ShowHelp << QStringList{};
    // Help wins over a file given with it, and the file list comes back empty.
    QTest::newRow("surimaru -h a.html") << QStringList{p, "-h", "a.html"} << Action::ShowHelp << QStringList{};
    QTest::newRow("surimaru --version") << QStringList{p, "--version"} << Action::ShowVersion << QStringList{};
    QTest::newRow("surimaru -v") << QStringList{p, "-v"} << Action::ShowVersion << QStringList{};
    // The -platform pair before it does not stop --help from being read.
    QTest::newRow("surimaru -platform x --help")
        << QStringList{p, "-platform", "x", "--help"} << Action::ShowHelp << QStringList{};
    // An unknown option refuses the whole line, so a.html is dropped too.
    QTest::newRow("surimaru --bogus a.html") << QStringList{p, "--bogus", "a.html"} << Action::Refuse
                                             << QStringList{};
}

void CommandLineTest::reads()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QStringList, files);

    // Passing false selects the English wording. The text is empty only for Run, because every
    // other action, Refuse included, has something to print.
    const CommandLine line = parseCommandLine(arguments, QStringLiteral("/home/u/web"), false);
    QCOMPARE(line.action, action);
    QCOMPARE(line.files, files);
    QCOMPARE(line.text.isEmpty(), action == Action::Run);
}

void CommandLineTest::helpSpeaksTheUsersLanguage()
{
    const QStringList help{QStringLiteral("surimaru"), QStringLiteral("--help")};
    // The same --help gives the Japanese usage line with true and the English one with false.
    QVERIFY(parseCommandLine(help, QStringLiteral("/"), true).text.startsWith(QStringLiteral("使い方: surimaru")));
    QVERIFY(parseCommandLine(help, QStringLiteral("/"), false).text.startsWith(QStringLiteral("Usage: surimaru")));

    const QStringList wrong{QStringLiteral("surimaru"), QStringLiteral("--bogus")};
    QVERIFY(parseCommandLine(wrong, QStringLiteral("/"), true).text.contains(QStringLiteral("不明なオプション「bogus」")));
    // -v prints the name and version on one line, ending in a newline.
    QCOMPARE(parseCommandLine({QStringLiteral("surimaru"), QStringLiteral("-v")}, QStringLiteral("/"), true).text,
             QStringLiteral("Surimaru V1.45\n"));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
