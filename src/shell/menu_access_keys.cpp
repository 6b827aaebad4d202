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

bool canHighlight(const QAction *action)
{
    return action->isVisible() && action->isEnabled() && !action->isSeparator();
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
        if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QString pressed = key->text().toUpper();
        QList<QAction *> sharing;
        for (QAction *action : menu->actions())
            if (canHighlight(action) && accessKey(action->text()) == pressed)
                sharing << action;
        if (sharing.size() < 2)
            return false;   // a key of its own: Qt opens or runs the item
        const qsizetype current = sharing.indexOf(menu->activeAction());
        highlight(menu, sharing[(current + 1) % sharing.size()]);
        return true;
    }

private:
    // Moves the highlight as the arrow keys do, which opens no submenu.
    static void highlight(QMenu *menu, QAction *target)
    {
        for (qsizetype steps = 0; menu->activeAction() != target && steps <= menu->actions().size(); ++steps) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &down);
        }
    }
};

} // namespace

void cycleSharedAccessKeys(QMenu *menu)
{
    static SharedAccessKeyCycler *cycler = new SharedAccessKeyCycler(qApp);
    menu->installEventFilter(cycler);
}

} // namespace surimaru
