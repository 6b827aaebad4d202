/*
 * Checks toolbarPicture against a plain QIcon built from the same path. The test data walks every
 * SVG under the :/toolbar resource folder, including subfolders. Each picture must match in
 * actualSize and in drawn pixels at every listed size and icon mode. A missing file must give no
 * pixmap.
 */
#include "shell/toolbar_picture.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QTest>

using namespace surimaru;

// The toolbar's own picture icon draws exactly what QIcon(fileName) draws
// for the same SVG: every picture, at the toolbar's size and twice that, in
// the normal, disabled, active and selected looks.
class ToolbarPictureTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAsQIconDoes_data();
    void drawsAsQIconDoes();
    void missingFileDrawsNothing();
};

void ToolbarPictureTest::drawsAsQIconDoes_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator pictures(QStringLiteral(":/toolbar"), {QStringLiteral("*.svg")}, QDir::Files,
                          QDirIterator::Subdirectories);
    int count = 0;
    // count tracks the rows added. Requiring at least 60 stops an empty or absent resource folder
    // from passing with no rows.
    for (; pictures.hasNext(); ++count) {
        const QString path = pictures.next();
        QTest::newRow(qPrintable(path)) << path;
    }
    QVERIFY(count >= 60);
}

void ToolbarPictureTest::drawsAsQIconDoes()
{
    QFETCH(QString, path);
    const QIcon picture = toolbarPicture(path);
    const QIcon reference(path);
    // 24 by 16 is not square, so it checks that both icons fit a non-square box the same way.
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(24, 16)}) {
        QCOMPARE(picture.actualSize(size), reference.actualSize(size));
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            const QImage drawn = picture.pixmap(size, mode).toImage();
            // A null pixmap would equal a null reference, so a null image is ruled out before the
            // comparison.
            QVERIFY(!drawn.isNull());
            QCOMPARE(drawn, reference.pixmap(size, mode).toImage());
        }
    }
}

void ToolbarPictureTest::missingFileDrawsNothing()
{
    const QIcon picture = toolbarPicture(QStringLiteral(":/toolbar/no such picture.svg"));
    // Both the normal and disabled modes must give a null pixmap, not a placeholder drawing.
    QVERIFY(picture.pixmap(QSize(16, 16)).isNull());
    QVERIFY(picture.pixmap(QSize(16, 16), QIcon::Disabled).isNull());
}

QTEST_MAIN(ToolbarPictureTest)
#include "tst_toolbar_picture.moc"
