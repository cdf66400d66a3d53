/*
 * Runs the tests under Qt's offscreen platform unless one is set, or DialOnScreen alone for the
 * single "--dial-on-screen" argument.
 */
#include "DialOnScreen.h"

#include <gtest/gtest.h>
#include <QApplication>

#include <cstring>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--dial-on-screen") == 0) return cl::test::DialOnScreen();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
