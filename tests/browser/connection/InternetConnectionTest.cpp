/*
 * Tests InternetConnection's connection state, indicator, hang-up reports and the dial before a
 * use, through the fixture's scripted nmcli, scripted dialogs, test clock and environment map. The
 * first test calls the free state functions directly. The others add or remove active connections
 * on the fake, call CheckConnection or a command, and check the signals, the questions asked and
 * the nmcli calls made. dialOwnConnection makes a connection the program's own, and its online
 * time counts from the fixture's clock.
 */
#include "ConnectionFixture.h"

#include <QSignalSpy>

using namespace cl;
using namespace cl::test;

namespace {

using InternetConnectionTest = ConnectionFixture;

// The nmcli arguments of a hang-up, counted with callsOf.
const QStringList kHangUpCommand = {"connection", "down"};

} // namespace

// A non-blank http or https proxy variable, in either case, gives Proxy even with a dial-up up; a
// blank value or ftp_proxy does not count. Without a proxy, only an established connection
// connects: {starting, up} is Connected because "up" has true as its third field, while {starting}
// alone is not.
TEST(ConnectionStateTest, AProxyWinsAndOnlyAnEstablishedDialUpConnects) {
    const DialUpConnection up{"Mobile", "/o/1", true};
    const DialUpConnection starting{"Mobile", "/o/2", false};
    const struct {
        const char* variable;
        const char* value;
        QList<DialUpConnection> active;
        ConnectionState state;
    } cases[] = {
        {"", "", {}, ConnectionState::NotConnected},
        {"", "", {starting}, ConnectionState::NotConnected},
        {"", "", {starting, up}, ConnectionState::Connected},
        {"http_proxy", "http://proxy:3128", {}, ConnectionState::Proxy},
        {"HTTPS_PROXY", "http://proxy:3128", {up}, ConnectionState::Proxy},
        {"https_proxy", "  ", {}, ConnectionState::NotConnected},
        {"ftp_proxy", "http://proxy:3128", {}, ConnectionState::NotConnected},
    };
    for (const auto& c : cases) {
        // Answers only the case's variable and empty for every other name; rows with an empty
        // variable thus set no proxy.
        const auto environment = [&](const char* name) {
            return QByteArray(name) == c.variable ? QByteArray(c.value) : QByteArray();
        };
        EXPECT_EQ(ConnectionStateFrom(ProxyConfigured(environment), {c.active, std::nullopt}), c.state)
            << c.variable << "=" << c.value;
    }
    EXPECT_EQ(ConnectionStateText(ConnectionState::NotConnected), "NotConnected");
}

// Under "Network" no nmcli call is made at all and the indicator stays on; going back to "Modem"
// turns dial-up on again, and the signal reports off, then on.
TEST_F(InternetConnectionTest, WithANetworkConnectionDialUpStaysOff) {
    settings.connectionType = "Network";
    QSignalSpy enabled(&connection, &InternetConnection::dialUpEnabledChanged);
    connection.applyConnectionType();
    EXPECT_TRUE(connection.indicatorOn());
    EXPECT_FALSE(connection.checkRunning());
    connection.CheckConnection();
    EXPECT_FALSE(connection.mustDialFor("http://example.org/"));
    EXPECT_TRUE(fake.calls().isEmpty());

    settings.connectionType = "Modem";
    connection.applyConnectionType();
    EXPECT_TRUE(connection.checkRunning());
    ASSERT_EQ(enabled.size(), 2);
    EXPECT_FALSE(enabled[0][0].toBool());
    EXPECT_TRUE(enabled[1][0].toBool());
}

// Only an "activated" connection lights the indicator, and indicatorChanged fires only on a
// change: two signals for on and off over four checks.
TEST_F(InternetConnectionTest, TheIndicatorFollowsTheDialUpConnection) {
    QSignalSpy indicator(&connection, &InternetConnection::indicatorChanged);
    connection.CheckConnection();
    EXPECT_FALSE(connection.indicatorOn());
    fake.addActive("Mobile", "gsm", "activating", "/o/1");
    connection.CheckConnection();
    EXPECT_FALSE(connection.indicatorOn());
    fake.removeActive("Mobile");
    fake.addActive("Mobile", "gsm", "activated", "/o/1");
    connection.CheckConnection();
    EXPECT_TRUE(connection.indicatorOn());
    fake.removeActive("Mobile");
    connection.CheckConnection();
    EXPECT_FALSE(connection.indicatorOn());
    EXPECT_EQ(indicator.size(), 2);

    // An unanswered check changes nothing.
    fake.addActive("Mobile", "gsm", "activated", "/o/2");
    connection.CheckConnection();
    // With NetworkManager down the check gets no answer, and the indicator keeps the last known
    // state instead of turning off.
    fake.setRunning(false);
    connection.CheckConnection();
    EXPECT_TRUE(connection.indicatorOn());
}

