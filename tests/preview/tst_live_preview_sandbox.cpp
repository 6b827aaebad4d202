// The live preview run by the system administrator. Its own program: the web
// engine must not have started in the process before (the other preview tests
// start it with its sandbox switched off, as CTest gives them).

#include "preview/live_preview.h"
#include "preview/preview_plugin_loader.h"
#include "test_window.h"

#include <QTest>

#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

class TestLivePreviewSandbox : public QObject {
    Q_OBJECT

private slots:
    void rootWithTheSandboxOnIsToldAndGoesOn();
};

// Without the user's word that the sandbox may be off, root gets a message
// instead of the web engine (which would end the program), and the document
// stays as it was.
void TestLivePreviewSandbox::rootWithTheSandboxOnIsToldAndGoesOn()
{
    if (geteuid() != 0)
        QSKIP("only the system administrator meets the web engine's refusal");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    TestWindow window;
    LivePreview preview(*window, window.window.get(), window->mdiArea());
    window.active()->loadText(QStringLiteral("<p>本文</p>"));

    QVERIFY(!preview.show());
    QVERIFY(!preview.isShown());
    QVERIFY(!previewPluginLoaded());
    QCOMPARE(window.dialogs.messages.size(), 1);
    QCOMPARE(window.dialogs.messages.first().icon, QMessageBox::Warning);
    QVERIFY2(window.dialogs.messages.first().text.contains(QStringLiteral("システム管理者（root）")),
             qPrintable(window.dialogs.messages.first().text));
    QVERIFY(window.dialogs.messages.first().text.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1")));
    // Asked again, the same answer: the program goes on.
    QVERIFY(!preview.show());
    QCOMPARE(window.dialogs.messages.size(), 2);
    QCOMPARE(window.active()->text(), QStringLiteral("<p>本文</p>"));
}

QTEST_MAIN(TestLivePreviewSandbox)

#include "tst_live_preview_sandbox.moc"
