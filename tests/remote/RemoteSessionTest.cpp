/*
 * Covers where the remote window first appears and how RemoteSession carries its open state,
 * position and on-top flag across program starts through real settings files. RemotePosition is
 * tested as a plain function of a saved place, the hub's frame and the screen. The fixture's
 * start() stands for a program start: it loads a SettingsStore from the temporary folders, builds
 * a session over its settings, and fixes the hub frame and the screen. Calling start() again after
 * a save reads back only what reached the files.
 */
#include "RemoteFixture.h"

#include "core/DataFolders.h"
#include "core/FileSecretStore.h"
#include "core/SettingsStore.h"
#include "remote/window/RemotePlacement.h"
#include "remote/window/RemoteSession.h"

#include <QMenu>

namespace cl::test {
namespace {

TEST(RemotePlacementTest, FirstBesideTheHubThenWhereItWasAndAlwaysGrabbable) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect hub(100, 50, 604, 320);
    // Beside the hub: x = 100 + 604 = 704, with the top level with the hub's at 50.
    EXPECT_EQ(RemotePosition(0, 0, hub, screen), QPoint(704, 50));
    const QRect hubAtRightEdge(700, 50, 604, 320); // its right edge is beyond the screen
    // The hub's right edge, 700 + 604 = 1304, is past the 1280-wide screen; the expected x is that
    // edge minus 100, 1204.
    EXPECT_EQ(RemotePosition(0, 0, hubAtRightEdge, screen).x(), 700 + 604 - 100);
    // The saved values are passed top first: 300, 900 gives x 900, y 300.
    EXPECT_EQ(RemotePosition(300, 900, hub, screen), QPoint(900, 300));
    const QPoint lost = RemotePosition(5000, 9000, hub, screen); // saved on a larger screen
    // For a place saved off this screen only containment is required.
    EXPECT_TRUE(screen.contains(lost));
}

// Real settings files: the remote's place and on-top state are saved and read back by a new start.
class RemoteSessionTest : public ::testing::Test {
protected:
    TempDir home;
    DataFolders folders;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<RemoteSession> session;
    bool browserShows = true;
    int browserShown = 0;

    void SetUp() override {
        folders.programFolder = home.path();
        folders.SettingsFolder = home / "Settings/";
        folders.skinsFolder = home / "Skins/";
        std::filesystem::create_directories(folders.SettingsFolder);
        std::filesystem::create_directories(folders.skinsFolder);
        QImage skin(161, 339, QImage::Format_RGB32);
        skin.fill(Qt::darkGreen);
        ASSERT_TRUE(
            skin.save(QString::fromStdString((folders.skinsFolder / "Metal non-slip-remote.jpg").string())));
        start();
    }
    void TearDown() override { session.reset(); }

