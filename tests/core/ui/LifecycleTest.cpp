/*
 * Drives the Lifecycle object from a LifecycleFixture through startup, the first-show checks,
 * close requests, shutdown and session saving. Each test checks what Lifecycle leaves in the
 * appState() flags, in the settings read back from disk, in the windows file and in the installer
 * registry value. Signals are caught with lambdas connected to the lifecycle. Timed behaviour is
 * awaited by pumping the event loop in runUntil rather than by sleeping. Every test starts from
 * SetUp, which prepares the browser window without a password store, so later calls can assume
 * that step has passed.
 */
#include "core/LifecycleFixture.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "document/InstallationKeys.h"
#include "document/PasswordStore.h"

#include <fstream>

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

class LifecycleTest : public LifecycleFixture {
protected:
    // An empty result from prepareBrowserWindow means no problem was found; asserting it here
    // stops every test early if the temporary folder cannot be prepared.
    void SetUp() override {
        LifecycleFixture::SetUp();
        ASSERT_TRUE(lifecycle->prepareBrowserWindow(nullptr, fixture.root / "tmp").isEmpty());
    }

    // Runs the event loop until the condition holds (or a generous limit passes).
    static bool runUntil(const std::function<bool()>& condition) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 10000) ProcessMessagesFor(0, 20);
        // The condition is checked once more after the loop, so one that turns true during the
        // last 20 ms slice still counts even though the 10000 ms limit has passed.
        return condition();
    }
};

} // namespace

TEST_F(LifecycleTest, StartupCompletesOnTheFourthHeartbeat) {
    std::vector<int> ticks;
    int completed = 0;
    // Ticks are recorded in order so the run can be compared with the expected count of 1 to 5
    // followed by a restart at 1.
    QObject::connect(lifecycle.get(), &Lifecycle::heartbeatTicked, [&](int n) {
        ticks.push_back(n);
        if (n == 4) {
            EXPECT_EQ(completed, 0); // completion follows the fourth tick's display work
        }
    });
    QObject::connect(lifecycle.get(), &Lifecycle::startupCompleted, [&] { ++completed; });
    bool startTimer = false;
    QObject::connect(lifecycle.get(), &Lifecycle::startTimerFired, [&] { startTimer = true; });

    // browserActivated arms the start timers at once, before any event is processed, which the
    // next line checks.
    lifecycle->browserActivated();
    EXPECT_TRUE(appState().flags.startTimersArmed);
    // Seven ticks cover the first round of five and two ticks of the next, which shows the count
    // restarts after 5; waiting for startTimerFired as well ensures that signal is seen.
    ASSERT_TRUE(runUntil([&] { return ticks.size() >= 7 && startTimer; }));
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 7), (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    // Exactly one completion across both rounds: the restart at 1 does not complete startup a
    // second time.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(appState().flags.startupComplete);
}

TEST_F(LifecycleTest, AFirstRunAsksForThePreferencesAfterCompletion) {
    ASSERT_TRUE(store.preferencesMissing());
    bool due = false;
    QObject::connect(lifecycle.get(), &Lifecycle::preferencesDue, [&] { due = true; });
    // armTimers is called directly here, without browserActivated, so no first-show check stands
    // in the way.
    lifecycle->armTimers();
    ASSERT_TRUE(runUntil([&] { return appState().flags.startupComplete; }));
    // When startupComplete is first seen, preferencesDue has not yet fired; it must arrive on a
    // later turn of the loop.
    EXPECT_FALSE(due);
    EXPECT_TRUE(runUntil([&] { return due; }));
}

TEST_F(LifecycleTest, StartChecksNameTheirProblem) {
    // A colour depth of 16 passes and 15 fails, so 16 is the lowest accepted depth.
    EXPECT_EQ(lifecycle->firstShowProblem(16), "");
    EXPECT_EQ(lifecycle->firstShowProblem(15).toStdString(), kColourDepthMessage);
    // With the collections folder marked absent, even an accepted depth of 24 reports the
    // missing-folders message, so the folder check does not depend on the depth.
    appState().flags.collectionsFolderPresent = false;
    EXPECT_EQ(lifecycle->firstShowProblem(24).toStdString(), std::string(kMissingFoldersMessage));
    lifecycle->browserActivated();
    EXPECT_FALSE(appState().flags.startTimersArmed); // nothing starts without the data folders
}

