// The state of Caps Lock, Num Lock and Scroll Lock for the status bar's indicators. On X11 the
// display server says it (the keyboard extension's named indicators, over the toolkit's own
// connection), which holds in a virtual machine, over remote X and under VNC alike. Elsewhere
// the keyboards' lights in /sys/class/leds, which the compositor keeps in step, stand in.
// Where neither can tell, a key's state is unknown.
#pragma once

#include <optional>

struct LockKeys {
    std::optional<bool> caps;
    std::optional<bool> num;
    std::optional<bool> scroll;

    bool operator==(const LockKeys&) const = default;
};

LockKeys ReadLockKeys();

// From the display server alone: unknown for each key when the program does not run on X11 or
// the server has no such indicator.
LockKeys ReadLockKeysFromDisplay();
