#include "shell/menu_access_keys.h"

#include <QKeyEvent>
#include <QApplication>
#include <QMenu>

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

} // namespace

void cycleSharedAccessKeys(QMenu *menu)
{
    static SharedAccessKeyCycler *cycler = new SharedAccessKeyCycler(qApp);
    menu->installEventFilter(cycler);
}

} // namespace surimaru