    // A start of the program: settings loaded from the folder, a new remote session over them.
    void start() {
        // The old session goes first, before the store it was built over is replaced.
        session.reset();
        store = std::make_unique<SettingsStore>(std::make_shared<FileSecretStore>(home / "secret-key"));
        store->LoadSettings(folders, QSize(1280, 1024));
        session =
            std::make_unique<RemoteSession>(store->settings(), folders.SettingsFolder, folders.skinsFolder);
        // The same hub frame and screen as the placement test, so the first open lands at 704, 50.
        session->browserFrame = [] { return QRect(100, 50, 604, 320); };
        session->screen = [] { return QRect(0, 0, 1280, 1024); };
        // Saves through the current store, so what a session saves reaches the files that the next
        // start() reads.
        session->saveSettings = [this] { store->SaveAllSettings(); };
        session->control().hooks.browserVisible = [this] { return browserShows; };
        session->control().hooks.showBrowser = [this] { ++browserShown; };
    }
    // Returns the entry with that exact caption, or null when fillMenu added none.
    QAction* menuEntry(QMenu& menu, const QString& text) {
        session->window()->fillMenu(menu);
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        return nullptr;
    }
};

TEST_F(RemoteSessionTest, PlaceAndOnTopSurviveARestart) {
    session->Open();
    ASSERT_TRUE(session->isOpen());
    EXPECT_EQ(session->window()->pos(), QPoint(704, 50));
    EXPECT_FALSE(session->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    session->window()->move(333, 222);
    {
        QMenu menu;
        QAction* onTop = menuEntry(menu, QStringLiteral("Always On Top"));
        ASSERT_NE(onTop, nullptr);
        EXPECT_FALSE(onTop->isChecked());
        onTop->trigger();
    }
    EXPECT_TRUE(session->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Records the moved place in the settings before they are saved.
    session->KeepPosition();
    ASSERT_TRUE(store->SaveAllSettings()); // the shutdown

    start();
    // The remote was open at shutdown, so it is recorded as active.
    EXPECT_EQ(store->settings().remoteFormActive, "Yes");
    session->Open();
    EXPECT_EQ(session->window()->pos(), QPoint(333, 222));
    EXPECT_TRUE(session->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QMenu menu;
    EXPECT_TRUE(menuEntry(menu, QStringLiteral("Always On Top"))->isChecked());
}

TEST_F(RemoteSessionTest, TheCloseButtonKeepsTheRemoteClosedAtTheNextStart) {
    session->Open();
    session->window()->move(400, 300);
    // start() reloads from the files, so the values below show that the close saved the closed
    // state and its place at 400, 300.
    QTest::mouseClick(session->window()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(session->isOpen());
    start();
    EXPECT_EQ(store->settings().remoteFormActive, "No");
    EXPECT_EQ(store->settings().remoteLeft, 400);
    EXPECT_EQ(store->settings().remoteTop, 300);
}

TEST_F(RemoteSessionTest, ClosingWhileNothingElseShowsBringsTheHubBack) {
    session->Open();
    browserShows = true;
    session->Toggle();
    // Closing while the hub shows does not call showBrowser.
    EXPECT_EQ(browserShown, 0);
    EXPECT_EQ(store->settings().remoteFormActive, "No");
    session->Open();
    browserShows = false; // hidden, and no preview window
    session->Toggle();
    // With the hub hidden, closing the remote shows the hub once.
    EXPECT_EQ(browserShown, 1);
}

TEST_F(RemoteSessionTest, MinimisingHidesTheRemoteAndRestoringShowsItAgain) {
    session->Open();
    // Hidden but still open, so restoring shows it without reopening.
    session->SetShown(false);
    EXPECT_FALSE(session->window()->isVisible());
    EXPECT_TRUE(session->isOpen());
    session->SetShown(true);
    EXPECT_TRUE(session->window()->isVisible());
}

TEST_F(RemoteSessionTest, ANewSkinReopensTheRemoteInItsPlaceWithTheNewPicture) {
    QImage ocean(161, 339, QImage::Format_RGB32);
    ocean.fill(Qt::blue);
    ASSERT_TRUE(ocean.save(QString::fromStdString((folders.skinsFolder / "Ocean-remote.jpg").string())));
    session->Open();
    session->window()->move(250, 150);
    const QImage before = session->window()->grab().toImage();
    // For skin Ocean.jpg the remote's picture is expected from Ocean-remote.jpg, the file written
    // above.
    store->settings().skinToUse = "Ocean.jpg";
    session->ReloadSkin();
    ASSERT_TRUE(session->isOpen());
    EXPECT_EQ(session->window()->pos(), QPoint(250, 150));
    const QImage after = session->window()->grab().toImage();
    EXPECT_NE(before, after);
    // JPEG is lossy, so the colour is checked against thresholds, not an exact value.
    const QColor corner = after.pixelColor(80, 330); // the body below the buttons shows the skin
    EXPECT_GT(corner.blue(), 200);
    EXPECT_LT(corner.red(), 60);
}

} // namespace
} // namespace cl::test
