// Every dialog-opening menu item opens its own dialog, with its caption, the
// way it is meant to be shown (blocking the main window or not), once.
#include "test_window.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace surimaru;
using namespace surimaru::testing;

// Each row runs one menu command in a fresh window and checks the dialog it brings up. For a modal
// row that is the dialog active while the command runs; for a modeless row it is the child of the
// main window that stays open afterwards.
class DialogLaunchTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void itemOpensItsDialog_data();
    void itemOpensItsDialog();
};

// Called before every row, so a layout or connect warning printed while any one dialog is built
// fails that row alone.
void DialogLaunchTest::init()
{
    // Layout and connection mistakes show only as run-time warnings.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QLayout|QObject::connect|QWidget::setLayout")));
}

// Columns: the command name passed to run, the object name and window title the dialog must carry,
// and whether it is shown modally, which decides how the row is checked.
void DialogLaunchTest::itemOpensItsDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("modal");

    QTest::newRow("TagHTMLAlways") << "TagHTMLAlways" << "Form16" << QStringLiteral("初期ページ設定(HTML)") << true;
    QTest::newRow("TagBODY") << "TagBODY" << "Form9" << QStringLiteral("<BODY>タグ初期設定") << true;
    QTest::newRow("TagColorRGB") << "TagColorRGB" << "Form35" << QStringLiteral("RGB値で色を取得") << false;
    QTest::newRow("TagFontSet") << "TagFontSet" << "Form2" << QStringLiteral("フォントタグ設定") << false;
    QTest::newRow("TagFontColor") << "TagFontColor" << "Form32" << QStringLiteral("色つきフォントタグ作成") << false;
    QTest::newRow("TagMAQUEE") << "TagMAQUEE" << "Form8" << QStringLiteral("<MAQUEE>タグ設定") << false;
    QTest::newRow("TagDiv") << "TagDiv" << "Form6" << QStringLiteral("<DIV>タグ選択") << false;
    QTest::newRow("TagHROption") << "TagHROption" << "Form17" << QStringLiteral("<HR>タグ設定") << true;
    QTest::newRow("TagH") << "TagH" << "Form10" << QStringLiteral("見出しの設定") << false;
    QTest::newRow("TagLinkForm5") << "TagLinkForm5" << "Form5" << QStringLiteral("リンクの設定") << true;
    QTest::newRow("TagIMG") << "TagIMG" << "Form33" << QStringLiteral("画像の表示") << true;
    QTest::newRow("TagUL") << "TagUL" << "Form4" << QStringLiteral("<UL>タグ") << false;
    QTest::newRow("TagOL") << "TagOL" << "Form21" << QStringLiteral("<OL>タグ") << true;
    QTest::newRow("TagLi") << "TagLi" << "Form31" << QStringLiteral("<LI>の追加") << false;
    QTest::newRow("TagTABLE2") << "TagTABLE2" << "Form12" << QStringLiteral("表作成(<TABLE>)") << true;
    QTest::newRow("TagTR") << "TagTR" << "Form13" << QStringLiteral("<TR>タグの設定") << false;
    QTest::newRow("TagTD") << "TagTD" << "Form14" << QStringLiteral("<TD>タグ設定") << false;
    QTest::newRow("TagMetaName") << "TagMetaName" << "Form3" << QStringLiteral("ページ情報<META>タグ") << true;
    QTest::newRow("Tagformaction") << "Tagformaction" << "Form22" << QStringLiteral("フォーム基本形") << true;
    QTest::newRow("tagText") << "tagText" << "Form23" << QStringLiteral("１行テキストエリア") << true;
    QTest::newRow("TagTextArea") << "TagTextArea" << "Form24" << QStringLiteral("複数行入力") << true;
    QTest::newRow("TagRadio") << "TagRadio" << "Form25" << QStringLiteral("ラジオボタン") << true;
    QTest::newRow("TagCheckBox") << "TagCheckBox" << "Form26" << QStringLiteral("チェックボックス") << true;
    QTest::newRow("TagSelectList") << "TagSelectList" << "Form27" << QStringLiteral("リストボックス") << true;
    QTest::newRow("TagSelectcombo") << "TagSelectcombo" << "Form28" << QStringLiteral("コンボボックス") << true;
    QTest::newRow("TagFormButton") << "TagFormButton" << "Form30" << QStringLiteral("ボタンの種類") << true;
    QTest::newRow("TagFormOption") << "TagFormOption" << "Form29" << QStringLiteral("アイテム追加(OPTION)") << true;
    QTest::newRow("TagFrame") << "TagFrame" << "Form19" << QStringLiteral("フレーム設定(FRAME)") << true;
    QTest::newRow("TagFRAMESET") << "TagFRAMESET" << "Form20" << QStringLiteral("フレーム設定(FRAMESET)") << true;
    QTest::newRow("EditFind") << "EditFind" << "Form11" << QStringLiteral("文字列の検索") << false;
    QTest::newRow("EditReplace") << "EditReplace" << "Form15" << QStringLiteral("置換") << false;
    QTest::newRow("TanbunTouroku") << "TanbunTouroku" << "Form18" << QStringLiteral("ユーザー定義タグ登録") << true;
    QTest::newRow("HelpVersion") << "HelpVersion" << "Form7" << QStringLiteral("Surimaru バージョン情報") << true;
}

void DialogLaunchTest::itemOpensItsDialog()
{
    QFETCH(QString, item);
    QFETCH(QString, dialogName);
    QFETCH(QString, caption);
    QFETCH(bool, modal);

    // A new window per row, so a dialog left open by an earlier row cannot be found here.
    TestWindow w;
    if (modal) {
        QString shownName, shownCaption;
        bool ownedByMainWindow = false;
        // A modal dialog's own event loop keeps run from returning, so the check is queued on a
        // zero timer and fires from inside that loop once the dialog is up. If no modal widget is
        // active at that moment, the lambda records nothing and the comparisons below fail on
        // empty strings.
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            shownName = dialog->objectName();
            shownCaption = dialog->windowTitle();
            // Compared against the main window held by the test window, so a dialog parented to
            // nothing or to another widget fails.
            ownedByMainWindow = dialog->parentWidget() == w.window.get();
            // Closing ends the modal loop; without it run would never return and the row would
            // hang.
            dialog->close();
        });
        w.run(item);   // returns once the dialog has closed
        QCOMPARE(shownName, dialogName);
        QCOMPARE(shownCaption, caption);
        QVERIFY(ownedByMainWindow);
    } else {
        w.run(item);   // returns at once, the dialog still open
        // Looked up by object name among the main window's descendants, so the dialog must be
        // parented to it and named as in the row.
        auto *dialog = w->findChild<QDialog *>(dialogName);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), caption);
        // A second run must bring the open dialog forward rather than build another, leaving
        // exactly one child with that name.
        w.run(item);   // again: the same dialog comes forward
        QCOMPARE(w->findChildren<QDialog *>(dialogName).size(), 1);
        // Closed here because nothing else in the row closes it.
        dialog->close();
    }
}

QTEST_MAIN(DialogLaunchTest)
#include "tst_dialog_launch.moc"
