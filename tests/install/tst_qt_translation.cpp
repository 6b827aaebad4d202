#include "shell/application.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>

// The program takes Qt's Japanese translation from Qt's own translations
// folder (QLibraryInfo), not from anything beside the build, so an installed
// program shows Qt's buttons in Japanese as well.
class QtTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void qtButtonsAreJapanese_data();
    void qtButtonsAreJapanese();
};

void QtTranslationTest::initTestCase()
{
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    QVERIFY2(QFileInfo::exists(qm), qPrintable(qm + QStringLiteral(" is missing (package qt6-translations-l10n)")));
    surimaru::setUpJapaneseEnvironment(*qApp);
}

void QtTranslationTest::qtButtonsAreJapanese_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("キャンセル");
    QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("はい(&Y)");
    QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("いいえ(&N)");
}

void QtTranslationTest::qtButtonsAreJapanese()
{
    QFETCH(int, button);
    QFETCH(QString, caption);
    const auto standardButton = static_cast<QDialogButtonBox::StandardButton>(button);

    QDialogButtonBox box{standardButton};

    QCOMPARE(box.button(standardButton)->text(), caption);
}

QTEST_MAIN(QtTranslationTest)
#include "tst_qt_translation.moc"
