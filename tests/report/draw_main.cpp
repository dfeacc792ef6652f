// The drawing tests need fonts, and so a QGuiApplication: offscreen, with a runtime folder and
// a home of their own in the build tree. Listing the tests needs none.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QGuiApplication> app;
    if (!GTEST_FLAG_GET(list_tests)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_RUNTIME_DIR", TETHRA_TEST_RUNTIME_DIR);
        qputenv("HOME", TETHRA_TEST_HOME);
        qputenv("XDG_CONFIG_HOME", TETHRA_TEST_HOME "/.config");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
