#include "test_window.h"

#include "shell/about_box.h"

#include <QLabel>
#include <QProcess>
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
    void noticeShowsItsWholeLine();
    void noticeShowsItsWholeLineAtScaleFactorTwo();
};

void AboutBoxTest::showsNameVersionAndIcon()
{
    AboutBox box(nullptr);
    QCOMPARE(box.windowTitle(), QStringLiteral("Surimaru バージョン情報"));
    // The design size, taller only where the notice's font needs it.
    QCOMPARE(box.width(), 312);
    const auto *notice = box.findChild<QLabel *>("Label5");
    QCOMPARE(box.height() == 125, 8 + notice->height() <= 25);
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

void AboutBoxTest::noticeShowsItsWholeLine()
{
    AboutBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto *notice = box.findChild<QLabel *>("Label5");
    const auto *strip = box.findChild<QWidget *>("Picture1");
    QVERIFY(notice->height() >= notice->fontMetrics().height());
    for (int tick = 0; tick < 200; ++tick) {
        // Top to bottom, the line lies inside the strip, the strip inside the box.
        QVERIFY(notice->y() >= 0);
        QVERIFY2(notice->geometry().bottom() <= strip->contentsRect().bottom(),
                 qPrintable(QStringLiteral("notice %1 high at %2, strip %3 high")
                                .arg(notice->height()).arg(notice->y()).arg(strip->height())));
        QVERIFY(box.rect().contains(strip->geometry()));
        box.advanceNotice();
    }
}

// The same in a second run of this test with Qt's scale factor set to 2.
void AboutBoxTest::noticeShowsItsWholeLineAtScaleFactorTwo()
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("noticeShowsItsWholeLine")});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAll().constData());
}

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
