/*
 * Tests the CAPS and NUM lock panels of StatusPanels. The panels learn the lock keys from a
 * callback that returns an optional LockKeyState. The tests feed that callback from a variable
 * they change, then make the panels read it again in one of three ways: calling
 * refreshLockIndicators, clicking a lock key in an editor, or sending an application activation
 * event. Each panel's enabled look is then checked, and an empty optional must show both panels
 * off. One test also makes sure the panels' key watching swallows no keystrokes. Another runs the
 * real main window on platforms other than xcb.
 */
#include "test_window.h"

#include "shell/status_panels.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Finds a panel label by its object name, Panel followed by the number. A missing panel stops the
// whole run with qFatal, because every caller dereferences the result straight away.
QLabel *panel(const QStatusBar &bar, int number)
{
    auto *label = bar.findChild<QLabel *>(QStringLiteral("Panel%1").arg(number));
    if (!label)
        qFatal("no status panel %d", number);
    return label;
}

// A window with an editor to type into and the status bar under it, whose
// lock keys are read from `keyboard` (as the windowing system would report
// them).
struct PanelsWindow {
    // Starts as a default LockKeyState. The panels' callback reads this member through this, so
    // assigning to keyboard changes what the next read returns.
    std::optional<LockKeyState> keyboard = LockKeyState{};
    QWidget window;
    QPlainTextEdit *editor = new QPlainTextEdit(&window);
    // Member order matters here: keyboard and window are already built when this line runs. The
    // window, as parent, deletes both the editor and the panels.
    StatusPanels *panels = new StatusPanels(&window, [this] { return keyboard; });

    PanelsWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        layout->addWidget(panels);
        window.show();
        // The window is shown and made active, so key clicks sent to the editor arrive as focused
        // input that the panels can observe.
        QApplication::setActiveWindow(&window);
        editor->setFocus();
    }
};

} // namespace

class StatusPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void lockPanelsShowTheKeyboardAtStart_data();
    void lockPanelsShowTheKeyboardAtStart();
    void lockKeyReleaseReadsTheKeyboardAgain_data();
    void lockKeyReleaseReadsTheKeyboardAgain();
    void keysStillReachTheEditor();
    void activationReadsTheKeyboardAgain();
    void withoutX11BothLockPanelsShowOff();
};

void StatusPanelsTest::lockPanelsShowTheKeyboardAtStart_data()
{
    QTest::addColumn<bool>("known");   // whether the windowing system tells
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<bool>("numLock");
    QTest::addColumn<bool>("caps");    // what the panels show
    QTest::addColumn<bool>("num");
    QTest::newRow("caps off, num off") << true << false << false << false << false;
    QTest::newRow("CAPS on, num off") << true << true << false << true << false;
    QTest::newRow("caps off, NUM on") << true << false << true << false << true;
    QTest::newRow("CAPS on, NUM on") << true << true << true << true << true;
    // With known false the callback returns nullopt. The capsLock and numLock columns are then
    // true, yet both panels must still show off.
    QTest::newRow("keyboard unknown: both off") << false << true << true << false << false;
}

void StatusPanelsTest::lockPanelsShowTheKeyboardAtStart()
{
    QFETCH(bool, known);
    QFETCH(bool, capsLock);
    QFETCH(bool, numLock);
    QFETCH(bool, caps);
    QFETCH(bool, num);
    // No parent and no further trigger: the panels must read the callback while being built for
    // the enabled checks to pass.
    StatusPanels panels(nullptr, [=]() -> std::optional<LockKeyState> {
        if (!known)
            return std::nullopt;
        return LockKeyState{capsLock, numLock};
    });
    // The label texts never change. Only the enabled look carries the key state.
    QCOMPARE(panel(panels, 2)->text(), QStringLiteral("CAPS"));
    QCOMPARE(panel(panels, 3)->text(), QStringLiteral("NUM"));
    QCOMPARE(panel(panels, 2)->isEnabled(), caps);
    QCOMPARE(panel(panels, 3)->isEnabled(), num);
}