TEST_F(LifecycleTest, CloseIsRefusedWhileAPreviewIsMade) {
    appState().flags.previewGenerationBusy = true;
    // A busy preview refuses the close but still sets abortRequest, so the close can succeed once
    // the generation has stopped and cleared its busy flag.
    EXPECT_FALSE(lifecycle->closeRequested());
    EXPECT_TRUE(appState().flags.abortRequest); // the generation stops at its next step
    appState().flags.previewGenerationBusy = false;
    EXPECT_TRUE(lifecycle->closeRequested());
}

TEST_F(LifecycleTest, ShutdownKeepsTheVisibleWindowsPlace) {
    struct Case {
        bool browser;
        bool editor;
        std::string hiddenBefore;
        std::string hiddenAfter;
        QPoint saved;
    };
    const Case cases[] = {
        {true, false, "Yes", "No", {10, 20}},
        {false, true, "No", "No", {30, 40}},   // the editor shows: unchanged, editor's place
        {false, true, "Yes", "Yes", {30, 40}},
        {false, false, "No", "Yes", {30, 40}}, // neither shows: a hidden start next time
    };
    for (const auto& c : cases) {
        // shutdown sets shuttingDown, so each case clears it first; otherwise the next case would
        // start as if already shutting down.
        appState().flags.shuttingDown = false;
        store.settings().StartBrowserHidden = c.hiddenBefore;
        ShutdownInput input;
        input.browserVisible = c.browser;
        input.editorVisible = c.editor;
        // The two positions differ so the saved point shows whose place was kept: (10, 20) for the
        // browser, (30, 40) for the editor.
        input.browserPosition = {10, 20};
        input.editorPosition = {30, 40};
        // autoSurfOn follows editor visibility, so lastShutWithAutoSurfOn reads back as Yes in
        // exactly the two editor cases.
        input.autoSurfOn = c.editor;
        lifecycle->shutdown(input);
        EXPECT_TRUE(appState().flags.shuttingDown);
        // A new store over the same secret key file reads the settings back from disk, showing
        // that shutdown saved them rather than only changing the copy held in store.
        SettingsStore reread(MakeSecretStore(SecretStoreChoice::EncipheredFile, fixture.root / "secret-key"));
        reread.LoadSettings(folders, {1024, 768});
        EXPECT_EQ(reread.settings().StartBrowserHidden, c.hiddenAfter);
        EXPECT_EQ(QPoint(reread.settings().Xcoordinate, reread.settings().Ycoordinate), c.saved);
        EXPECT_EQ(reread.settings().lastShutWithAutoSurfOn, c.editor ? "Yes" : "No");
    }
    // Checked once after all four shutdowns: the installer status value reads Off after a
    // shutdown.
    EXPECT_EQ(lifecycle->registry().readString(kInstallerRegistryKey, kStatusValue), "Off");
}

TEST_F(LifecycleTest, ShutdownListsOpenPreviewsAndDropsStaleGeometry) {
    const auto sport = folders.CollectionsRoot / "Sport";
    const auto gone = folders.CollectionsRoot / "Gone";
    std::filesystem::create_directories(sport);
    std::filesystem::create_directories(gone);
    WindowsIni windows(folders.SettingsFolder, folders.DataRoot);
    // Geometry is stored for a folder that is then deleted, so the shutdown has an entry for a
    // vanished folder to drop.
    windows.WritePreviewGeometry(gone, {1, 2, 3, 4});
    std::filesystem::remove(gone);

    bool closed = false;
    ShutdownInput input;
    input.browserVisible = true;
    // The zero in this geometry is stored and read back unchanged, as the last expectation shows.
    input.openPreviews = {{sport, PreviewGeometry{5, 6, 300, 0}}};
    input.closePreviews = [&] { closed = true; };
    lifecycle->shutdown(input);
    // closePreviews is run as part of shutdown, so the caller's preview windows are closed through
    // it.
    EXPECT_TRUE(closed);
    const auto restored = windows.RestorePreviewList();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_TRUE(std::filesystem::equivalent(restored.front(), sport));
    // The removed folder reads back as a default-constructed geometry, which means its entry was
    // dropped.
    EXPECT_EQ(windows.ReadPreviewGeometry(gone), PreviewGeometry{});
    EXPECT_EQ(windows.ReadPreviewGeometry(sport), (PreviewGeometry{5, 6, 300, 0}));
}

