#include "shell/lock_keys.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QtGui/qguiapplication_platform.h>

namespace surimaru {

std::optional<LockKeyState> readLockKeys()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return std::nullopt;
    // Resolved at run time so that the program needs no X11 headers to build.
    using GetIndicatorState = int (*)(void *display, unsigned int device, unsigned int *state);
    static const auto getState = reinterpret_cast<GetIndicatorState>(
        QLibrary::resolve(QStringLiteral("X11"), 6, "XkbGetIndicatorState"));
    if (!getState)
        return std::nullopt;
    constexpr unsigned int kUseCoreKeyboard = 0x0100;
    unsigned int state = 0;
    if (getState(x11->display(), kUseCoreKeyboard, &state) != 0)
        return std::nullopt;
    // The core keyboard's first two indicators are Caps Lock and Num Lock.
    return LockKeyState{(state & 1u) != 0, (state & 2u) != 0};
}

} // namespace surimaru
