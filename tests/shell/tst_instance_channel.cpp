/*
 * Tests the channel through which a later start of the program hands its files to the instance
 * already running. It covers decoding of the hand-over message, a real hand-over over a local
 * socket, the refusal of malformed input, taking over a socket path left by an ended instance, and
 * the channel name's dependence on the display. The message is a big-endian 32-bit file count,
 * then the folder and each file. Each of these is a big-endian 32-bit byte length followed by that
 * many UTF-8 bytes, as count and text build them.
 */
#include "shell/instance_channel.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <QtEndian>

using namespace surimaru;

class InstanceChannelTest : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void handsFilesToTheListeningInstance();
    void refusesMalformedInputAndKeepsListening();
    void replacesASocketLeftByAnEndedInstance();
    void nameIsPerDisplay();

private:
    // One temporary folder for the test object; each test puts its socket there under its own
    // name.
    QTemporaryDir m_folder;
};

namespace {

// Four bytes, most significant first: count(1) is 00 00 00 01.
QByteArray count(quint32 value)
{
    char raw[4];
    qToBigEndian(value, raw);
    return QByteArray(raw, 4);
}

// A byte length followed by the bytes themselves; text("a.html") is count(6) then six bytes.
QByteArray text(const QByteArray &utf8)
{
    return count(quint32(utf8.size())) + utf8;
}

} // namespace

void InstanceChannelTest::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("files");

    const QByteArray folder = text("/home/u");
    QTest::newRow("[]") << QByteArray() << int(HandOverReading::Incomplete) << QStringList{};
    QTest::newRow("[1][/home/u]") << count(1) + folder << int(HandOverReading::Incomplete) << QStringList{};
    // Too few bytes give Incomplete rather than Invalid, so a reader can wait for more. Here the
    // length promises 6 name bytes and only 4 arrive.
    QTest::newRow("[1][/home/u][a.ht") << count(1) + folder + count(6) + "a.ht" << int(HandOverReading::Incomplete)
                                       << QStringList{};
    QTest::newRow("[1][/home/u][a.html]") << count(1) + folder + text("a.html") << int(HandOverReading::Complete)
                                          << QStringList{"/home/u/a.html"};
    // Absolute names are kept. Relative ones are joined to the folder and cleaned, so ../c under
    // /home/u becomes /home/c.
    QTest::newRow("[2][/home/u][/x/b.htm][../c]")
        << count(2) + folder + text("/x/b.htm") + text("../c") << int(HandOverReading::Complete)
        << QStringList{"/x/b.htm", "/home/c"};
    // Invalid covers a folder that is not absolute, an empty name, a name holding a NUL, bytes
    // that are not UTF-8, and bytes after the last file.
    QTest::newRow("[1][relative][a]") << count(1) + text("web") + text("a") << int(HandOverReading::Invalid)
                                      << QStringList{};
    QTest::newRow("[1][/home/u][]") << count(1) + folder + count(0) << int(HandOverReading::Invalid) << QStringList{};
    QTest::newRow("[1][/home/u][a\\0b]") << count(1) + folder + text(QByteArray("a\0b", 3))
                                         << int(HandOverReading::Invalid) << QStringList{};
    QTest::newRow("[1][/home/u][\\xff]") << count(1) + folder + text("\xff") << int(HandOverReading::Invalid)
                                         << QStringList{};
    QTest::newRow("[1][/home/u][a][extra]") << count(1) + folder + text("a") + "x" << int(HandOverReading::Invalid)
                                            << QStringList{};
    // A count or length too large to accept is refused from its value alone, with no further
    // bytes, instead of being reported as Incomplete.
    QTest::newRow("[100000 files]") << count(100000) << int(HandOverReading::Invalid) << QStringList{};
    QTest::newRow("[1][/home/u][4 GB]") << count(1) + folder + count(0xffffffff) << int(HandOverReading::Invalid)
                                        << QStringList{};
}

void InstanceChannelTest::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QStringList, files);

    const HandOverReading reading = decodeHandOver(bytes);
    QCOMPARE(int(reading.status), status);
    QCOMPARE(reading.handOver.files, files);
}

