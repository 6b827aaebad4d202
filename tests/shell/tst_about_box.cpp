#include "test_window.h"

#include "shell/about_box.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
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
    void labelsShowTheirWholeText_data();
    void labelsShowTheirWholeText();
    void wholeTextsShowUnderOtherScalesAndLocales_data();
    void wholeTextsShowUnderOtherScalesAndLocales();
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

void AboutBoxTest::labelsShowTheirWholeText_data()
{
    QTest::addColumn<QString>("interfaceFamily");   // empty: the platform's own
    QTest::newRow("platform's interface font") << QString();
    // The interface font of a Japanese desktop. Comic Sans MS is rarely
    // installed, and which font stands in for it follows the language.
    QTest::newRow("Noto Sans CJK JP interface font") << QStringLiteral("Noto Sans CJK JP");
}

void AboutBoxTest::labelsShowTheirWholeText()
{
    QFETCH(QString, interfaceFamily);
    const QFont platformFont = QApplication::font();
    const auto restoreFont = qScopeGuard([&platformFont] { QApplication::setFont(platformFont); });
    if (!interfaceFamily.isEmpty()) {
        QVERIFY(QFontDatabase::hasFamily(interfaceFamily));
        QApplication::setFont(QFont(interfaceFamily, platformFont.pointSize()));
    }
    AboutBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (const QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;   // the picture
        const QSize needed = label->sizeHint();
        QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
                 qPrintable(QStringLiteral("%1 \"%2\" in %3: %4x%5 for %6x%7")
                                .arg(label->objectName(), label->text(), QFontInfo(label->font()).family())
                                .arg(label->width()).arg(label->height())
                                .arg(needed.width()).arg(needed.height())));
    }
}

// The font that stands in for a missing one follows the language of the
// environment (fontconfig reads it once per process), and sizes follow Qt's
// scale factor: the cases above run again in a process of each kind.
void AboutBoxTest::wholeTextsShowUnderOtherScalesAndLocales_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("scaleFactor");
    QTest::newRow("C, scale 1") << "C" << "1";
    QTest::newRow("C, scale 2") << "C" << "2";
    QTest::newRow("ja_JP.UTF-8, scale 1") << "ja_JP.UTF-8" << "1";
    QTest::newRow("ja_JP.UTF-8, scale 2") << "ja_JP.UTF-8" << "2";
}

void AboutBoxTest::wholeTextsShowUnderOtherScalesAndLocales()
{
    QFETCH(QString, lang);
    QFETCH(QString, scaleFactor);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *overriding : {"LC_ALL", "LC_CTYPE", "FC_LANG"})
        environment.remove(QString::fromLatin1(overriding));
    environment.insert(QStringLiteral("LANG"), lang);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("noticeShowsItsWholeLine"), QStringLiteral("labelsShowTheirWholeText")});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAll().constData());
}

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
