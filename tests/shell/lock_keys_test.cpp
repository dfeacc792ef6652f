// CAP, NUM and SCRL from the X server's keyboard extension: the test locks the modifiers on a
// virtual display, where no keyboard has lights, and the indicators follow. Run under Xvfb
// with the xcb platform (tests/shell/under-xvfb).
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QLabel>
#include <QTest>
// The header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include "shell/lock_key_indicators.h"
#include "shell/lock_keys.h"

namespace {

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Locks or unlocks the modifiers of `mask` on the core keyboard, as the lock keys do.
void Lock(std::uint8_t mask, bool on) {
    xcb_connection_t* connection = Connection();
    xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, mask, on ? mask : 0, 0, 0, 0, 0,
                             0);
    // A round trip, so that the server has made the change before it is read.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

class LockKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void displayTellsEachKey_data();
    void displayTellsEachKey();
};

void LockKeysTest::initTestCase() {
    if (Connection() == nullptr) {
        QSKIP("not on X11 (run under Xvfb with QT_QPA_PLATFORM=xcb)");
    }
    // A virtual display has no lights: whatever shows comes from the server.
    const LockKeys keys = ReadLockKeysFromDisplay();
    QVERIFY(keys.caps.has_value());
    QVERIFY(keys.num.has_value());
}

void LockKeysTest::cleanup() {
    Lock(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2, false);
}

void LockKeysTest::displayTellsEachKey_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("indicator");
    QTest::newRow("Caps Lock") << int(XCB_MOD_MASK_LOCK) << 0;
    // Num Lock is the second modifier in the server's usual keymap.
    QTest::newRow("Num Lock") << int(XCB_MOD_MASK_2) << 1;
}

void LockKeysTest::displayTellsEachKey() {
    QFETCH(int, mask);
    QFETCH(int, indicator);
    const auto state = [](int which) {
        const LockKeys keys = ReadLockKeysFromDisplay();
        return which == 0 ? keys.caps : keys.num;
    };
    CLockKeyIndicators indicators;
    QCOMPARE(state(indicator), std::optional<bool>(false));
    indicators.Refresh();
    QVERIFY(!indicators.Indicator(indicator)->isEnabled());

    Lock(static_cast<std::uint8_t>(mask), true);
    QCOMPARE(state(indicator), std::optional<bool>(true));
    QCOMPARE(state(1 - indicator), std::optional<bool>(false));
    indicators.Refresh();
    QVERIFY(indicators.Indicator(indicator)->isEnabled());
    QVERIFY(indicators.Indicator(indicator)->toolTip().endsWith(QStringLiteral(" is on")));

    Lock(static_cast<std::uint8_t>(mask), false);
    QCOMPARE(state(indicator), std::optional<bool>(false));
}

QTEST_MAIN(LockKeysTest)
#include "lock_keys_test.moc"
