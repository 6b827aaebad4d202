#pragma once

#include "shell/lock_keys.h"

#include <QStatusBar>
#include <functional>

class QLabel;

namespace surimaru {

// StatusBar1: panel 1 the active document's caption (stretching), panels 2
// and 3 the Caps Lock and Num Lock indicators, panel 4 the modified marker,
// panel 5 the encoding and line breaks of the active document's file.
class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    // Where the lock keys' state comes from: the windowing system, unless
    // another source is given.
    using LockKeyReader = std::function<std::optional<LockKeyState>()>;
    explicit StatusPanels(QWidget *parent = nullptr, LockKeyReader readLocks = readLockKeys);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    // Reads the lock keys again (called on key events and activation).
    void refreshLockIndicators();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *panel(int number) const;
    QList<QLabel *> m_panels;
    LockKeyReader m_readLocks;
};

} // namespace surimaru
