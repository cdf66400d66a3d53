// When the launch commands of the hub's menus may be chosen, from what the current cardlinker holds
// and what the launching side reports.

#include "browser/menus/MenuRules.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

// One row of the table: the command asked about, the state it is judged in and the answer
// CommandAllowed must give. The name is streamed into the failure message so that a failing row
// can be found.
struct RuleCase {
    const char* name;
    MenuCommand command;
    MenuState state;
    bool allowed;
};

// Builds a state with a current cardlinker of the given kind and site address. The list, window
// and progress fields stay as a default-constructed MenuState has them.
MenuState current(const char* kind, const char* site, bool mp3) {
    MenuState state;
    state.hasCurrent = true;
    state.kind = QString::fromLatin1(kind);
    state.siteAddress = QString::fromLatin1(site);
    state.hasMp3Attachments = mp3;
    return state;
}

// Builds a state with no current cardlinker and only the two launching-side flags set.
MenuState withLists(bool multiLaunchReady, bool launchedWindowsOpen) {
    MenuState state;
    state.multiLaunchReady = multiLaunchReady;
    state.launchedWindowsOpen = launchedWindowsOpen;
    return state;
}

TEST(MenuRulesTest, LaunchCommandsFollowTheCardlinkerAndTheLaunchingState) {
    // Both flags would allow MultiLaunch here, so the "busy" row shows that a shown progress alone
    // makes it refused.
    MenuState busy = withLists(true, true);
    busy.progressShown = true;
    // The rows expect Launch for kind "0" only with a site address, and for kind "2" only with MP3
    // attachments, whatever its address. Each list flag is tested with the other one set the
    // opposite way.
    const RuleCase cases[] = {
        {"site", MenuCommand::Launch, current("0", "http://a.example/", false), true},
        {"no site", MenuCommand::Launch, current("0", "", false), false},
        {"album without a site", MenuCommand::Launch, current("2", "", true), true},
        {"album without music", MenuCommand::Launch, current("2", "", false), false},
        {"music on a web cardlinker", MenuCommand::Launch, current("0", "", true), false},
        {"a Multi Launch list", MenuCommand::MultiLaunch, withLists(true, false), true},
        {"no Multi Launch list", MenuCommand::MultiLaunch, withLists(false, true), false},
        {"own windows open", MenuCommand::CloseAllBrowserWindows, withLists(false, true), true},
        {"no own windows", MenuCommand::CloseAllBrowserWindows, withLists(true, false), false},
        {"busy", MenuCommand::MultiLaunch, busy, false},
    };
    // EXPECT_EQ does not leave the loop, so every row is checked even after one fails.
    for (const RuleCase& c : cases)
        EXPECT_EQ(CommandAllowed(c.command, c.state), c.allowed) << c.name;
}

} // namespace
} // namespace cl
