#include "test_window.h"

#include "shell/menu_access_keys.h"
#include "shell/menu_table.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// The access key of a caption as a user reads it ("表作成(&TABLE)" gives T).
QChar accessKeyOf(const QString &caption)
{
    const qsizetype amp = caption.indexOf(u'&');
    return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
}

// One menu of the table rebuilt with plain items (nothing runs when they are
// chosen) and the shared-key handling the main window gives its menus.
struct MenuCopy {
    explicit MenuCopy(const QString &menuName)
    {
        const auto table = menuTable();
        for (auto row = table.begin(); row != table.end(); ++row) {
            if (row->kind != MenuEntry::Submenu || QString::fromLatin1(row->name) != menuName)
                continue;
            menu = std::make_unique<QMenu>(QString::fromUtf8(row->caption));
            for (auto item = row + 1; item != table.end() && item->depth > row->depth; ++item) {
                if (item->depth != row->depth + 1)
                    continue;
                if (item->kind == MenuEntry::Separator) {
                    menu->addSeparator();
                } else if (item->kind == MenuEntry::Submenu) {
                    QMenu *submenu = menu->addMenu(QString::fromUtf8(item->caption));
                    submenu->addAction(QStringLiteral("item"));
                } else {
                    menu->addAction(QString::fromUtf8(item->caption));
                }
            }
            cycleSharedAccessKeys(menu.get());
            return;
        }
        qFatal("no menu %s", qPrintable(menuName));
    }

    QList<QAction *> itemsWithKey(QChar key) const
    {
        QList<QAction *> items;
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && accessKeyOf(action->text()) == key)
                items << action;
        return items;
    }

    std::unique_ptr<QMenu> menu;
};

void closeOpenMenus()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(widget) && widget->isVisible())
            widget->close();
}

} // namespace

class MenuAccessKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { closeOpenMenus(); }
    void disabledCutLeavesTheKeyToTheTimestamp();
    void sharedKeyMovesOverEnabledItemsAndEnterActsOnTheHighlight();
    void keyOfALoneDisabledItemDoesNothing();
    void everySharedKeyReachesEachEnabledItem_data();
    void everySharedKeyReachesEachEnabledItem();
};

void MenuAccessKeysTest::disabledCutLeavesTheKeyToTheTimestamp()
{
    // Nothing is selected: 切り取り(&T) is disabled, タイムスタンプ(&T) is not.
    TestWindow w;
    QMenu *edit = w->menu("Edit");
    QMenu *timestamp = w->menu("EditTime");
    edit->popup({0, 0});
    QVERIFY(!w->command("EditCut")->isEnabled());
    QSignalSpy cut(w->command("EditCut"), &QAction::triggered);

    // T opens the one enabled item at once, with its first item highlighted.
    QTest::keyClick(edit, Qt::Key_T);
    QCOMPARE(edit->activeAction(), timestamp->menuAction());
    QVERIFY(timestamp->isVisible());
    QCOMPARE(timestamp->activeAction(), w->command("EditTimeTime"));

    // Enter runs what is highlighted: the time goes into the document.
    QTest::keyClick(timestamp, Qt::Key_Return);
    QCOMPARE(cut.count(), 0);
    QVERIFY(!edit->isVisible());
    QVERIFY(w.active()->textControl()->toPlainText().contains(u':'));
}

void MenuAccessKeysTest::sharedKeyMovesOverEnabledItemsAndEnterActsOnTheHighlight()
{
    // With a selection both T items are enabled: T moves between them and
    // opens nothing; Enter acts on the highlighted one.
    TestWindow w;
    QPlainTextEdit *editor = w.active()->textControl();
    editor->setPlainText(QStringLiteral("abc"));
    editor->selectAll();
    QMenu *edit = w->menu("Edit");
    edit->popup({0, 0});
    QVERIFY(w->command("EditCut")->isEnabled());

    QTest::keyClick(edit, Qt::Key_T);
    QCOMPARE(edit->activeAction(), w->command("EditCut"));
    QTest::keyClick(edit, Qt::Key_T);
    QCOMPARE(edit->activeAction(), w->menu("EditTime")->menuAction());
    QVERIFY(!w->menu("EditTime")->isVisible());
    QTest::keyClick(edit, Qt::Key_T);
    QCOMPARE(edit->activeAction(), w->command("EditCut"));

    QSignalSpy cut(w->command("EditCut"), &QAction::triggered);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(cut.count(), 1);
    QCOMPARE(editor->toPlainText(), QString());
}

void MenuAccessKeysTest::keyOfALoneDisabledItemDoesNothing()
{
    // No document: 上書き保存(&S) is disabled and no other item has S.
    TestWindow w;
    w.run("FileClose");
    QMenu *file = w->menu("FIle");
    file->popup({0, 0});
    QSignalSpy save(w->command("FileSave"), &QAction::triggered);
    QTest::keyClick(file, Qt::Key_S);
    QCOMPARE(save.count(), 0);
    QVERIFY(file->isVisible());
    QCOMPARE(file->activeAction(), nullptr);
    // The menu still answers its other keys.
    QSignalSpy created(w->command("FileNew"), &QAction::triggered);
    QTest::keyClick(file, Qt::Key_N);
    QCOMPARE(created.count(), 1);
}

void MenuAccessKeysTest::everySharedKeyReachesEachEnabledItem_data()
{
    // Every menu of the table, every access key that several of its items
    // share, with each of those items disabled in turn.
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("disabledIndex");
    const auto table = menuTable();
    for (auto row = table.begin(); row != table.end(); ++row) {
        if (row->kind != MenuEntry::Submenu)
            continue;
        std::map<char16_t, int> sharing;
        for (auto item = row + 1; item != table.end() && item->depth > row->depth; ++item)
            if (item->depth == row->depth + 1 && item->caption)
                if (const QChar key = accessKeyOf(QString::fromUtf8(item->caption)); !key.isNull())
                    ++sharing[key.unicode()];
        for (const auto &[key, count] : sharing) {
            for (int disabled = 0; count > 1 && disabled < count; ++disabled)
                QTest::addRow("%s %c, item %d disabled", row->name, char(key), disabled)
                    << QString::fromLatin1(row->name) << QChar(key) << disabled;
        }
    }
}

void MenuAccessKeysTest::everySharedKeyReachesEachEnabledItem()
{
    QFETCH(QString, menuName);
    QFETCH(QChar, key);
    QFETCH(int, disabledIndex);
    MenuCopy copy(menuName);
    const QList<QAction *> sharing = copy.itemsWithKey(key);
    QAction *disabled = sharing[disabledIndex];
    disabled->setEnabled(false);
    QList<QAction *> enabled = sharing;
    enabled.removeOne(disabled);

    QMenu *menu = copy.menu.get();
    menu->popup({0, 0});
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const auto keyCode = Qt::Key(key.unicode());
    if (enabled.size() == 1) {
        // The one enabled item runs or opens at once.
        QAction *only = enabled.first();
        QSignalSpy ran(only, &QAction::triggered);
        QTest::keyClick(menu, keyCode);
        if (only->menu())
            QVERIFY(only->menu()->isVisible());
        else
            QCOMPARE(ran.count(), 1);
        return;
    }
    // Pressing the key goes round the enabled items, each in turn.
    for (int round = 0; round < 2; ++round) {
        for (QAction *expected : std::as_const(enabled)) {
            QTest::keyClick(menu, keyCode);
            QCOMPARE(menu->activeAction(), expected);
        }
    }
    QVERIFY(menu->isVisible());
}

QTEST_MAIN(MenuAccessKeysTest)
#include "tst_menu_access_keys.moc"
