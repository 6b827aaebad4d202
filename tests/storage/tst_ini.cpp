/*
 * Tests readIni, writeIni and ProfileFile on fixture files and on files made in temporary folders.
 * The read rows show that section and key names match in any case and that a missing file, section
 * or key gives an empty string. They also show that both Shift_JIS and UTF-8 files decode. The
 * write rows compare exact bytes, showing that CRLF line ends, the other lines and the file's
 * encoding are kept. Further tests show three things. A file the reader cannot take is not
 * overwritten. Values that would make the file unreadable are cleaned before storing. A note line
 * is added while the file's bytes alone would be read in the wrong encoding.
 */
#include "file_bytes.h"

#include "storage/ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class IniTest : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void longValueRoundTrip();
    void unreadableFileIsLeftAlone_data();
    void unreadableFileIsLeftAlone();
    void failedWriteIsReported();
    void storedValuesKeepTheFileReadable_data();
    void storedValuesKeepTheFileReadable();
    void encodingOfTheFirstReadIsKept_data();
    void encodingOfTheFirstReadIsKept();
};

namespace {

QString fixture(const QString &name)
{
    // FIXTURES_DIR must expand to a string literal, since it is joined to "/ini/" at compile time.
    return QStringLiteral(FIXTURES_DIR "/ini/") + name;
}

} // namespace

void IniTest::reads_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("[Tags] 1=<br> among other sections") << "other_sections.ini" << "Tags" << "1" << "<br>";
    QTest::newRow("[Window] Top=80") << "other_sections.ini" << "Window" << "Top" << "80";
    // Both the section and the key match regardless of case.
    QTest::newRow("[window] top: any case") << "other_sections.ini" << "window" << "top" << "80";
    QTest::newRow("[Recent] File1 with backslashes")
        << "other_sections.ini" << "Recent" << "File1" << "C:\\HTML\\index.htm";
    // A line starting with ';' is a comment, so its text is not found as a key.
    QTest::newRow("; comment is no key") << "other_sections.ini" << "Tags" << "; Surimaru settings" << "";
    // A missing key and a missing section both give an empty string, just as key 4's empty value
    // does in the Shift_JIS file.
    QTest::newRow("[Tags] 3 missing") << "other_sections.ini" << "Tags" << "3" << "";
    QTest::newRow("[Nothing] missing") << "other_sections.ini" << "Nothing" << "1" << "";
    // mixed_case.ini has [TAGS] and then [tags]; the first of the two is the one read.
    QTest::newRow("[TAGS] first of two sections") << "mixed_case.ini" << "Tags" << "1" << "<b>";
    QTest::newRow("Key as KEY") << "mixed_case.ini" << "tags" << "KEY" << "upper";
    QTest::newRow("Shift_JIS 1=<font ...>注意</font>")
        << "windows_sjis.ini" << "Tags" << "1" << "<font color=\"red\">注意</font>";
    QTest::newRow("Shift_JIS 3=ｶﾀｶﾅ") << "windows_sjis.ini" << "Tags" << "3" << "ｶﾀｶﾅ";
    // As the row name says, a trail byte of 0x5C, the ASCII backslash, must not cut or change the
    // value.
    QTest::newRow("Shift_JIS 5=表示 (0x5C trail byte)") << "windows_sjis.ini" << "Tags" << "5" << "表示";
    QTest::newRow("Shift_JIS 4= empty") << "windows_sjis.ini" << "Tags" << "4" << "";
    // Values of 300 and 200 characters come back in full.
    QTest::newRow("300 x, whole") << "long_value.ini" << "Tags" << "1" << QString(300, u'x');
    QTest::newRow("200 あ, whole") << "long_value.ini" << "Tags" << "2" << QString(200, u'あ');
    QTest::newRow("missing file") << "no_such_file.ini" << "Tags" << "1" << "";
    // As an earlier version wrote a snippet with U+0000.
    QTest::newRow("1=a NUL b: without the NUL") << "nul_in_a_value.ini" << "Tags" << "1" << "ab";
    QTest::newRow("2=<p> after 1=a NUL b") << "nul_in_a_value.ini" << "Tags" << "2" << "<p>";
}