// A local file path never needs a dial; a site does, unless a proxy is set or an established
// connection is already up.
TEST_F(InternetConnectionTest, OnlySitesOnTheInternetNeedADial) {
    EXPECT_TRUE(connection.mustDialFor("http://example.org/"));
    EXPECT_FALSE(connection.mustDialFor("C:\\sites\\index.html"));
    environment["http_proxy"] = "http://proxy:3128";
    EXPECT_FALSE(connection.mustDialFor("http://example.org/"));
    environment.clear();
    fake.addActive("Mobile", "gsm", "activated", "/o/1");
    EXPECT_FALSE(connection.mustDialFor("http://example.org/"));
}

TEST_F(InternetConnectionTest, HangingUpReportsTheOnlineTime) {
    // The report counts whole minutes from 60 s on and seconds below: 150 s gives 2 minutes, 60 s
    // gives 1 minutes, 45 s stays in seconds.
    const struct {
        int seconds;
        const char* report;
    } cases[] = {{150, "You have been online for 2 minutes..."},
                 {45, "You have been online for 45 seconds..."},
                 {60, "You have been online for 1 minutes..."}};
    for (const auto& c : cases) {
        dialogs.asked.clear();
        dialOwnConnection();
        // Online time is read from the fixture's clock, so moving it by the case's seconds sets
        // the exact count.
        now += std::chrono::seconds(c.seconds);
        EXPECT_EQ(connection.onlineSeconds(), c.seconds);
        connection.HangUp();
        EXPECT_FALSE(connection.hasOwnConnection());
        EXPECT_TRUE(fake.active().isEmpty());
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, c.report);
        EXPECT_EQ(dialogs.asked[0].hint, "howToTotalTime");
        // The count stops with the connection.
        now += std::chrono::seconds(100);
        EXPECT_EQ(connection.onlineSeconds(), c.seconds);
    }
    // One "connection down" call for each of the three cases.
    EXPECT_EQ(fake.callsOf(kHangUpCommand).size(), 3);
}

