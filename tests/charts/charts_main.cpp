// Qt Charts' items are widgets of a graphics scene, so the chart tests need a QApplication:
// offscreen, with a runtime folder and a home of their own in the build tree. Listing the
// tests needs none.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_RUNTIME_DIR", TETHRA_TEST_RUNTIME_DIR);
        qputenv("HOME", TETHRA_TEST_HOME);
        qputenv("XDG_CONFIG_HOME", TETHRA_TEST_HOME "/.config");
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
