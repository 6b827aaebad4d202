/*
 * Checks CommandRegistry over a test window. Commands are registered as plain actions or as
 * actions on a document. run looks an id up, calls its action and emits ran, and replace swaps the
 * action of an id already registered. Ids are compared and hashed by the text of their name.
 */
#include "test_window.h"

#include "workspace/command_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// kUnknown is never registered; it checks lookups and replace for an absent id.
constexpr CommandId kPlain("PlainCommand");
constexpr CommandId kOnDocument("DocumentCommand");
constexpr CommandId kUnknown("NoSuchCommand");

} // namespace

class CommandRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void idsCompareByName();
    void runCallsTheRegisteredCommand_data();
    void runCallsTheRegisteredCommand();
    void documentCommandGetsTheActiveDocument();
    void replacedCommandRunsTheNewAction();
};

// Ids made from separate copies of a name are the same id.
void CommandRegistryTest::idsCompareByName()
{
    // The name lives in its own buffer, so equality and the hash must follow the characters, not
    // where they are stored.
    const QByteArray copy("FileSave");
    QVERIFY(CommandId(copy.constData()) == ids::FileSave);
    QCOMPARE(qHash(CommandId(copy.constData())), qHash(ids::FileSave));
    QVERIFY(!(ids::FileSave == ids::FileSaveAs));
    QCOMPARE(ids::FilePrint.toString(), QStringLiteral("FIlePrint"));
    QVERIFY(!CommandId().isValid());
}

void CommandRegistryTest::runCallsTheRegisteredCommand_data()
{
    QTest::addColumn<bool>("documentOpen");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("document open, plain command") << true << "PlainCommand" << true << QStringList{"plain"};
    QTest::newRow("document open, document command") << true << "DocumentCommand" << true << QStringList{"無題0"};
    QTest::newRow("no document, plain command") << false << "PlainCommand" << true << QStringList{"plain"};
    QTest::newRow("no document, document command") << false << "DocumentCommand" << true << QStringList{};
    QTest::newRow("unknown id") << true << "NoSuchCommand" << false << QStringList{};
}

// The registry makes the one check for an open document; a command that
// is skipped for want of one is not reported as run.
void CommandRegistryTest::runCallsTheRegisteredCommand()
{
    QFETCH(bool, documentOpen);
    QFETCH(QString, id);
    QFETCH(bool, known);
    QFETCH(QStringList, ran);
    TestWindow w;
    // Closing the one document leaves the window with no active document.
    if (!documentOpen)
        w.active()->closeWithoutAsking();
    QCOMPARE(w.active() != nullptr, documentOpen);

    CommandRegistry registry(*w);
    QStringList calls;
    registry.add(kPlain, [&calls] { calls << QStringLiteral("plain"); });
    registry.addForDocument(kOnDocument, [&calls](DocumentWindow &document) { calls << document.caption(); });
    QSignalSpy reported(&registry, &CommandRegistry::ran);

    // The QByteArray is kept in a local so the pointer given to each CommandId stays valid for the
    // uses below.
    const QByteArray name = id.toLatin1();
    QCOMPARE(registry.contains(CommandId(name.constData())), known);
    // run reports whether the id is known, so it returns true even when a document command is
    // skipped for lack of a document.
    QCOMPARE(registry.run(CommandId(name.constData())), known);
    QCOMPARE(calls, ran);
    // The signal count matches the calls, so a skipped command emits nothing.
    QCOMPARE(reported.size(), ran.size());
    if (!ran.isEmpty())
        QVERIFY(reported[0][0].value<CommandId>() == CommandId(name.constData()));
}

void CommandRegistryTest::documentCommandGetsTheActiveDocument()
{
    TestWindow w;
    // The newly created document becomes the active one, which is the one the command must
    // receive.
    DocumentWindow *second = w->createDocument(QStringLiteral("second"));
    QCOMPARE(w.active(), second);
    CommandRegistry registry(*w);
    DocumentWindow *given = nullptr;
    registry.addForDocument(kOnDocument, [&given](DocumentWindow &document) { given = &document; });
    QVERIFY(registry.run(kOnDocument));
    QCOMPARE(given, second);
}

void CommandRegistryTest::replacedCommandRunsTheNewAction()
{
    TestWindow w;
    CommandRegistry registry(*w);
    QString last;
    registry.add(kPlain, [&last] { last = QStringLiteral("old"); });
    registry.addForDocument(kOnDocument, [&last](DocumentWindow &) { last = QStringLiteral("old document"); });
    registry.replace(kPlain, [&last] { last = QStringLiteral("new"); });
    // A document command can be replaced by an action taking no document, and run still succeeds.
    registry.replace(kOnDocument, [&last] { last = QStringLiteral("new document"); });
    // Replacing an unknown id does not register it, as the checks after show.
    registry.replace(kUnknown, [&last] { last = QStringLiteral("unknown"); });
    QVERIFY(registry.run(kPlain));
    QCOMPARE(last, QStringLiteral("new"));
    QVERIFY(registry.run(kOnDocument));
    QCOMPARE(last, QStringLiteral("new document"));
    QVERIFY(!registry.contains(kUnknown));
    QVERIFY(!registry.run(kUnknown));
    QCOMPARE(last, QStringLiteral("new document"));
}

QTEST_MAIN(CommandRegistryTest)
#include "tst_command_registry.moc"