TEST_F(InternetConnectionTest, WhoAnsweredNotToBeToldHangsUpSilently) {
    // "No" for howToTotalTime silences the report, but the hang-up itself still happens.
    settings.howToTotalTime = "No";
    dialOwnConnection();
    connection.HangUp();
    EXPECT_TRUE(fake.active().isEmpty());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(InternetConnectionTest, AHangUpThatFailsKeepsTheConnectionAndSaysSo) {
    dialOwnConnection();
    fake.setHangUpFails(true);
    connection.HangUp();
    EXPECT_TRUE(connection.hasOwnConnection());
    EXPECT_EQ(fake.active(), QStringList({"Mobile:activated"}));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The message starts with a fixed sentence and carries the error that nmcli reported.
    EXPECT_TRUE(dialogs.asked[0].text.startsWith("The Internet connection could not be ended."));
    EXPECT_TRUE(dialogs.asked[0].text.contains("Not authorized"));
}

TEST_F(InternetConnectionTest, AtShutdownTheOwnConnectionMayBeEnded) {
    const QString question = "Do you want to shut down your Internet connection too?";
    dialOwnConnection();
    dialogs.answers = {answer::No};
    connection.OfferHangUpAtShutdown();
    EXPECT_EQ(dialogs.texts(), QStringList({question}));
    EXPECT_EQ(fake.active(), QStringList({"Mobile:activated"}));

    dialogs.answers = {answer::Yes};
    connection.OfferHangUpAtShutdown();
    EXPECT_TRUE(fake.active().isEmpty());
    // The clock did not move between the dial and the hang-up, hence 0 seconds.
    EXPECT_EQ(dialogs.texts().last(), "You have been online for 0 seconds...");

    // A connection the program did not make is not its to end.
    dialogs.asked.clear();
    // Another object path marks a connection the program did not dial, so neither the offer nor
    // HangUp touches it or asks anything.
    fake.addActive("Mobile", "gsm", "activated", "/o/elsewhere");
    connection.OfferHangUpAtShutdown();
    connection.HangUp();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(fake.active(), QStringList({"Mobile:activated"}));
}

TEST_F(InternetConnectionTest, TheMenuEntryFollowsTheConnection) {
    const auto entry = [&] {
        const ConnectMenuEntry e = connection.connectMenuEntry();
        return e.caption + (e.enabled ? "" : " (disabled)");
    };
    EXPECT_EQ(entry(), "Connect to Internet...");
    // A connection made elsewhere shows "Disconnect" but disabled, since the program may not end
    // it.
    fake.addActive("Mobile", "gsm", "activated", "/o/elsewhere");
    EXPECT_EQ(entry(), "Disconnect from Internet (disabled)");
    fake.removeActive("Mobile");
    dialOwnConnection();
    EXPECT_EQ(entry(), "Disconnect from Internet");
    connection.ConnectCommand(); // connected: the command hangs up
    EXPECT_TRUE(fake.active().isEmpty());
    EXPECT_EQ(entry(), "Connect to Internet...");
}

TEST_F(InternetConnectionTest, AConnectionEndedElsewhereIsNoLongerTheProgramsOwn) {
    dialOwnConnection();
    now += std::chrono::seconds(30);
    // Removed outside the program: the next check drops ownership and stops the online count, so
    // the later 30 s are not added.
    fake.removeActive("Mobile");
    connection.CheckConnection();
    EXPECT_FALSE(connection.indicatorOn());
    EXPECT_FALSE(connection.hasOwnConnection());
    now += std::chrono::seconds(30);
    EXPECT_EQ(connection.onlineSeconds(), 30);
}

TEST_F(InternetConnectionTest, DiallingForAUseAsksFirstWhenTheUserWantsToBeAsked) {
    int dialDialogs = 0;
    bool dialDialogConnects = true;
    // Counts dial dialog openings and returns a chosen result in place of a real form.
    connection.setDialDialog([&] {
        ++dialDialogs;
        return dialDialogConnects;
    });
    const QString question = LaunchDialQuestion("http://example.org/...");
    // The exact question, with its \n\r line breaks.
    EXPECT_EQ(question, "Cannot launch the site: \n\r\n\rhttp://example.org/...\n\r\n\r"
                        "You are not connected to the Internet.\n\rWould you like to connect?");

    dialogs.answers = {answer::No};
    // "No" ends it before the dialog; "Yes" opens it, and DialForUse returns what the dialog
    // returned.
    EXPECT_FALSE(connection.DialForUse(question));
    EXPECT_EQ(dialDialogs, 0);
    dialogs.answers = {answer::Yes};
    EXPECT_TRUE(connection.DialForUse(question));
    EXPECT_EQ(dialDialogs, 1);
    dialDialogConnects = false;
    dialogs.answers = {answer::Yes};
    EXPECT_FALSE(connection.DialForUse(question));

    settings.askBeforeConnectingModem = "No";
    dialogs.asked.clear();
    dialDialogConnects = true;
    EXPECT_TRUE(connection.DialForUse(question));
    EXPECT_TRUE(dialogs.asked.empty());
    // Three openings: two after a "Yes" and one with no question at all once asking is turned off.
    EXPECT_EQ(dialDialogs, 3);
}

TEST_F(InternetConnectionTest, AProxyDoesNotHideTheProgramsOwnConnection) {
    dialOwnConnection();
    environment["https_proxy"] = "http://proxy:3128";
    // The proxy makes the state Proxy, yet the menu still offers to end the program's own
    // connection.
    ASSERT_EQ(connection.currentState(), ConnectionState::Proxy);
    EXPECT_EQ(connection.connectMenuEntry().caption, "Disconnect from Internet");
    EXPECT_TRUE(connection.connectMenuEntry().enabled);

    dialogs.answers = {answer::Yes};
    connection.OfferHangUpAtShutdown();
    EXPECT_EQ(dialogs.texts().value(0), "Do you want to shut down your Internet connection too?");
    EXPECT_TRUE(fake.active().isEmpty());
    EXPECT_FALSE(connection.hasOwnConnection());

    // Without a connection of its own, the command does nothing behind a proxy.
    int dialDialogs = 0;
    connection.setDialDialog([&] {
        ++dialDialogs;
        return false;
    });
    dialogs.asked.clear();
    EXPECT_EQ(connection.connectMenuEntry().caption, "Connect to Internet...");
    // Behind a proxy, without an own connection, the command neither asks nor opens the dialog;
    // once the proxy is cleared it opens it once.
    connection.ConnectCommand();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(dialDialogs, 0);
    environment.clear();
    connection.ConnectCommand();
    EXPECT_EQ(dialDialogs, 1);
}
