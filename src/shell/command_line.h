#pragma once

#include <QString>
#include <QStringList>

namespace surimaru {

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action {
        Run,          // start (or hand the files to the running instance)
        ShowHelp,     // print text and exit 0
        ShowVersion,  // print text and exit 0
        Refuse,       // print text (the error) and exit 2
    };
    Action action = Action::Run;
    QStringList files;   // absolute, cleaned paths in the order given
    QString text;        // help, version or error text, ending in a line break
};

// Reads arguments (the program name first) with QCommandLineParser. Relative
// file names are made absolute against workingFolder; "file:" URLs are taken
// as their local path. Help and version win over any error, so that they work
// even before Qt has removed its own options (-platform, -display ...).
// japanese chooses the language of the help and error texts.
CommandLine parseCommandLine(const QStringList &arguments, const QString &workingFolder, bool japanese);

// True when the user's own locale (LANG, LC_ALL ...) is Japanese.
bool userLocaleIsJapanese();

// An absolute, cleaned path for a name given by the user in workingFolder.
QString absolutePathIn(const QString &workingFolder, const QString &name);

} // namespace surimaru
