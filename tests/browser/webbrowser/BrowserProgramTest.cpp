/*
 * Tests how a Chromium-family browser is found and started. FindBrowserProgram searches a
 * colon-separated path, here dir/bin then dir/opt, either for its own list of program names or for
 * the choice the user names, skipping files that cannot be run. BrowserArguments builds the
 * command line from the profile folder and the headless and root flags. The fixture gives each
 * test a fresh temporary folder.
 */
#include "browser/webbrowser/BrowserProgram.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

namespace fs = std::filesystem;

class BrowserProgramTest : public ::testing::Test {
protected:
    // An executable file (or a plain one) named `name` in the folder.
    static void install(const fs::path& folder, const std::string& name, bool executable = true) {
        fs::create_directories(folder);
        test::writeFile(folder / name, "#!/bin/sh\n");
        // owner_all makes the file runnable; owner_read alone leaves it a plain file the search
        // must pass over.
        fs::permissions(folder / name, executable ? fs::perms::owner_all : fs::perms::owner_read);
    }
    QString searchPath() const {
        // bin is listed before opt, so a name present in both is taken from bin.
        return QString::fromStdString((dir / "bin").string() + ":" + (dir / "opt").string());
    }
    test::TempDir dir;
};

TEST_F(BrowserProgramTest, TheSearchOrderPicksTheFirstInstalledBrowser) {
    install(dir / "opt", "brave-browser");
    install(dir / "bin", "google-chrome");
    // chromium sits in the first folder but cannot be run, so it must not be the one found.
    install(dir / "bin", "chromium", false); // not executable: skipped
    const auto found = FindBrowserProgram({}, searchPath());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path.toStdString(), (dir / "bin" / "google-chrome").string());
    EXPECT_EQ(found->displayName, "Google Chrome");
}

TEST_F(BrowserProgramTest, TheSettingNamesAProgramOrAPath) {
    install(dir / "bin", "chromium");
    install(dir / "opt", "brave-browser");
    install(dir / "elsewhere", "my-browser");
    struct Case {
        QString choice;
        std::optional<fs::path> expected;
    };
    // A bare name is looked up on the search path after trimming spaces, and a path is taken as
    // that file. A name that is not installed, or a path to a missing file, gives no program.
    const Case cases[] = {
        {"brave-browser", dir / "opt" / "brave-browser"},
        {" chromium ", dir / "bin" / "chromium"},
        {QString::fromStdString((dir / "elsewhere" / "my-browser").string()),
         dir / "elsewhere" / "my-browser"},
        {"microsoft-edge", std::nullopt},
        {QString::fromStdString((dir / "elsewhere" / "missing").string()), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = FindBrowserProgram(c.choice, searchPath());
        // ASSERT ends the test before c.expected is read when only one of the two holds a value.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.choice.toStdString();
        if (found) {
            EXPECT_EQ(found->path.toStdString(), c.expected->string());
        }
    }
    EXPECT_EQ(FindBrowserProgram("brave-browser", searchPath())->displayName, "Brave");
    // A program without a known display name is shown by its file name.
    EXPECT_EQ(BrowserDisplayName("/x/my-browser"), "my-browser");
}

TEST_F(BrowserProgramTest, ArgumentsUseOurProfileALoopbackPortAndTheModeFlags) {
    const fs::path profile = dir / "Browser profile";
    const QStringList plain = BrowserArguments({.profileFolder = profile});
    EXPECT_TRUE(plain.contains(QString::fromStdString("--user-data-dir=" + profile.string())));
    // Port 0 lets the browser pick a free port, whose address is then read from the port file.
    EXPECT_TRUE(plain.contains("--remote-debugging-port=0"));
    EXPECT_TRUE(plain.contains("--disable-background-networking"));
    EXPECT_FALSE(plain.contains("--headless=new"));
    EXPECT_FALSE(plain.contains("--no-sandbox"));
    EXPECT_FALSE(plain.join(' ').contains("remote-allow-origins"));
    // The desktop's keyring keeps the user's site passwords.
    EXPECT_FALSE(plain.join(' ').contains("password-store"));
    // about:blank comes last, where the browser takes it as the page to open.
    EXPECT_EQ(plain.last(), "about:blank");

    // The other fields keep their defaults. Setting both flags must add the headless flag, the
    // sandbox switch and the basic password store, all three absent in the plain run.
    const QStringList special =
        BrowserArguments({.profileFolder = profile, .headless = true, .runningAsRoot = true});
    EXPECT_TRUE(special.contains("--headless=new"));
    EXPECT_TRUE(special.contains("--no-sandbox"));
    EXPECT_TRUE(special.contains("--password-store=basic"));
}

} // namespace
} // namespace cl