void StatusPanelsTest::lockKeyReleaseReadsTheKeyboardAgain_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("panelNumber");
    QTest::newRow("Caps Lock: panel 2") << Qt::Key_CapsLock << 2;
    QTest::newRow("Num Lock: panel 3") << Qt::Key_NumLock << 3;
}

void StatusPanelsTest::lockKeyReleaseReadsTheKeyboardAgain()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, panelNumber);
    PanelsWindow w;
    // Resets to all off and refreshes explicitly, so the starting look does not depend on what was
    // read at construction.
    w.keyboard = LockKeyState{};
    w.panels->refreshLockIndicators();
    QVERIFY(!panel(*w.panels, panelNumber)->isEnabled());

    const bool caps = key == Qt::Key_CapsLock;
    const int otherPanel = caps ? 3 : 2;
    // For Caps Lock this is {true, false} and for Num Lock {false, true}. The other panel must
    // stay off, so only the reported state is shown.
    w.keyboard = LockKeyState{caps, !caps};
    QTest::keyClick(w.editor, key);
    QVERIFY(panel(*w.panels, panelNumber)->isEnabled());
    QVERIFY(!panel(*w.panels, otherPanel)->isEnabled());

    // Back to all off. The second click must turn the panel off again by following the callback,
    // not by counting presses.
    w.keyboard = LockKeyState{};
    QTest::keyClick(w.editor, key);
    QVERIFY(!panel(*w.panels, panelNumber)->isEnabled());
}

void StatusPanelsTest::keysStillReachTheEditor()
{
    // The panels watch every key of the application; they must take none.
    PanelsWindow w;
    QTest::keyClicks(w.editor, QStringLiteral("Ab"));
    QTest::keyClick(w.editor, Qt::Key_CapsLock);
    QTest::keyClicks(w.editor, QStringLiteral("1"));
    QTest::keyClick(w.editor, Qt::Key_NumLock);
    // Backspace removes the 1, so the editor ends as Ab2 only if both lock keys inserted nothing
    // and every ordinary key arrived.
    QTest::keyClick(w.editor, Qt::Key_Backspace);
    QTest::keyClicks(w.editor, QStringLiteral("2"));
    QCOMPARE(w.editor->toPlainText(), QStringLiteral("Ab2"));
}

void StatusPanelsTest::activationReadsTheKeyboardAgain()
{
    PanelsWindow w;
    w.keyboard = LockKeyState{true, false};
    // The activation event is sent to the application object, not to the window. The panels must
    // catch it there to read the keyboard again.
    QEvent activate(QEvent::ApplicationActivate);
    QApplication::sendEvent(qApp, &activate);
    QVERIFY(panel(*w.panels, 2)->isEnabled());
    QVERIFY(!panel(*w.panels, 3)->isEnabled());
}

void StatusPanelsTest::withoutX11BothLockPanelsShowOff()
{
    // Under xcb the real X server reports the actual keyboard, whose state the test cannot
    // predict.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QSKIP("the X server reports the real keyboard here");
    TestWindow w;
    // Caps Lock is clicked into the real document's text control. The platform reader reports no
    // keyboard here, so both panels must stay off even after the key.
    QTest::keyClick(w.active()->textControl(), Qt::Key_CapsLock);
    QCOMPARE(panel(*w->statusPanels(), 2)->text(), QStringLiteral("CAPS"));
    QVERIFY(!panel(*w->statusPanels(), 2)->isEnabled());
    QCOMPARE(panel(*w->statusPanels(), 3)->text(), QStringLiteral("NUM"));
    QVERIFY(!panel(*w->statusPanels(), 3)->isEnabled());
}

QTEST_MAIN(StatusPanelsTest)
#include "tst_status_panels.moc"
