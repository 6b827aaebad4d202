#include "shell/menu_access_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>

#include <algorithm>
#include <utility>

namespace surimaru {

namespace {

// The access key of a caption ("文字スタイル(&S)" gives "S"), or nothing.
QString accessKey(const QString &caption)
{
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(u'&', i + 2)) {
        if (caption[i + 1] != u'&')
            return caption.mid(i + 1, 1).toUpper();
    }
    return {};
}

bool hasAccessKey(const QAction *action, const QString &key)
{
    return action->isVisible() && !action->isSeparator() && accessKey(action->text()) == key;
}

class SharedAccessKeyCycler : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *menu = static_cast<QMenu *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Qt reads a letter with or without Alt or Shift as an access key.
        if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        const QString pressed = key->text().toUpper();
        int sharingCount = 0;
        QList<QAction *> enabled;
        for (QAction *action : menu->actions()) {
            if (!hasAccessKey(action, pressed))
                continue;
            ++sharingCount;
            if (action->isEnabled())
                enabled << action;
        }
        if (sharingCount < 2)
            return false;   // a key of its own: Qt opens or runs the item
        // Qt would go to the first item with the key even when it is disabled,
        // highlight nothing, and stay there; disabled items are skipped here.
        if (enabled.size() == 1) {
            highlight(menu, enabled.first());
            pressKey(menu, Qt::Key_Return);   // runs or opens it, as a key of its own would
        } else if (enabled.size() > 1) {
            const qsizetype current = enabled.indexOf(menu->activeAction());
            highlight(menu, enabled[(current + 1) % enabled.size()]);
        }
        return true;
    }

private:
    static void pressKey(QMenu *menu, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
    }

    // Moves the highlight as the arrow keys do, which opens no submenu.
    static void highlight(QMenu *menu, QAction *target)
    {
        for (qsizetype steps = 0; menu->activeAction() != target && steps <= menu->actions().size(); ++steps)
            pressKey(menu, Qt::Key_Down);
    }
};

// Alt+letter on the menu bar. Qt's shortcut map cycles through titles that
// share the letter with a counter of its own that survives the menus being
// closed, so after Alt+T, Esc, Esc the next Alt+T would open the second title.
// Here a closed menu bar always opens the first enabled title with the key,
// and Alt+key in an open menu moves on to the next title, as on Windows.
class SharedMenuBarKeyCycler : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // On X11 the Alt press of Alt+T in an open menu closes that menu
        // before the shortcut arrives: remember which title it was.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt) {
            if (auto *menu = qobject_cast<QMenu *>(watched))
                m_closedByAlt = menu->menuAction();
            return false;
        }
        if (event->type() != QEvent::Shortcut || !qobject_cast<QMenuBar *>(watched))
            return false;
        auto *bar = static_cast<QMenuBar *>(watched);
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        const QString chord = shortcut->key().toString(QKeySequence::PortableText);
        const QString pressed = chord.section(u'+', -1).toUpper();
        QList<QAction *> titles;
        for (QAction *action : bar->actions()) {
            if (hasAccessKey(action, pressed) && action->isEnabled())
                titles << action;
        }
        QAction *closedByAlt = std::exchange(m_closedByAlt, nullptr);
        if (titles.size() < 2)
            return false;   // a key of its own: Qt opens the title
        const auto open = std::find_if(titles.begin(), titles.end(),
                                       [](QAction *title) { return title->menu() && title->menu()->isVisible(); });
        const qsizetype current = open != titles.end() ? open - titles.begin() : titles.indexOf(closedByAlt);
        QAction *target = titles[(current + 1) % titles.size()];
        bar->setActiveAction(target);
        if (QMenu *menu = target->menu())
            highlightFirstItem(menu);
        return true;
    }

private:
    // Opened by its key, a menu shows its first item highlighted.
    static void highlightFirstItem(QMenu *menu)
    {
        for (QAction *item : menu->actions()) {
            if (item->isVisible() && !item->isSeparator() && item->isEnabled()) {
                menu->setActiveAction(item);
                return;
            }
        }
    }

    QPointer<QAction> m_closedByAlt;
};

} // namespace

void cycleSharedMenuBarKeys(QMenuBar *bar)
{
    auto *cycler = new SharedMenuBarKeyCycler(bar);
    bar->installEventFilter(cycler);
    for (QAction *title : bar->actions()) {
        if (title->menu())
            title->menu()->installEventFilter(cycler);
    }
}

void cycleSharedAccessKeys(QMenu *menu)
{
    static SharedAccessKeyCycler *cycler = new SharedAccessKeyCycler(qApp);
    menu->installEventFilter(cycler);
}

} // namespace surimaru
