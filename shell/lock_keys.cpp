#include "shell/lock_keys.h"

#include <QDir>
#include <QFile>

namespace {

constexpr const char* LEDS_FOLDER = "/sys/class/leds";

bool Lit(const QString& led) {
    QFile brightness(QString::fromLatin1(LEDS_FOLDER) + QLatin1Char('/') + led +
                     QLatin1String("/brightness"));
    if (!brightness.open(QIODevice::ReadOnly)) {
        return false;
    }
    return brightness.readAll().trimmed().toInt() > 0;
}

}  // namespace

LockKeys ReadLockKeys() {
    LockKeys keys;
    // One light per keyboard, named like "input3::capslock": a key is on when any is lit.
    const QStringList leds =
        QDir(QString::fromLatin1(LEDS_FOLDER)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& led : leds) {
        if (led.endsWith(QLatin1String("::capslock"))) {
            keys.caps = keys.caps || Lit(led);
        } else if (led.endsWith(QLatin1String("::numlock"))) {
            keys.num = keys.num || Lit(led);
        } else if (led.endsWith(QLatin1String("::scrolllock"))) {
            keys.scroll = keys.scroll || Lit(led);
        }
    }
    return keys;
}