void IniTest::reads()
{
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QCOMPARE(readIni(fixture(file), section, key), value);
}

void IniTest::writes_data()
{
    QTest::addColumn<QString>("file");   // fixture copied before the write; empty: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // These bytes must match other_sections.ini exactly, since each expected result below is built
    // from them.
    const QByteArray otherSections = "; Surimaru settings\r\n[Window]\r\nLeft=120\r\nTop=80\r\n\r\n"
                                     "[Tags]\r\n1=<br>\r\n2=<p>\r\n\r\n[Recent]\r\nFile1=C:\\HTML\\index.htm\r\n";
    auto changed = [&](const char *from, const char *to) {
        // The copy leaves otherSections as it is for the next row; replace edits the copy and
        // returns it.
        return QByteArray(otherSections).replace(from, to);
    };
    QTest::newRow("value replaced in place") << "other_sections.ini" << "Tags" << "1" << "<hr>"
                                             << changed("1=<br>", "1=<hr>");
    // The section is found through its lower-case name, and the new key goes after its last key,
    // before the blank line.
    QTest::newRow("key added at the end of its section")
        << "other_sections.ini" << "tags" << "3" << "&nbsp;" << changed("2=<p>\r\n", "2=<p>\r\n3=&nbsp;\r\n");
    QTest::newRow("section added at the end")
        << "other_sections.ini" << "New" << "k" << "v" << otherSections + "[New]\r\nk=v\r\n";
    // The value goes into the first of the two sections, and the key keeps the spelling it already
    // had, Key.
    QTest::newRow("KEY written into Key") << "mixed_case.ini" << "TAGS" << "KEY" << "lower"
                                          << QByteArray("[TAGS]\r\n1=<b>\r\nKey=lower\r\n[tags]\r\n1=second section\r\n");
    // Each line break, CRLF or LF alone, becomes one space: "<p>\r\n</p>\nx" is stored as "<p>
    // </p> x".
    QTest::newRow("line break in a value kept out of the file")
        << "other_sections.ini" << "Tags" << "2" << "<p>\r\n</p>\nx" << changed("2=<p>", "2=<p> </p> x");
    QTest::newRow("Shift_JIS file stays Shift_JIS")
        << "windows_sjis.ini" << "Tags" << "4" << "見出し"
        << QByteArray("[Tags]\r\n1=<font color=\"red\">\x92\x8d\x88\xd3</font>\r\n2=&nbsp;\r\n3=\xb6\xc0\xb6\xc5\r\n"
                      "4=\x8c\xa9\x8f\x6f\x82\xb5\r\n5=\x95\x5c\x8e\xa6\r\n6=\r\n7=\r\n8=\r\n");
    // With no file to follow, a new file is written in UTF-8.
    QTest::newRow("new file in UTF-8") << "" << "Tags" << "1" << "見出し"
                                       << QByteArray("[Tags]\r\n1=\xe8\xa6\x8b\xe5\x87\xba\xe3\x81\x97\r\n");
    // The emoji has no Shift_JIS form, so the whole file is rewritten in UTF-8, its earlier values
    // included, instead of losing it.
    QTest::newRow("emoji in a Shift_JIS file: UTF-8 instead of losing it")
        << "windows_sjis.ini" << "Tags" << "8" << "☺\U0001F600"
        << QByteArray("[Tags]\r\n1=<font color=\"red\">注意</font>\r\n2=&nbsp;\r\n3=ｶﾀｶﾅ\r\n4=\r\n5=表示\r\n"
                      "6=\r\n7=\r\n8=☺\xf0\x9f\x98\x80\r\n");
}

void IniTest::writes()
{
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    // An empty file column means the write creates the file.
    if (!file.isEmpty())
        QVERIFY(QFile::copy(fixture(file), path));

    QVERIFY(writeIni(path, section, key, value));

    QCOMPARE(readBytes(path), expected);
    // Reading back gives the value as stored, with line breaks replaced as withoutLineBreaks does.
    QCOMPARE(readIni(path, section, key), withoutLineBreaks(value));
}

