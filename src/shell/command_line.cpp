/*
 * Turns the argument list into a CommandLine: an action plus either the files to open, already
 * absolute, or the text to print. parseCommandLine registers only the help and version options
 * with QCommandLineParser. It checks those two ahead of any parse error and otherwise collects the
 * positional arguments through absolutePathIn. Help and error texts come in Japanese or English
 * according to the flag the caller passes, which userLocaleIsJapanese supplies.
 */
#include "shell/command_line.h"

#include "surimaru_version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QUrl>

namespace surimaru {

namespace {

QString programName(const QStringList &arguments)
{
    // dirName gives the last path component, so "/usr/bin/surimaru" becomes "surimaru". An empty
    // list falls back to the fixed name.
    return arguments.isEmpty() ? QStringLiteral("surimaru") : QDir(arguments.first()).dirName();
}

// Written here rather than taken from QCommandLineParser::helpText(): Qt
// words that text ("Usage:", "Options:") through its translator, which is
// installed only once the application object exists, and --help must work
// before that (with no display at all).
QString helpText(const QString &program, bool japanese)
{
    if (japanese)
        return QStringLiteral("使い方: %1 [オプション] [ファイル...]\n"
                              "HTMLソースエディタ Surimaru。指定したファイルを文書として開きます。\n"
                              "すでに起動しているときは、そのウィンドウで開きます。\n"
                              "\n"
                              "オプション:\n"
                              "  -h, --help     このヘルプを表示して終了します。\n"
                              "  -v, --version  バージョン情報を表示して終了します。\n"
                              "\n"
                              "引数:\n"
                              "  ファイル       開くファイル。存在しない名前は空の文書として開き、\n"
                              "                 最初の保存で作成します。\n")
            .arg(program);
    return QStringLiteral("Usage: %1 [options] [file...]\n"
                          "Surimaru, an HTML source editor. Opens the given files as documents;\n"
                          "when Surimaru already runs, opens them in its window.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Show this help and exit.\n"
                          "  -v, --version  Show version information and exit.\n"
                          "\n"
                          "Arguments:\n"
                          "  file           A file to open. A name that does not exist opens an\n"
                          "                 empty document, created by its first save.\n")
        .arg(program);
}

QString errorText(const QString &program, const QString &reason, bool japanese)
{
    if (japanese)
        return QStringLiteral("%1: コマンドラインを解釈できません: %2\n"
                              "使い方は「%1 --help」で表示できます。\n")
            .arg(program, reason);
    // %1 fills both the leading program name and the suggested help command.
    return QStringLiteral("%1: %2\nTry '%1 --help' for usage.\n").arg(program, reason);
}

} // namespace

bool userLocaleIsJapanese()
{
    return QLocale::system().language() == QLocale::Japanese;
}

QString absolutePathIn(const QString &workingFolder, const QString &name)
{
    QString path = name;
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(name);
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    // Relative names resolve against workingFolder, and cleanPath removes "." and ".." parts. For
    // example, "../b/./c.html" in "/home/a" gives "/home/b/c.html".
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

CommandLine parseCommandLine(const QStringList &arguments, const QString &workingFolder, bool japanese)
{
    QCommandLineParser parser;
    // "-help" reads as one word, as X programs take it, not as -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    // The result is kept rather than acted on at once. A failed parse still records the recognised
    // options, and help or version must win over the error.
    const bool parsed = parser.parse(arguments);

    const QString program = programName(arguments);
    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowHelp;
        line.text = helpText(program, japanese);
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowVersion;
        line.text = QStringLiteral("Surimaru V" SURIMARU_VERSION "\n");
    } else if (!parsed) {
        line.action = CommandLine::Action::Refuse;
        const QStringList unknown = parser.unknownOptionNames();
        // When the text is Japanese and there are unknown options, all their names go into one
        // message. Otherwise, including any other kind of failure, Qt's own error text is used.
        const QString reason = japanese && !unknown.isEmpty()
                                   ? QStringLiteral("不明なオプション「%1」").arg(unknown.join(QStringLiteral("」「")))
                                   : parser.errorText();
        line.text = errorText(program, reason, japanese);
    } else {
        // Empty arguments are dropped rather than resolved to the working folder itself.
        for (const QString &name : parser.positionalArguments())
            if (!name.isEmpty())
                line.files.append(absolutePathIn(workingFolder, name));
    }
    return line;
}

} // namespace surimaru
