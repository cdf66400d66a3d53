// The dial before a launch on a real X screen: the program's own message dialogs and the dial
// dialog, driven by real keys (xdotool) against the scripted nmcli.
#include "DialOnScreen.h"

#include "app/ProgramRun.h"
#include "browser/connection/ProgramConnection.h"
#include "FakeNmcli.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <cstdio>

namespace cl::test {

int DialOnScreen() {
    Settings settings;
    settings.connectionType = "Modem";
    ProgramConnection program(settings);
    const bool connected =
        program.connection().DialForUse(LaunchDialQuestion(QStringLiteral("http://example.org/")));
    std::printf("%s|%s|%s|%s|%s\n", connected ? "connected" : "cancelled",
                settings.defaultPhoneBookNumber.c_str(), settings.askBeforeConnectingModem.c_str(),
                settings.alwaysAskPhoneBookEntry.c_str(), settings.howToModem.c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace cl::test

using namespace cl::test;

namespace {

class DialOnScreenTest : public ::testing::Test {
protected:
    VirtualScreen screen;
    FakeNmcli fake;

    void SetUp() override {
        ASSERT_FALSE(screen.display().isEmpty()) << "Xvfb does not start: install the xvfb package";
        fake.addConnection("Mobile", "gsm");
        fake.addConnection("Office", "802-3-ethernet");
        fake.addConnection("DSL", "pppoe");
    }

    // Real key presses on the virtual screen, to whichever window has the focus.
    void keys(const QStringList& names) {
        QProcess tool;
        tool.setProcessEnvironment(screen.environment(QProcessEnvironment::systemEnvironment()));
        tool.start("xdotool", QStringList{"key", "--delay", "100"} + names);
        ASSERT_TRUE(tool.waitForFinished(30000)) << "xdotool does not run: install the xdotool package";
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    // The dial before a launch in a process of its own on the screen; it inherits the scripted nmcli.
    ChildProcess startDial() {
        return ChildProcess(QCoreApplication::applicationFilePath(), {"--dial-on-screen"},
                            screen.environment(QProcessEnvironment::systemEnvironment()));
    }

    void waitForWindow(const QString& title) {
        ASSERT_TRUE(waitFor([&] { return screen.showsWindow(title); })) << title.toStdString();
    }
};

} // namespace

TEST_F(DialOnScreenTest, TheKeyboardAnswersTheQuestionsAndDialsTheEntryItChose) {
    ChildProcess dial = startDial();
    waitForWindow("Cardlinker"); // "Would you like to connect?"
    keys({"Return"});
    waitForWindow("Connect To Internet");
    // Into the list (its first entry), down to the second, and "Connect" as the default button.
    keys({"Tab", "Down", "Return"});
    waitForWindow("Cardlinker"); // connect without asking next time?
    EXPECT_FALSE(screen.showsWindow("Connect To Internet"));
    keys({"Return"});
    ASSERT_TRUE(dial.waitForEnd()) << dial.errorOutput();
    EXPECT_EQ(dial.output(), "connected|DSL|No|No|No\n");
    EXPECT_EQ(fake.active(), QStringList({"DSL:activated"}));
}

TEST_F(DialOnScreenTest, EscapeDuringADialThatHangsCancelsItAndLeavesNothingUp) {
    fake.setDial("Mobile", "hang");
    ChildProcess dial = startDial();
    waitForWindow("Cardlinker");
    keys({"Return"});
    waitForWindow("Connect To Internet");
    keys({"Tab", "Return"});
    ASSERT_TRUE(waitFor([&] { return fake.active() == QStringList({"Mobile:activating"}); }));
    // The dialog still takes keys while nmcli waits.
    keys({"Escape"});
    ASSERT_TRUE(dial.waitForEnd()) << dial.errorOutput();
    EXPECT_EQ(dial.output(), "cancelled|Mobile|Yes|Yes|Yes\n");
    EXPECT_TRUE(fake.active().isEmpty());
}
