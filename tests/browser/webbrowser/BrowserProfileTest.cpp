/*
 * Tests the profile helpers. ParsePortFile turns the two-line port file into a loopback WebSocket
 * address. The other helpers place the profile folder and set its permissions, read and remove the
 * port file, and find and end processes by their profile argument. The process test starts real
 * detached Python processes and polls for them with WaitUntil, so it needs /usr/bin/python3 and
 * sleep.
 */
#include "browser/webbrowser/BrowserProfile.h"

#include "browser/webbrowser/PumpedWait.h"
#include "support/TestFiles.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace cl {
namespace {

namespace fs = std::filesystem;

TEST(BrowserProfileTest, PortFileGivesTheBrowserEndpointOnLoopback) {
    struct Case {
        std::string content;
        const char* expected; // nullptr: no endpoint
    };
    // Ports 0 and 70000 and a non-numeric port are refused, as are a missing second line and a
    // second line outside /devtools/browser/. An empty id or one holding .., ?, # or @ is refused
    // too. A \r\n line end and a missing final newline are accepted.
    const Case cases[] = {
        {"41234\n/devtools/browser/0b6c1c36-6d4e-4b53-a1a3-0c3bde1f3c59\n",
         "ws://127.0.0.1:41234/devtools/browser/0b6c1c36-6d4e-4b53-a1a3-0c3bde1f3c59"},
        {"9222\r\n/devtools/browser/abc", "ws://127.0.0.1:9222/devtools/browser/abc"},
        {"", nullptr},
        {"41234\n", nullptr},
        {"0\n/devtools/browser/abc\n", nullptr},
        {"70000\n/devtools/browser/abc\n", nullptr},
        {"port\n/devtools/browser/abc\n", nullptr},
        {"9222\n/devtools/page/abc\n", nullptr},
        {"9222\n/devtools/browser/\n", nullptr},
        {"9222\n/devtools/browser/../../x?y#z\n", nullptr},
        {"9222\n/devtools/browser/a@evil.example/b\n", nullptr},
    };
    for (const Case& c : cases) {
        const auto url = ParsePortFile(c.content);
        if (c.expected)
            EXPECT_EQ(url.value_or(QUrl()).toString().toStdString(), c.expected) << c.content;
        else
            EXPECT_FALSE(url) << c.content;
    }
}

TEST(BrowserProfileTest, TheProfileFolderIsOnlyOurs) {
    test::TempDir settings;
    const fs::path profile = BrowserProfileFolder(settings.path());
    EXPECT_EQ(profile, settings.path() / "Browser profile");
    ASSERT_TRUE(PrepareBrowserProfileFolder(profile));
    struct stat info {};
    ASSERT_EQ(::stat(profile.c_str(), &info), 0);
    // Masking with 0777 drops the file-type bits, so only the permission bits are compared: read,
    // write and enter for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    test::writeFile(profile / "DevToolsActivePort", "9222\n/devtools/browser/abc\n");
    // ReadPortFile looks for DevToolsActivePort inside the given profile folder. After
    // RemovePortFile it finds nothing.
    EXPECT_TRUE(ReadPortFile(profile));
    RemovePortFile(profile);
    EXPECT_FALSE(ReadPortFile(profile));
}

TEST(BrowserProfileTest, OnlyProcessesOnExactlyOurProfileAndTheirChildrenAreEnded) {
    test::TempDir dir;
    const fs::path ours = dir / "Browser profile";
    // This folder name begins with the other one, so matching by prefix would wrongly take these
    // processes too.
    const fs::path similar = dir / "Browser profile 2";
    // A process with the profile argument on its command line and a child without it, as the
    // browser's helper processes are.
    const auto startOn = [](const fs::path& profile) {
        qint64 pid = 0;
        QProcess::startDetached(
            "/usr/bin/python3",
            {"-c", "import subprocess, time; subprocess.Popen(['sleep', '120']); time.sleep(120)",
             QString::fromStdString("--user-data-dir=" + profile.string())},
            {}, &pid);
        // pid stays 0 if startDetached fails, and the ASSERT_GT checks below catch that.
        return static_cast<pid_t>(pid);
    };
    const pid_t mine = startOn(ours);
    const pid_t other = startOn(similar);
    ASSERT_GT(mine, 0);
    ASSERT_GT(other, 0);
    // A count of 2 means the parent and its sleep child, even though only the parent carries the
    // argument. The child starts a little later, so the test polls for up to 10 s.
    ASSERT_TRUE(WaitUntil([&] { return ProcessesUsingProfile(ours).size() == 2; }, 10000));
    const std::vector<pid_t> found = ProcessesUsingProfile(ours);
    EXPECT_NE(std::find(found.begin(), found.end(), mine), found.end());
    ASSERT_TRUE(WaitUntil([&] { return ProcessesUsingProfile(similar).size() == 2; }, 10000));

    // Afterwards every pid found, the child included, must be gone, while both processes on the
    // similar profile keep running.
    EndProcessesUsingProfile(ours, 5000);
    EXPECT_TRUE(ProcessesUsingProfile(ours).empty());
    for (pid_t pid : found)
        EXPECT_FALSE(ProcessRunning(pid)) << pid;
    EXPECT_EQ(ProcessesUsingProfile(similar).size(), 2u);
    // Ends the second pair too, so no process outlives the test.
    EndProcessesUsingProfile(similar, 5000);
    EXPECT_TRUE(ProcessesUsingProfile(similar).empty());
}

} // namespace
} // namespace cl
