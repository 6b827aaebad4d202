#include "test_window.h"

#include "shell/about_box.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace surimaru;
using namespace surimaru::testing;

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void showsNameVersionAndIcon();
    void noticeEntersFromTheRightAndComesAgain();
    void helpVersionOpensAModalBoxThatStartsAnew();
};

void AboutBoxTest::showsNameVersionAndIcon()
{
    AboutBox box(nullptr);
    QCOMPARE(box.windowTitle(), QStringLiteral("Surimaru バージョン情報"));
    QCOMPARE(box.size(), QSize(312, 125));
    QCOMPARE(box.findChild<QLabel *>("Label1")->text(), QStringLiteral("Surimaru"));
    QCOMPARE(box.findChild<QLabel *>("Label6")->text(), QStringLiteral("V 1.45"));
    QCOMPARE(box.findChild<QLabel *>("Label4")->text(), QStringLiteral("e-mail:"));
    QVERIFY(!box.findChild<QLabel *>("Image1")->pixmap().isNull());
    QVERIFY(!(box.windowFlags() & Qt::WindowMinMaxButtonsHint));
}

void AboutBoxTest::noticeEntersFromTheRightAndComesAgain()
{
    AboutBox box(nullptr);
    // Just right of the strip: nothing of it shows yet.
    QCOMPARE(box.noticeLeftTwips(), AboutBox::stripWidthTwips());
    box.advanceNotice();
    QCOMPARE(box.noticeLeftTwips(), AboutBox::stripWidthTwips() - AboutBox::stepTwips());

    // Step on until the notice jumps back to the right edge.
    int previous = 0;
    int ticks = 0;
    do {
        previous = box.noticeLeftTwips();
        box.advanceNotice();
        QVERIFY(++ticks < 100000);
    } while (box.noticeLeftTwips() < previous);
    QCOMPARE(box.noticeLeftTwips(), AboutBox::stripWidthTwips());
    // It went back only once its right edge had left the strip, and not before.
    QVERIFY(previous - AboutBox::stepTwips() + box.noticeWidthTwips() < 0);
    QVERIFY(previous + box.noticeWidthTwips() >= 0);
}

void AboutBoxTest::helpVersionOpensAModalBoxThatStartsAnew()
{
    TestWindow w;
    for (int opening = 0; opening < 2; ++opening) {
        int startLeft = -1;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            startLeft = box->noticeLeftTwips();
            QTest::mouseClick(box->findChild<QWidget *>("Command1"), Qt::LeftButton);
        });
        w.run(QStringLiteral("HelpVersion"));
        QCOMPARE(startLeft, AboutBox::stripWidthTwips());
    }
}

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
