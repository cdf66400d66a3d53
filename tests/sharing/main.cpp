#include <gtest/gtest.h>
#include <QCoreApplication>

// Mail transfers report through queued signals, so the tests need an event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
