/*
 * Tests how ProgramScreenSaver chooses between the desktop's saver on a D-Bus session bus and its
 * own blank window, and how pointer travel or a key ends it. The fixture can start a private
 * dbus-daemon, optionally put a DesktopSaver on it under org.freedesktop.ScreenSaver, and give the
 * saver a second connection to that bus. place makes the saver read the pointer from the fixture's
 * pointer field, so a test moves the pointer by changing a point.
 */
#include "remote/saver/ProgramScreenSaver.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace cl::test {

// The desktop's screen saver as the session bus offers it; it says whether it started.
class DesktopSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // The value SetActive returns: true says the desktop saver started, false declines.
    bool answer = true;
    int activations = 0;

public slots:
    // A public slot, so ExportAllSlots makes it callable over the bus; only calls that turn the
    // saver on are counted.
    bool SetActive(bool on) {
        if (on) ++activations;
        return answer;
    }
};

namespace {

class ScreenSaverTest : public ::testing::Test {
protected:
    QPoint pointer{300, 200};
    QProcess busDaemon;
    QString address;
    DesktopSaver desktop;

    void TearDown() override {
        // Both named connections are closed before the daemon is killed.
        for (const char* name : {"remote-program", "remote-desktop"})
            QDBusConnection::disconnectFromBus(name);
        if (busDaemon.state() != QProcess::NotRunning) {
            busDaemon.kill();
            busDaemon.waitForFinished(10000);
        }
    }
    // A session bus of the test's own, with the desktop's saver on it when `withDesktop`.
    QDBusConnection sessionBus(bool withDesktop) {
        // --print-address makes the daemon write its address as its first output line, read below;
        // --nofork keeps it the QProcess's own child, so kill ends it.
        busDaemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
        EXPECT_TRUE(busDaemon.waitForStarted(10000)) << "dbus-daemon does not start: install dbus-daemon";
        EXPECT_TRUE(QTest::qWaitFor([&] { return busDaemon.canReadLine(); }, 30000));
        address = QString::fromUtf8(busDaemon.readLine()).trimmed();
        if (withDesktop) {
            // A separately named connection carries the desktop service, apart from the connection
            // handed to the saver.
            QDBusConnection service = QDBusConnection::connectToBus(address, "remote-desktop");
            EXPECT_TRUE(service.registerService("org.freedesktop.ScreenSaver"));
            EXPECT_TRUE(service.registerObject("/org/freedesktop/ScreenSaver", &desktop,
                                               QDBusConnection::ExportAllSlots));
        }
        return QDBusConnection::connectToBus(address, "remote-program");
    }
    void place(ProgramScreenSaver& saver) {
        saver.pointer = [this] { return pointer; };
    }
};

TEST(PointerTravelTest, MoreThanSevenPixelsEndsTheSaver) {
    const QPoint from(100, 100);
    // The cases fit a straight-line distance above 7: (104,105) is about 6.4 away and keeps the
    // saver, while (106,106) is about 8.5 away and ends it, though neither axis alone passes 7.
    for (const auto& [to, away] : std::vector<std::pair<QPoint, bool>>{{{100, 100}, false},
                                                                       {{107, 100}, false},
                                                                       {{100, 93}, false},
                                                                       {{104, 105}, false},
                                                                       {{108, 100}, true},
                                                                       {{100, 92}, true},
                                                                       {{106, 106}, true}})
        EXPECT_EQ(PointerLeftSaver(from, to), away) << to.x() << "," << to.y();
}

TEST_F(ScreenSaverTest, WithoutADesktopSaverOurBlankWindowCoversTheScreenUntilThePointerMovesAway) {
    // Names a connection that was never opened, so it is not connected and no desktop saver can be
    // asked.
    ProgramScreenSaver saver(QDBusConnection(QStringLiteral("no bus at all")));
    place(saver);
    QSignalSpy started(&saver, &ScreenSaverEvents::saverStarted);
    QSignalSpy ended(&saver, &ScreenSaverEvents::saverEnded);
    saver.Start();
    ASSERT_TRUE(saver.running());
    QPointer<TblankSaverForm> blank = saver.blankWindow();
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->isVisible());
    EXPECT_EQ(started.count(), 1);

    // From the pointer at 300, 200: 305, 204 is about 6.4 away and the saver keeps running; 309,
    // 200 is 9 away and ends it.
    QTest::mouseMove(blank, blank->mapFromGlobal(QPoint(305, 204)));
    EXPECT_TRUE(saver.running());
    QTest::mouseMove(blank, blank->mapFromGlobal(QPoint(309, 200)));
    EXPECT_FALSE(saver.running());
    EXPECT_EQ(ended.count(), 1);
    // The blank window goes away later, so the QPointer is waited on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return blank.isNull(); }, 5000));
}

TEST_F(ScreenSaverTest, AKeyEndsOurSaverToo) {
    ProgramScreenSaver saver(QDBusConnection(QStringLiteral("no bus at all")));
    place(saver);
    saver.Start();
    ASSERT_TRUE(saver.blankWindow());
    QTest::keyClick(saver.blankWindow(), Qt::Key_Space);
    EXPECT_FALSE(saver.running());
}

TEST_F(ScreenSaverTest, TheDesktopSaverIsAskedFirstAndThePointerEndsTheSaverState) {
    ProgramScreenSaver saver(sessionBus(true));
    place(saver);
    QSignalSpy started(&saver, &ScreenSaverEvents::saverStarted);
    QSignalSpy ended(&saver, &ScreenSaverEvents::saverEnded);
    saver.Start();
    // The desktop saver is asked over the bus, so the start signal is waited for rather than
    // checked at once.
    ASSERT_TRUE(started.wait(30000));
    EXPECT_EQ(desktop.activations, 1);
    EXPECT_EQ(saver.blankWindow(), nullptr);
    // 3, 3 is about 4.2 pixels, within the limit; the half-second wait shows the saver keeps
    // running.
    pointer += QPoint(3, 3);
    QTest::qWait(500);
    EXPECT_TRUE(saver.running());
    // Now 23, 3 from the start, past the limit; no mouse event is sent, only the point changes, so
    // the end is waited for.
    pointer += QPoint(20, 0);
    EXPECT_TRUE(ended.wait(30000));
    EXPECT_FALSE(saver.running());
}

TEST_F(ScreenSaverTest, ADesktopSaverThatDeclinesLeavesItToOurs) {
    desktop.answer = false;
    ProgramScreenSaver saver(sessionBus(true));
    place(saver);
    QSignalSpy started(&saver, &ScreenSaverEvents::saverStarted);
    saver.Start();
    ASSERT_TRUE(started.wait(30000));
    EXPECT_EQ(desktop.activations, 1);
    // The declining saver was still asked once, and the blank window is shown instead.
    EXPECT_NE(saver.blankWindow(), nullptr);
}

TEST_F(ScreenSaverTest, ABusWithoutAnySaverLeavesItToOurs) {
    ProgramScreenSaver saver(sessionBus(false));
    place(saver);
    QSignalSpy started(&saver, &ScreenSaverEvents::saverStarted);
    saver.Start();
    ASSERT_TRUE(started.wait(30000));
    // With no saver service on the bus, the program falls back to its blank window.
    EXPECT_NE(saver.blankWindow(), nullptr);
}

} // namespace
} // namespace cl::test

#include "ScreenSaverTest.moc"
