/*
 * Tests DBusScreenSaverInhibition on a private session bus that dbus-daemon starts for each test,
 * with a scripted screen-saver service started only where a test asks for it. The service answers
 * a test-only Held method with the inhibitions it holds as "application|reason" texts, which
 * held() asks for over a separate "probe" connection. The tests cover holding and releasing, a
 * release asked for before the answer, cleanup when the object is destroyed or its process is
 * killed, and a bus without the service.
 */
#include "platform/DBusScreenSaverInhibition.h"

#include <gtest/gtest.h>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace cl;

namespace {

// A session bus of the test's own, with or without the stand-in screen-saver service.
class ScreenSaverInhibitionTest : public ::testing::Test {
protected:
    QProcess busDaemon;
    QProcess service;
    QString address;

    void SetUp() override {
        // --print-address writes the bus address as the first line of output, and --nofork keeps
        // the daemon a child process that TearDown can kill.
        busDaemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
        ASSERT_TRUE(busDaemon.waitForStarted(10000)) << "dbus-daemon does not start: install dbus-daemon";
        ASSERT_TRUE(QTest::qWaitFor([&] { return busDaemon.canReadLine(); }, 30000));
        address = QString::fromUtf8(busDaemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }

    void TearDown() override {
        // Named connections are dropped before the daemon ends, because Qt hands back an existing
        // connection of the same name, which would point the next test at a dead bus.
        for (const char* name : {"program", "probe"})
            QDBusConnection::disconnectFromBus(name);
        for (QProcess* p : {&service, &busDaemon})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
    }

    // The service prints a line once it is ready; that line is what is waited for.
    void startService() {
        service.start(FAKE_SCREENSAVER, {address});
        ASSERT_TRUE(service.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.canReadLine(); }, 30000))
            << "the stand-in service does not start (python3-dbus, python3-gi): "
            << service.readAllStandardError().toStdString();
    }

    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(address, name); }

    // What the service holds, asked over a connection of its own.
    QStringList held() {
        QDBusConnection probe = connect("probe");
        const QDBusReply<QStringList> reply = probe.call(
            QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                           "org.cardlinker.TestScreenSaver", "Held"));
        EXPECT_TRUE(reply.isValid()) << reply.error().message().toStdString();
        return reply.value();
    }

    // Waits up to 30 seconds for the answered signal and returns its argument; a timeout counts as
    // not granted.
    static bool granted(DBusScreenSaverInhibition& inhibition) {
        QSignalSpy answered(&inhibition, &DBusScreenSaverInhibition::answered);
        return answered.wait(30000) && answered.first().first().toBool();
    }
};

} // namespace

TEST_F(ScreenSaverInhibitionTest, TheScreenSaverStaysOffUntilReleased) {
    startService();
    DBusScreenSaverInhibition inhibition(connect("program"), "Cardlinker");
    inhibition.inhibit("Auto Surf");
    // held() is already true before the service answers.
    EXPECT_TRUE(inhibition.held());
    ASSERT_TRUE(granted(inhibition));
    EXPECT_EQ(held(), QStringList({"Cardlinker|Auto Surf"}));
    inhibition.inhibit("Auto Surf"); // already held: no second request
    EXPECT_EQ(held().size(), 1);

    inhibition.release();
    EXPECT_FALSE(inhibition.held());
    // The release reaches the service asynchronously, so the empty list is polled for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return held().isEmpty(); }, 30000));
}

// A release right after inhibit: held() is false once the grant arrives, and the service ends up
// holding nothing.
TEST_F(ScreenSaverInhibitionTest, AReleaseAskedForBeforeTheAnswerIsCarriedOut) {
    startService();
    DBusScreenSaverInhibition inhibition(connect("program"), "Cardlinker");
    inhibition.inhibit("Auto Surf");
    inhibition.release();
    ASSERT_TRUE(granted(inhibition));
    EXPECT_FALSE(inhibition.held());
    EXPECT_TRUE(QTest::qWaitFor([&] { return held().isEmpty(); }, 30000));
}

TEST_F(ScreenSaverInhibitionTest, NothingIsLeftHeldWhenTheProgramEnds) {
    startService();
    {
        DBusScreenSaverInhibition inhibition(connect("program"), "Cardlinker");
        inhibition.inhibit("Auto Surf");
        ASSERT_TRUE(granted(inhibition));
    }
    // Destroying the object releases the inhibition.
    EXPECT_TRUE(held().isEmpty());

    // A program killed on the spot never releases; its bus connection ends all the same.
    QProcess killed;
    // Runs this test program itself in the --hold-screen-saver mode of its main, which prints
    // "held" once the inhibition is granted.
    killed.start(QCoreApplication::applicationFilePath(), {"--hold-screen-saver", address});
    ASSERT_TRUE(QTest::qWaitFor([&] { return killed.canReadLine(); }, 30000));
    ASSERT_EQ(killed.readLine(), "held\n");
    EXPECT_EQ(held(), QStringList({"Cardlinker|Auto Surf"}));
    killed.kill();
    killed.waitForFinished(10000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return held().isEmpty(); }, 30000));
}

// Without the service the answer is false, held() stays false, and a release does not change that.
TEST_F(ScreenSaverInhibitionTest, WithoutTheServiceNothingIsHeld) {
    DBusScreenSaverInhibition inhibition(connect("program"), "Cardlinker");
    inhibition.inhibit("Auto Surf");
    EXPECT_FALSE(granted(inhibition));
    EXPECT_FALSE(inhibition.held());
    inhibition.release();
    EXPECT_FALSE(inhibition.held());
}