void IniTest::longValueRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    // 1000 copies of 表 inside markup must survive a write and a read.
    const QString value = QStringLiteral("<table border=\"1\">") + QString(1000, u'表') + QStringLiteral("</table>");

    QVERIFY(writeIni(path, QStringLiteral("Tags"), QStringLiteral("1"), value));

    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("1")), value);
}

void IniTest::unreadableFileIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("value");   // of key 1 in section Tags

    // The lengths are given because the bytes hold NULs that would end a plain C string: 16 for
    // the PNG header, 15 for the [Tags] lines.
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "";
    QTest::newRow("1=a NUL b") << QByteArray("[Tags]\r\n1=a\0b\r\n", 15) << "ab";
}

void IniTest::unreadableFileIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, value);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    writeBytes(path, bytes);

    // The reader still returns what it can, "" or "ab", but also records a read failure.
    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("1")), value);
    QVERIFY(!ProfileFile(path).readFailure().isEmpty());
    // writeIni refuses such a file and returns false, and the bytes stay exactly as they were.
    QVERIFY(!writeIni(path, QStringLiteral("Tags"), QStringLiteral("1"), QStringLiteral("<br>")));

    QCOMPARE(readBytes(path), bytes);
}

void IniTest::failedWriteIsReported()
{
    QTemporaryDir folder;
    // A file stands where the settings folder would have to be.
    writeBlockerFile(folder.filePath(QStringLiteral("surimaru")));
    ProfileFile file(folder.filePath(QStringLiteral("surimaru/Data.ini")));
    file.setValue(QStringLiteral("Tags"), QStringLiteral("1"), QStringLiteral("<br>"));

    // save returns an error message, and an empty string means success; here the folder cannot be
    // made because a file holds its name.
    QVERIFY(!file.save().isEmpty());
}

void IniTest::storedValuesKeepTheFileReadable_data()
{
    QTest::addColumn<QString>("file");   // fixture copied before the writes; empty: no file
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");

    const QChar nul(u'\0');
    const QChar esc(0x1B);
    // A NUL is removed, a lone high surrogate becomes U+FFFD while a whole pair is kept, and ESC
    // sequences are stored as they are, both in an all-ASCII file and in a Shift_JIS file.
    QTest::newRow("a NUL b") << "" << QStringLiteral("a") + nul + QStringLiteral("b") << "ab";
    QTest::newRow("NUL alone") << "" << QString(nul) << "";
    QTest::newRow("表 NUL 示 in a Shift_JIS file") << "windows_sjis.ini" << QStringLiteral("表") + nul + QStringLiteral("示") << "表示";
    QTest::newRow("half a surrogate pair, then x") << "" << QString(QChar(0xD800)) + QStringLiteral("x") << "\uFFFDx";
    QTest::newRow("a whole pair stays") << "" << "\U0001F600" << "\U0001F600";
    QTest::newRow("ESC ( B abc, all ASCII") << "" << esc + QStringLiteral("(Babc") << esc + QStringLiteral("(Babc");
    QTest::newRow("ESC $ B in a Shift_JIS file") << "windows_sjis.ini" << esc + QStringLiteral("$B") << esc + QStringLiteral("$B");
}

void IniTest::storedValuesKeepTheFileReadable()
{
    QFETCH(QString, file);
    QFETCH(QString, value);
    QFETCH(QString, stored);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    if (!file.isEmpty())
        QVERIFY(QFile::copy(fixture(file), path));
    // Key 2 is written first so that the file exists and holds a plain value beside the one under
    // test.
    QVERIFY(writeIni(path, QStringLiteral("Tags"), QStringLiteral("2"), QStringLiteral("<p>")));

    QVERIFY(writeIni(path, QStringLiteral("Tags"), QStringLiteral("1"), value));

    // An empty readFailure shows that the file, written with this value, still reads without
    // error.
    QCOMPARE(ProfileFile(path).readFailure(), QString());
    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("1")), stored);
    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("2")), QStringLiteral("<p>"));
    // The next save is taken as well.
    QVERIFY(writeIni(path, QStringLiteral("Tags"), QStringLiteral("3"), QStringLiteral("<hr>")));
    QCOMPARE(readIni(path, QStringLiteral("Tags"), QStringLiteral("3")), QStringLiteral("<hr>"));
}