TEST_F(LifecycleTest, AHiddenStartThatWouldShowNothingShowsTheBrowser) {
    struct Case {
        bool previewOpen, browserVisible, remoteOpen, mustShow;
    };
    // Only the first case, with no preview, no visible browser and no remote window, must show the
    // browser; any one of the three being open keeps the hidden start.
    const Case cases[] = {
        {false, false, false, true}, {true, false, false, false},
        {false, true, false, false}, {false, false, true, false},
    };
    for (const auto& c : cases) {
        // Reset to Yes before every case, because a case that must show the browser switches the
        // setting to No.
        store.settings().StartBrowserHidden = kYes;
        EXPECT_EQ(lifecycle->mustShowBrowserAfterReopening(c.previewOpen, c.browserVisible, c.remoteOpen), c.mustShow);
        EXPECT_EQ(store.settings().StartBrowserHidden, c.mustShow ? kNo : kYes);
    }
}

TEST_F(LifecycleTest, ASaveOfTheSessionWritesWhatAShutdownWouldAndGoesOn) {
    const auto sport = folders.CollectionsRoot / "Sport";
    std::filesystem::create_directories(sport);
    ShutdownInput input;
    input.browserVisible = true;
    input.browserPosition = {70, 80};
    // A preview with no stored geometry (nullopt) is still written to the preview list.
    input.openPreviews = {{sport, std::nullopt}};
    lifecycle->saveSession(input);
    // Unlike shutdown, a session save leaves shuttingDown false and the installer status On.
    EXPECT_FALSE(appState().flags.shuttingDown);
    EXPECT_EQ(WindowsIni(folders.SettingsFolder, folders.DataRoot).RestorePreviewList().size(), 1u);
    SettingsStore reread(MakeSecretStore(SecretStoreChoice::EncipheredFile, fixture.root / "secret-key"));
    reread.LoadSettings(folders, {1024, 768});
    EXPECT_EQ(QPoint(reread.settings().Xcoordinate, reread.settings().Ycoordinate), QPoint(70, 80));
    EXPECT_EQ(lifecycle->registry().readString(kInstallerRegistryKey, kStatusValue), "On");
}

TEST_F(LifecycleTest, ARunThatOnlyLooksLeavesTheSettingsFilesAsFound) {
    const auto sport = folders.CollectionsRoot / "Sport";
    std::filesystem::create_directories(sport);
    // The preview list and settings are written first and captured byte for byte, so any rewrite
    // by the shutdown would show up as a difference.
    WindowsIni(folders.SettingsFolder, folders.DataRoot).SavePreviewList({{sport, std::nullopt}});
    store.settings().StartBrowserHidden = kYes;
    store.SaveAllSettings();
    const auto windowsFile = folders.SettingsFolder / "Windows.ini";
    const std::string windows = readFile(windowsFile);
    const std::string preferences = readFile(store.preferencesFile());

    bool closed = false;
    ShutdownInput input;
    input.browserVisible = true;
    input.closePreviews = [&] { closed = true; };
    // With writeSettings false, the shutdown still closes the previews and sets the status Off,
    // but rewrites neither file.
    input.writeSettings = false;
    lifecycle->shutdown(input);
    EXPECT_TRUE(closed);
    EXPECT_EQ(readFile(windowsFile), windows);
    EXPECT_EQ(readFile(store.preferencesFile()), preferences);
    EXPECT_EQ(lifecycle->registry().readString(kInstallerRegistryKey, kStatusValue), "Off");
}

TEST_F(LifecycleTest, AnUnreadableMasterPasswordFileIsNamedAndTheStartGoesOn) {
    const auto keys = InstallationKeys::load(CARDLINKER_TEST_KEYS);
    ASSERT_TRUE(keys);
    PasswordStore passwords(*keys, folders.passwordsFolder, {folders.CollectionsRoot});
    std::filesystem::create_directories(folders.passwordsFolder);
    const auto masterFile = folders.passwordsFolder / "key.kry";

    // No master file exists yet, so preparing the window finds nothing to report.
    EXPECT_TRUE(lifecycle->prepareBrowserWindow(&passwords, fixture.root / "tmp").isEmpty());
    EXPECT_TRUE(lifecycle->masterPasswordProblem().isEmpty()); // no file yet: nothing to say

    { std::ofstream(masterFile) << "not a master password file"; }
    // A plain text file in place of the master password file does not stop the preparation: the
    // result stays empty while masterPasswordProblem names the file by its full path.
    EXPECT_TRUE(lifecycle->prepareBrowserWindow(&passwords, fixture.root / "tmp").isEmpty());
    EXPECT_EQ(lifecycle->masterPasswordProblem().toStdString(), "Error reading from " + masterFile.string());
    // The unreadable file is not taken as a master password.
    EXPECT_FALSE(passwords.masterExists());
}