void InstanceChannelTest::handsFilesToTheListeningInstance()
{
    const QString name = m_folder.filePath(QStringLiteral("hand-over.socket"));
    InstanceChannel channel;
    QVERIFY(channel.listen(name));
    QSignalSpy handed(&channel, &InstanceChannel::filesHandedOver);

    // The second start waits for the answer; the running side needs its event loop meanwhile.
    const FileHandOver handOver{QStringLiteral("/home/u/web"), {QStringLiteral("/home/u/web/日本語.html"),
                                                                 QStringLiteral("/tmp/b.htm")}};
    // std::launch::async gives the sender its own thread; its result is read only after the signal
    // has arrived.
    std::future<bool> sent = std::async(std::launch::async, [name, handOver] { return handFilesOver(name, handOver); });
    QVERIFY(handed.wait(5000));
    QVERIFY(sent.get());
    // The first argument of the first emission carries the file list in the order sent.
    QCOMPARE(handed.at(0).at(0).toStringList(), handOver.files);
}

void InstanceChannelTest::refusesMalformedInputAndKeepsListening()
{
    const QString name = m_folder.filePath(QStringLiteral("malformed.socket"));
    InstanceChannel channel;
    QVERIFY(channel.listen(name));
    QSignalSpy handed(&channel, &InstanceChannel::filesHandedOver);

    QLocalSocket intruder;
    intruder.connectToServer(name);
    QVERIFY(intruder.waitForConnected(5000));
    // The folder is relative, which decodes as Invalid.
    intruder.write(count(1) + text("relative") + text("a.html"));
    // waitForBytesWritten can report false when everything has already gone out, hence the second
    // condition.
    QVERIFY(intruder.waitForBytesWritten(5000) || intruder.bytesToWrite() == 0);
    // The listener drops the bad connection without emitting. The valid hand-over afterwards shows
    // it still accepts clients.
    QTRY_COMPARE(intruder.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(handed.count(), 0);

    const FileHandOver good{QStringLiteral("/"), {QStringLiteral("/a.html")}};
    std::future<bool> sent = std::async(std::launch::async, [name, good] { return handFilesOver(name, good); });
    QVERIFY(handed.wait(5000));
    QVERIFY(sent.get());
}

void InstanceChannelTest::replacesASocketLeftByAnEndedInstance()
{
    const QString name = m_folder.filePath(QStringLiteral("stale.socket"));
    // A socket file with no server behind it, as a crashed instance leaves it.
    {
        // Ending this instance and then writing an empty file at its path leaves a file there with
        // no server behind it.
        InstanceChannel ended;
        QVERIFY(ended.listen(name));
    }
    QFile leftover(name);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // With no listener the hand-over fails within its one-second timeout.
    QVERIFY(!handFilesOver(name, {QStringLiteral("/"), {QStringLiteral("/a")}}, 1000));

    InstanceChannel channel;
    // listen must take the path over despite the leftover file; on failure the channel's error
    // text is printed.
    QVERIFY2(channel.listen(name), qPrintable(channel.errorString()));
    QSignalSpy handed(&channel, &InstanceChannel::filesHandedOver);
    const FileHandOver handOver{QStringLiteral("/"), {QStringLiteral("/a")}};
    std::future<bool> sent = std::async(std::launch::async, [name, handOver] { return handFilesOver(name, handOver); });
    QVERIFY(handed.wait(5000));
    QVERIFY(sent.get());
}

void InstanceChannelTest::nameIsPerDisplay()
{
    // An empty WAYLAND_DISPLAY leaves DISPLAY to decide the name.
    qputenv("WAYLAND_DISPLAY", "");
    qputenv("DISPLAY", ":0");
    const QString first = instanceChannelName(QStringLiteral("/run/user/1000/surimaru-1000.lock"));
    qputenv("DISPLAY", ":1");
    const QString second = instanceChannelName(QStringLiteral("/run/user/1000/surimaru-1000.lock"));
    QVERIFY(first != second);
    QVERIFY(first.startsWith(QStringLiteral("/run/user/1000/surimaru-1000")));
    // The first 15 characters are /run/user/1000/. No colon may appear past them, so the display's
    // colon is not copied into the name as it is.
    QVERIFY(!first.mid(15).contains(QLatin1Char(':')));
}

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "tst_instance_channel.moc"
