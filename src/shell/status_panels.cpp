/*
 * Builds a status bar of five sunken label panels, addressed by a number from 1, and keeps the
 * Caps Lock and Num Lock panels greyed or not to match those keys. The constructor creates the
 * panels, reads the lock keys once, then installs itself as an event filter on the whole
 * application. From then on, releasing either lock key or activating the application calls
 * refreshLockIndicators, which asks the injected reader.
 */
#include "shell/status_panels.h"

#include "workspace/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace surimaru {

namespace {
// Width of panels 2, 3 and 4, which twipsToPixels converts to pixels.
constexpr int kIndicatorWidthTwips = 1440;
}

StatusPanels::StatusPanels(QWidget *parent, LockKeyReader readLocks)
    : QStatusBar(parent)
    , m_readLocks(std::move(readLocks))
{
    setObjectName(QStringLiteral("StatusBar1"));
    for (int number = 1; number <= 4; ++number) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(number));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (number == 1) {
            // Panel 1 alone has stretch factor 1, so it takes all the width the fixed panels
            // leave.
            addWidget(label, 1);
        } else {
            label->setFixedWidth(twipsToPixels(kIndicatorWidthTwips));
            label->setAlignment(Qt::AlignCenter);
            addPermanentWidget(label);
        }
        // Appending in creation order keeps list index equal to number - 1, which panel() relies
        // on.
        m_panels << label;
    }
    // Panel 5, right of the four: how the active document's file is written
    // ("UTF-8 / CRLF"), as wide as its text.
    auto *format = new QLabel(this);
    format->setObjectName(QStringLiteral("Panel5"));
    format->setFrameShape(QFrame::Panel);
    format->setFrameShadow(QFrame::Sunken);
    addPermanentWidget(format);
    m_panels << format;

    panel(2)->setText(QStringLiteral("CAPS"));
    panel(3)->setText(QStringLiteral("NUM"));
    // Sets the starting state; the filter below only reacts to later changes.
    refreshLockIndicators();
    qApp->installEventFilter(this);
}

QLabel *StatusPanels::panel(int number) const
{
    // Numbers run from 1 to 5: index 0 of the list is panel 1.
    return m_panels.at(number - 1);
}

QString StatusPanels::panelText(int number) const
{
    return panel(number)->text();
}

void StatusPanels::setPanelText(int number, const QString &text)
{
    panel(number)->setText(text);
}

void StatusPanels::refreshLockIndicators()
{
    // When the reader returns no value, a default-constructed LockKeyState is used.
    const LockKeyState state = m_readLocks().value_or(LockKeyState{});
    panel(2)->setEnabled(state.capsLock);
    panel(3)->setEnabled(state.numLock);
}

bool StatusPanels::eventFilter(QObject *watched, QEvent *event)
{
    // Only the lock keys change the state while the program has the keyboard;
    // whatever happened elsewhere shows when it gets the keyboard back.
    const bool lockKey = event->type() == QEvent::KeyRelease
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_CapsLock
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_NumLock);
    if (lockKey || event->type() == QEvent::ApplicationActivate)
        refreshLockIndicators();
    // The event is never consumed here; the base class's answer is passed on.
    return QStatusBar::eventFilter(watched, event);
}

} // namespace surimaru
