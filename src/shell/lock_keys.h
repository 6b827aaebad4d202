#pragma once

#include <optional>

namespace surimaru {

struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
};

// The keyboard's lock indicators, where the windowing system can tell them
// (X11); nothing elsewhere.
std::optional<LockKeyState> readLockKeys();

} // namespace surimaru
