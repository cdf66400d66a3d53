#include "platform/DBusScreenSaverInhibition.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>
#include <cstring>

namespace {

// The program of a test that kills it: holds an inhibition on the bus at `address` until killed.
int holdScreenSaverOff(const char* address) {
    cl::DBusScreenSaverInhibition inhibition(QDBusConnection::connectToBus(address, "holder"), "Cardlinker");
    QObject::connect(&inhibition, &cl::DBusScreenSaverInhibition::answered, [](bool granted) {
        std::puts(granted ? "held" : "refused");
        std::fflush(stdout);
    });
    inhibition.inhibit("Auto Surf");
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--hold-screen-saver") == 0) return holdScreenSaverOff(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
