/*
 * Starts a single test window and checks what the user sees before doing anything. The title must
 * be Surimaru V1.45. One active, unchanged document must be captioned 無題0. Status panel 1 must
 * repeat that caption and panel 4 must be empty.
 */
#include "test_window.h"

#include "shell/status_panels.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void firstDocumentIsUntitledZero();
};

void StartUpTest::firstDocumentIsUntitledZero()
{
    TestWindow w;
    QCOMPARE(w->windowTitle(), QStringLiteral("Surimaru V1.45"));
    QVERIFY(w.active());
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    QVERIFY(!w.active()->isChanged());
    QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("無題0"));
    QCOMPARE(w->statusPanels()->panelText(4), QString());
}

QTEST_MAIN(StartUpTest)
#include "tst_start_up.moc"
