/*
 * Finds out the lock keys' states from two sources, key by key. ReadLockKeys asks the X server
 * first, through named indicators, and returns at once if all three are known. Otherwise it lists
 * the keyboard lights in sysfs and fills in only the keys still unknown. A failure at any step
 * leaves an empty optional, not a false "off".
 */
#include "shell/lock_keys.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef TETHRA_HAVE_XCB_XKB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
// The header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace {

constexpr const char* LEDS_FOLDER = "/sys/class/leds";

#ifdef TETHRA_HAVE_XCB_XKB
// The xcb library allocates replies with malloc and leaves them to the caller, hence free as the
// deleter.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

std::optional<bool> NamedIndicator(xcb_connection_t* connection, const char* name) {
    // The 1 means "only if it exists": an unknown name comes back as XCB_ATOM_NONE instead of
    // being created on the server.
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
    const ReplyPointer<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const xcb_xkb_get_named_indicator_cookie_t cookie = xcb_xkb_get_named_indicator(
        connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_LED_CLASS_DFLT_XI_CLASS, XCB_XKB_ID_DFLT_XI_ID,
        atom->atom);
    const ReplyPointer<xcb_xkb_get_named_indicator_reply_t> reply(
        xcb_xkb_get_named_indicator_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->found == 0) {
        return std::nullopt;
    }
    return reply->on != 0;
}

xcb_connection_t* XcbConnection() {
    // The native interface is null when the platform plugin is not X11, as on Wayland.
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return nullptr;
    }
    // The toolkit has set up the extension on its connection; asking again costs one reply.
    const ReplyPointer<xcb_xkb_use_extension_reply_t> use(
        xcb_xkb_use_extension_reply(
            connection,
            xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
            nullptr),
        &std::free);
    return use && use->supported != 0 ? connection : nullptr;
}
#endif

// One light per keyboard, named like "input3::capslock": a key is on when any is lit, unknown
// when there is none.
std::optional<bool> Lit(const QStringList& leds, const QString& suffix) {
    // Stays empty until a brightness file opens, so unreadable lights do not count as off. With
    // two keyboards reading 0 and 1 it goes from empty to false to true. Text that is not a number
    // converts to 0.
    std::optional<bool> lit;
    for (const QString& led : leds) {
        if (!led.endsWith(suffix)) {
            continue;
        }
        QFile brightness(QString::fromLatin1(LEDS_FOLDER) + QLatin1Char('/') + led +
                         QLatin1String("/brightness"));
        if (brightness.open(QIODevice::ReadOnly)) {
            lit = lit.value_or(false) || brightness.readAll().trimmed().toInt() > 0;
        }
    }
    return lit;
}

}  // namespace

LockKeys ReadLockKeysFromDisplay() {
    LockKeys keys;
#ifdef TETHRA_HAVE_XCB_XKB
    if (xcb_connection_t* connection = XcbConnection()) {
        keys.caps = NamedIndicator(connection, "Caps Lock");
        keys.num = NamedIndicator(connection, "Num Lock");
        keys.scroll = NamedIndicator(connection, "Scroll Lock");
    }
#endif
    return keys;
}

LockKeys ReadLockKeys() {
    LockKeys keys = ReadLockKeysFromDisplay();
    if (keys.caps && keys.num && keys.scroll) {
        return keys;
    }
    // If the folder is missing the list is empty, and the keys stay unknown.
    const QStringList leds =
        QDir(QString::fromLatin1(LEDS_FOLDER)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // What the display said is never overridden: with caps and num known but scroll not, only
    // scroll is looked up here.
    if (!keys.caps) {
        keys.caps = Lit(leds, QStringLiteral("::capslock"));
    }
    if (!keys.num) {
        keys.num = Lit(leds, QStringLiteral("::numlock"));
    }
    if (!keys.scroll) {
        keys.scroll = Lit(leds, QStringLiteral("::scrolllock"));
    }
    return keys;
}
