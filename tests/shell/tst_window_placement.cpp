/*
 * Checks where the main window and its dialogs land on the screen. centredOnArea and fittedSize
 * are tested against rows worked out by hand. mainWindowAndDialogsStayOnScreen opens a real
 * TestWindow and three modal dialogs on whatever screen the test runs on. onScreenAtScaleFactorTwo
 * starts this same executable again, with only that test selected, on a configured offscreen
 * screen at scale factor 2. It then reads the area the child printed, so the qInfo text there and
 * the expected area strings here must agree.
 */
#include "test_window.h"

#include "workspace/window_placement.h"

#include <QDialog>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

using namespace surimaru;
using namespace surimaru::testing;

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void centredOnArea_data();
    void centredOnArea();
    void fittedSize_data();
    void fittedSize();
    void mainWindowAndDialogsStayOnScreen();
    void onScreenAtScaleFactorTwo_data();
    void onScreenAtScaleFactorTwo();
};

void WindowPlacementTest::centredOnArea_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft");
    // The top-left is the area's corner plus half the space left over: (800-600)/2 = 100 and
    // (600-400)/2 = 100.
    QTest::newRow("fits: centred") << QSize(600, 400) << QRect(0, 0, 800, 600) << QPoint(100, 100);
    // The area starts at y 30, so y = 30 + (570-400)/2 = 115.
    QTest::newRow("fits, area below a panel") << QSize(600, 400) << QRect(0, 30, 800, 570) << QPoint(100, 115);
    QTest::newRow("exactly as wide") << QSize(800, 400) << QRect(0, 0, 800, 600) << QPoint(0, 100);
    // A frame wider than the area goes at the area's left edge instead of being centred off it.
    // The height still centres: (512-415)/2 = 48.5 is expected as 48, so halves are dropped.
    QTest::newRow("wider: left edge on screen") << QSize(675, 415) << QRect(0, 0, 640, 512) << QPoint(0, 48);
    // Too tall: y is the area's top, 20, while x centres at (800-300)/2 = 250.
    QTest::newRow("taller: top edge on screen") << QSize(300, 700) << QRect(0, 20, 800, 580) << QPoint(250, 20);
    // Offsets are added to the area's own left, 1280 + 100 = 1380, so an area on a second screen
    // is handled.
    QTest::newRow("second screen at the right") << QSize(600, 400) << QRect(1280, 0, 800, 600) << QPoint(1380, 100);
}

void WindowPlacementTest::centredOnArea()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    QCOMPARE(surimaru::centredOnArea(frame, area), topLeft);
}

void WindowPlacementTest::fittedSize_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QSize>("margins");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("fitted");
    // The rows expect each side to be the smaller of the design size and the area less the frame
    // margins.
    QTest::newRow("fits: design size") << QSize(675, 415) << QSize(0, 0) << QSize(1280, 1024) << QSize(675, 415);
    QTest::newRow("too wide") << QSize(675, 415) << QSize(0, 0) << QSize(640, 512) << QSize(640, 415);
    // Worked: width min(675, 640-10) = 630, height min(415, 440-40) = 400.
    QTest::newRow("frame counted") << QSize(675, 415) << QSize(10, 40) << QSize(640, 440) << QSize(630, 400);
}

void WindowPlacementTest::fittedSize()
{
    QFETCH(QSize, design);
    QFETCH(QSize, margins);
    QFETCH(QSize, area);
    QFETCH(QSize, fitted);
    QCOMPARE(surimaru::fittedSize(design, margins, area), fitted);
}

// Whatever the screen: the main window in its design size where it fits,
// and the main window and a tag dialog within the screen's available area.
void WindowPlacementTest::mainWindowAndDialogsStayOnScreen()
{
    TestWindow w;
    // The available area leaves out panels, and every check below is made against it rather than
    // the full screen.
    const QRect area = w->screen()->availableGeometry();
    const QSize design(675, 415);
    // onScreenAtScaleFactorTwo searches the child's output for this exact text, so its wording
    // must stay as it is.
    qInfo("available area %dx%d", area.width(), area.height());
    QVERIFY2(area.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                          .arg(w->x()).arg(w->y()).arg(w->width())
                                                          .arg(w->height()).arg(area.width()).arg(area.height())));
    // The design size is required only when both sides fit; otherwise the window only has to lie
    // inside the area.
    if (design.width() <= area.width() && design.height() <= area.height())
        QCOMPARE(w->size(), design);

    // A tag dialog (the link dialog, the widest), the snippets dialog and the
    // about box: each is centred by its own frame.
    for (const char *item : {"TagLinkForm5", "TanbunTouroku", "HelpVersion"}) {
        QRect dialogFrame;
        // The timer is queued before run, so it fires inside the modal dialog's own event loop,
        // once the dialog is the active modal widget. It records the frame and rejects the dialog
        // so the call to run can go on. A failing QVERIFY here only leaves the lambda, which is
        // why dialogFrame is checked afterwards.
        QTimer::singleShot(0, w.window.get(), [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialogFrame = dialog->frameGeometry();
            dialog->reject();
        });
        w.run(QString::fromLatin1(item));
        // An invalid frame means the timer found no dialog.
        QVERIFY2(dialogFrame.isValid(), item);
        // A dialog wider than the area must start at its left edge, as centredOnArea places it;
        // otherwise both of its edges must lie inside. The top edge is checked in both cases.
        if (dialogFrame.width() <= area.width())
            QVERIFY2(dialogFrame.left() >= area.left() && dialogFrame.right() <= area.right(), item);
        else
            QCOMPARE(dialogFrame.left(), area.left());
        QVERIFY2(dialogFrame.top() >= area.top(), item);
    }
}

void WindowPlacementTest::onScreenAtScaleFactorTwo_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("area");
    // At scale factor 2 the logical area is half the device size. 1280x1024 gives 640x512,
    // narrower than the design width 675, so the fitted size is used. 1920x1080 gives 960x540,
    // where 675x415 fits.
    QTest::newRow("1280x1024: too small for the design size") << QSize(1280, 1024) << "640x512";
    QTest::newRow("1920x1080: the design size fits") << QSize(1920, 1080) << "960x540";
}

// The check above, run again by this program on one screen of the given size
// in device pixels, with Qt's scale factor set to 2.
void WindowPlacementTest::onScreenAtScaleFactorTwo()
{
    QFETCH(QSize, screen);
    QFETCH(QString, area);
    // The offscreen platform reads its screens from this JSON file. close() flushes the text, and
    // QTemporaryFile keeps the file on disk until this function ends.
    QTemporaryFile config;
    QVERIFY(config.open());
    config.write(QStringLiteral(R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": %1, "height": %2,
                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .toUtf8());
    config.close();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    // The child gets the whole environment plus these two entries, so its Qt scales by 2 and sees
    // only the one configured screen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    run.setProcessEnvironment(environment);
    // Merging the channels puts the qInfo line and any failure text into one stream for the checks
    // below.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Passing the test function's name makes the child run only that test.
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("mainWindowAndDialogsStayOnScreen")});
    QVERIFY(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    QVERIFY2(run.exitCode() == 0, output.constData());
    QVERIFY2(output.contains(("available area " + area).toLatin1()), output.constData());
}

QTEST_MAIN(WindowPlacementTest)
#include "tst_window_placement.moc"