void IniTest::encodingOfTheFirstReadIsKept_data()
{
    QTest::addColumn<QString>("file");          // fixture copied first; empty: no file
    QTest::addColumn<QStringList>("writes");    // "key=value" in section Tags, one writeIni each
    QTest::addColumn<QStringList>("readBack");  // "key=value" read after the writes
    QTest::addColumn<QByteArray>("expected");

    // "; この設定ファイルの文字コード: " in Shift_JIS and in UTF-8.
    const QByteArray sjisNote = "\x3b\x20\x82\xb1\x82\xcc\x90\xdd\x92\xe8\x83\x74\x83\x40\x83\x43\x83\x8b"
                                "\x82\xcc\x95\xb6\x8e\x9a\x83\x52\x81\x5b\x83\x68\x3a\x20";
    const QByteArray utf8Note = "; この設定ファイルの文字コード: ";

    // The file's bytes alone: 1=ｱ is no UTF-8, so it reads as Shift_JIS;
    // without 1=ｱ the bytes of ﾃｩ would read as the UTF-8 of é.
    QTest::newRow("Shift_JIS 1=ｱ 2=ﾃｩ, then 1=abc")
        << "sjis_read_as_utf8_alone.ini" << QStringList{"1=abc"} << QStringList{"1=abc", "2=ﾃｩ"}
        << sjisNote + "Shift_JIS\r\n[Tags]\r\n1=abc\r\n2=\xc3\xa9\r\n";
    // Once the bytes settle it again, the note goes.
    QTest::newRow("Shift_JIS 1=ｱ 2=ﾃｩ, then 1=abc, then 3=ｶ")
        << "sjis_read_as_utf8_alone.ini" << QStringList{"1=abc", "3=ｶ"} << QStringList{"2=ﾃｩ", "3=ｶ"}
        << QByteArray("[Tags]\r\n1=abc\r\n2=\xc3\xa9\r\n3=\xb6\r\n");
    // After 1=a and 2=b the file is all ASCII, yet 3=あ is still written in the Shift_JIS read at
    // first, and no note appears.
    QTest::newRow("Shift_JIS left all ASCII, then 3=あ")
        << "sjis_read_as_utf8_alone.ini" << QStringList{"1=a", "2=b", "3=あ"} << QStringList{"3=あ"}
        << QByteArray("[Tags]\r\n1=a\r\n2=b\r\n3=\x82\xa0\r\n");
    // All ASCII, so the page's charset in a snippet would decide the read.
    QTest::newRow("new UTF-8 file naming Shift_JIS in a snippet")
        << "" << QStringList{"1=<meta charset=\"Shift_JIS\">"} << QStringList{"1=<meta charset=\"Shift_JIS\">"}
        << utf8Note + "UTF-8\r\n[Tags]\r\n1=<meta charset=\"Shift_JIS\">\r\n";
    // Once 2=あ adds UTF-8 bytes that settle the read, the UTF-8 note is dropped again.
    QTest::newRow("new UTF-8 file naming Shift_JIS in a snippet, then 2=あ")
        << "" << QStringList{"1=<meta charset=\"Shift_JIS\">", "2=あ"}
        << QStringList{"1=<meta charset=\"Shift_JIS\">", "2=あ"}
        << QByteArray("[Tags]\r\n1=<meta charset=\"Shift_JIS\">\r\n2=\xe3\x81\x82\r\n");
}

void IniTest::encodingOfTheFirstReadIsKept()
{
    QFETCH(QString, file);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, readBack);
    QFETCH(QByteArray, expected);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Data.ini"));
    if (!file.isEmpty())
        QVERIFY(QFile::copy(fixture(file), path));

    for (const QString &write : writes)
        QVERIFY(writeIni(path, QStringLiteral("Tags"), write.section(u'=', 0, 0), write.section(u'=', 1)));

    for (const QString &pair : readBack)
        QCOMPARE(readIni(path, QStringLiteral("Tags"), pair.section(u'=', 0, 0)), pair.section(u'=', 1));
    // The exact bytes show whether the note line was added or removed.
    QCOMPARE(readBytes(path), expected);
}

// No QCoreApplication is created, so these tests must not need one.
QTEST_APPLESS_MAIN(IniTest)
#include "tst_ini.moc"
