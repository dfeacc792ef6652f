// The state of Caps Lock, Num Lock and Scroll Lock for the status bar's indicators, read from
// the keyboards' lights, which the X server or the compositor keeps in step on Linux. Where
// there are none (a virtual display), all three read as off.
#pragma once

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeys&) const = default;
};

LockKeys ReadLockKeys();
