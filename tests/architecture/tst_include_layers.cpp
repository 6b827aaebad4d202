#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The source folders are layers that only look down: a file may include its
// own folder, the folders of lower layers, and nothing beside or above it.
// A family of commands and dialogs (editing, files, ..., each dialogs/<name>)
// never includes another family of its layer.

namespace {

struct Layer {
    const char *folder;
    int level;
};

// Bottom first. The pure text functions sit below the widget-free storage,
// which may use them.
constexpr Layer kLayers[] = {
    {"text", 0},     {"storage", 1},  {"workspace", 2}, {"editing", 3}, {"files", 3},
    {"printing", 3}, {"dialogs", 3},  {"tags", 3},      {"settings", 3}, {"checking", 3},
    {"preview", 3},  {"shell", 4},
};

QString sourceFolder()
{
    return QDir::cleanPath(QStringLiteral(FIXTURES_DIR "/../../src"));
}

int levelOf(const QString &folder)
{
    for (const Layer &layer : kLayers)
        if (folder == QLatin1String(layer.folder))
            return layer.level;
    return -1;
}

// "dialogs/fonts" for anything under src/dialogs/fonts, else the top folder.
QString familyOf(const QString &path)
{
    const QStringList parts = path.split(u'/');
    if (parts.size() > 2 && parts[0] == QLatin1String("dialogs"))
        return parts[0] + u'/' + parts[1];
    return parts[0];
}

// Why file (a path under src/) may not include included (as written in its
// #include "..."), or nothing when it may.
QString brokenRule(const QString &file, const QString &included)
{
    // main.cpp puts the program together; a name without a folder is a file
    // of the includer's own folder (or one the build generates).
    if (!file.contains(u'/') || !included.contains(u'/'))
        return {};
    const QString from = file.section(u'/', 0, 0);
    const QString to = included.section(u'/', 0, 0);
    const int fromLevel = levelOf(from);
    const int toLevel = levelOf(to);
    if (fromLevel < 0)
        return QStringLiteral("src/%1 is in no layer").arg(from);
    if (toLevel < 0)
        return QStringLiteral("%1 is in no layer").arg(to);
    if (toLevel > fromLevel)
        return QStringLiteral("a higher layer");
    if (toLevel == fromLevel && familyOf(included) != familyOf(file))
        return QStringLiteral("another family of the same layer");
    return {};
}

struct Include {
    int line;
    QString path;
};

QList<Include> includesOf(const QString &filePath)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<Include> includes;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QRegularExpressionMatch match = include.match(QString::fromUtf8(file.readLine()));
        if (match.hasMatch())
            includes.append({line, match.captured(1)});
    }
    return includes;
}

} // namespace

class IncludeLayersTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void sourceFile_data();
    void sourceFile();
};

void IncludeLayersTest::rule_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("shell -> files") << "shell/main_window.cpp" << "files/file_commands.h" << true;
    QTest::newRow("files -> workspace") << "files/preview.cpp" << "workspace/workspace.h" << true;
    QTest::newRow("workspace -> storage") << "workspace/document_window.h" << "storage/text_encoding.h" << true;
    QTest::newRow("storage -> text") << "storage/document_file.cpp" << "text/str_replace.h" << true;
    QTest::newRow("dialogs/fonts -> dialogs/fonts") << "dialogs/fonts/font_dialogs.cpp" << "dialogs/fonts/font_texts.h" << true;
    QTest::newRow("main.cpp -> shell") << "main.cpp" << "shell/application.h" << true;
    QTest::newRow("own folder, no path") << "shell/about_box.cpp" << "about_box.moc" << true;
    QTest::newRow("workspace -> shell") << "workspace/fixed_dialog.cpp" << "shell/main_window.h" << false;
    QTest::newRow("editing -> shell") << "editing/edit_commands.cpp" << "shell/main_window.h" << false;
    QTest::newRow("workspace -> dialogs/colors") << "workspace/fixed_dialog.cpp" << "dialogs/colors/pick_color.h" << false;
    QTest::newRow("text -> storage") << "text/str_replace.cpp" << "storage/ini.h" << false;
    QTest::newRow("files -> editing") << "files/file_commands.cpp" << "editing/edit_commands.h" << false;
    QTest::newRow("dialogs/links -> files") << "dialogs/links/link_dialogs.cpp" << "files/file_commands.h" << false;
    QTest::newRow("dialogs/fonts -> dialogs/colors") << "dialogs/fonts/font_dialogs.cpp" << "dialogs/colors/color_commands.h" << false;
    QTest::newRow("unknown folder") << "gadgets/thing.cpp" << "text/str_replace.h" << false;
}

void IncludeLayersTest::rule()
{
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    QCOMPARE(brokenRule(file, included).isEmpty(), allowed);
}

void IncludeLayersTest::sourceFile_data()
{
    QTest::addColumn<QString>("file");
    const QDir source(sourceFolder());
    QVERIFY2(source.exists(QStringLiteral("main.cpp")), qPrintable(source.path()));
    QStringList files;
    QDirIterator it(source.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << source.relativeFilePath(it.next());
    files.sort();
    QVERIFY(files.size() > 100);
    for (const QString &file : std::as_const(files))
        QTest::newRow(qPrintable(file)) << file;
}

void IncludeLayersTest::sourceFile()
{
    QFETCH(QString, file);
    QStringList broken;
    for (const Include &include : includesOf(sourceFolder() + u'/' + file)) {
        const QString why = brokenRule(file, include.path);
        if (!why.isEmpty())
            broken << QStringLiteral("src/%1:%2 includes \"%3\": %4").arg(file).arg(include.line).arg(include.path, why);
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

QTEST_GUILESS_MAIN(IncludeLayersTest)
#include "tst_include_layers.moc"
