/*
 * Tests NmcliDialUp against the fake nmcli: parsing of terse output, which connection types make
 * up the phone book, dialing and hanging up, failed dials, a missing NetworkManager and a dial
 * abandoned midway. The fixture declares the fake before the NmcliDialUp, so PATH points at the
 * fake for the whole life of the object under test. Checks read the fake's state and its call log.
 */
#include "platform/NmcliDialUp.h"
#include "FakeNmcli.h"

#include <gtest/gtest.h>
#include <QTimer>

using namespace cl;
using namespace cl::test;

namespace {

// The words that callsOf looks for in the log.
const QStringList kDialCommand = {"connection", "up"};

class NmcliDialUpTest : public ::testing::Test {
protected:
    FakeNmcli fake;
    NmcliDialUp dialUp;

    // Status reports are collected only when a list is passed.
    DialResult dial(const QString& entry, QStringList* statuses = nullptr) {
        return dialUp.dial(entry, [statuses](const QString& s) {
            if (statuses) *statuses << s;
        });
    }
};

} // namespace

// In terse output a backslash escapes a colon or a backslash: Mob\:ile\\x:gsm splits into
// Mob:ile\x and gsm. Trailing colons give empty fields, and an empty line gives one empty field.
TEST(TerseOutputTest, FieldsSplitAtUnescapedColons) {
    const struct {
        QString line;
        QStringList fields;
    } cases[] = {
        {"Mobile:gsm", {"Mobile", "gsm"}},
        {"Mob\\:ile\\\\x:gsm", {"Mob:ile\\x", "gsm"}},
        {"a::", {"a", "", ""}},
        {"名前:pppoe", {"名前", "pppoe"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTerseLine(c.line), c.fields) << c.line.toStdString();
}

// Only the gsm, pppoe, cdma and adsl entries are listed, in the order they were added; the
// ethernet and wireless ones are left out. Names with a colon or a backslash come back as they
// were given.
TEST_F(NmcliDialUpTest, ThePhoneBookHoldsMobileBroadbandPppoeAndDslConnections) {
    for (const auto& [name, type] : {std::pair{"Mobile: 3G", "gsm"},
                                     {"Office", "802-3-ethernet"},
                                     {"DSL \\ home", "pppoe"},
                                     {"Old modem", "cdma"},
                                     {"Home", "802-11-wireless"},
                                     {"Line", "adsl"}})
        fake.addConnection(name, type);
    const PhoneBook book = dialUp.phoneBookEntries();
    EXPECT_FALSE(book.error);
    EXPECT_EQ(book.entries, QStringList({"Mobile: 3G", "DSL \\ home", "Old modem", "Line"}));
}

TEST_F(NmcliDialUpTest, ADialBringsTheEntryUpUnderAHandleOfItsOwn) {
    fake.addConnection("Mobile", "gsm");
    fake.addActive("Office", "802-3-ethernet", "activated", "/o/1");
    QStringList statuses;
    EXPECT_EQ(dial("Mobile", &statuses).outcome, DialResult::Outcome::Connected);
    EXPECT_EQ(statuses, QStringList({"Dialing Mobile...", "Connected"}));
    // The dial waits up to 60 seconds and names the entry after "id".
    EXPECT_EQ(fake.callsOf(kDialCommand),
              QList<QStringList>({{"--wait", "60", "connection", "up", "id", "Mobile"}}));

    const ActiveDialUps active = dialUp.activeConnections();
    ASSERT_EQ(active.connections.size(), 1); // the ethernet connection is no dial-up
    EXPECT_EQ(active.connections[0].entry, "Mobile");
    EXPECT_TRUE(active.connections[0].established);
    // Kept to compare with the handle of a second dial.
    const QString first = active.connections[0].handle;

    // hangUp gives no error, and only the dialed connection goes down; the ethernet one stays.
    EXPECT_FALSE(dialUp.hangUp(first));
    EXPECT_EQ(fake.active(), QStringList({"Office:activated"}));
    EXPECT_EQ(dial("Mobile").outcome, DialResult::Outcome::Connected);
    // A second dial of the same entry is listed under a handle unlike the first one.
    EXPECT_NE(dialUp.activeConnections().connections.value(0).handle, first);
}

// Names that look like nmcli options or keywords, that contain separators, that are 10000
// characters long or that are not Latin must each arrive as the one argument after "id". mid(3)
// skips "--wait", "60" and "connection". Each is hung up before the next one, so at most one
// dial-up is active at a time.
TEST_F(NmcliDialUpTest, AnEntryNameIsAlwaysANameNeverAnOption) {
    const QStringList names = {"--help",
                               "-a",
                               "--ask",
                               "help",
                               "id",
                               "ifname",
                               "passwd-file",
                               "--wait",
                               "-- x",
                               "|x|x|",
                               "]",
                               "a:b\\c",
                               QString(10000, 'x'),
                               "名前 模型"};
    for (const QString& name : names) {
        fake.addConnection(name, "gsm");
        EXPECT_EQ(dial(name).outcome, DialResult::Outcome::Connected) << name.toStdString();
        EXPECT_EQ(fake.callsOf(kDialCommand).last().mid(3), QStringList({"up", "id", name}));
        const ActiveDialUps active = dialUp.activeConnections();
        ASSERT_EQ(active.connections.size(), 1) << name.toStdString();
        EXPECT_EQ(active.connections[0].entry, name);
        EXPECT_FALSE(dialUp.hangUp(active.connections[0].handle));
    }
    EXPECT_TRUE(fake.active().isEmpty());
}

// Each outcome scripted with setDial maps to its own error number and a message naming the cause.
// The message has no "Hint:" and is also the last status, and no connection stays up afterwards.
TEST_F(NmcliDialUpTest, AFailedDialSaysWhyAndLeavesNothingUp) {
    const struct {
        const char* how;
        int number;
        const char* words;
    } cases[] = {
        {"fail", kModemReportedError, "The modem could not be found."},
        {"no-device", kHardwareFailure, "No suitable device found"},
        {"timeout", kNoAnswerFromPeer, "Timeout expired"},
    };
    for (const auto& c : cases) {
        fake.addConnection(c.how, "gsm");
        fake.setDial(c.how, c.how);
        QStringList statuses;
        const DialResult result = dial(c.how, &statuses);
        EXPECT_EQ(result.outcome, DialResult::Outcome::Failed) << c.how;
        EXPECT_EQ(result.error.number, c.number) << c.how;
        EXPECT_TRUE(result.error.description.contains(c.words)) << result.error.description.toStdString();
        EXPECT_FALSE(result.error.description.contains("Hint:"));
        EXPECT_EQ(statuses.last(), result.error.description);
    }
    EXPECT_TRUE(fake.active().isEmpty());
}

// With NetworkManager reported as not running, all three calls end in errors. An nmcli path that
// does not exist gives the same number and a description that names nmcli.
TEST_F(NmcliDialUpTest, WithoutNetworkManagerEveryAnswerIsAnError) {
    fake.addConnection("Mobile", "gsm");
    fake.setRunning(false);
    // value_or(DialError{}) keeps the check from reading an empty optional.
    EXPECT_EQ(dialUp.phoneBookEntries().error.value_or(DialError{}).number, kServiceUnavailable);
    EXPECT_TRUE(dialUp.activeConnections().error);
    EXPECT_EQ(dial("Mobile").error.number, kServiceUnavailable);

    NmcliDialUp missing("/nonexistent/nmcli");
    const PhoneBook book = missing.phoneBookEntries();
    ASSERT_TRUE(book.error);
    EXPECT_EQ(book.error->number, kServiceUnavailable);
    EXPECT_TRUE(book.error->description.contains("nmcli"));
}

TEST_F(NmcliDialUpTest, HangingUpAConnectionThatIsGoneSaysSo) {
    // A handle that no active connection has gives kEntryNotFound.
    const auto failure = dialUp.hangUp("/org/freedesktop/NetworkManager/ActiveConnection/99");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, kEntryNotFound);
    fake.addActive("Mobile", "gsm", "activated", "/o/7");
    // With hang-up scripted to fail, hangUp reports an error and the connection stays active.
    fake.setHangUpFails(true);
    EXPECT_TRUE(dialUp.hangUp("/o/7"));
    EXPECT_EQ(fake.active(), QStringList({"Mobile:activated"}));
}

// The dial of "Slow" stays in the activating state. The timer polls the fake every 20 ms while the
// dial waits; it can fire only because that wait keeps the event loop running. It calls
// returnToIdle once the connection shows as activating.
TEST_F(NmcliDialUpTest, ReturningToIdleAbandonsTheDialAndTakesDownWhatItSetUp) {
    fake.addConnection("Slow", "pppoe");
    fake.setDial("Slow", "hang");
    fake.addActive("Other", "gsm", "activated", "/o/1");
    QTimer watch;
    QStringList activeOnReturn;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!fake.active().contains("Slow:activating")) return;
        watch.stop();
        dialUp.returnToIdle();
        activeOnReturn = fake.active();
    });
    watch.start(20);
    QStringList statuses;
    EXPECT_EQ(dial("Slow", &statuses).outcome, DialResult::Outcome::Abandoned);
    EXPECT_EQ(statuses.last(), "Idle");
    // Taken down before returnToIdle returned: at the program's end the dial's own wait unwinds only
    // after the event loop has stopped. The connection that was up before the dial stays up.
    EXPECT_EQ(activeOnReturn, QStringList({"Other:activated"}));
    EXPECT_EQ(fake.active(), QStringList({"Other:activated"}));
}
