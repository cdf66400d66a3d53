/*
 * Tests where the MP3 window and its VU meter windows are placed, and how the window behaves while
 * it plays. The pure placement functions are checked with fixed rectangles. The fixture then
 * stands in a plain widget for the browser window, registers it in the application state, and
 * drives a real player and window through mouse clicks and show, hide and close. It also checks
 * that FillPlayMp3Menu builds the Play MP3 menu from an album and starts tracks from it.
 */
#include "PlayerFixture.h"

#include "core/state/AppState.h"
#include "media/mp3/Mp3Menu.h"
#include "media/mp3/Mp3Placement.h"

#include <QMenu>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

TEST(Mp3Placement, UnderTheMainWindowWithTheVuWindowsBesideIt) {
    const QRect screen(0, 0, 1280, 1024);
    // Centred under the main window.
    EXPECT_EQ(Mp3WindowPosition({300, 100, 602, 320}, {560, 80}, screen, 1000), QPoint(321, 420));
    // Kept on the screen at the right, and above the task bar at the bottom.
    EXPECT_EQ(Mp3WindowPosition({700, 100, 602, 320}, {560, 80}, screen, 1000), QPoint(710, 420));
    // A main window near the bottom of the screen pushes the MP3 window up from where it would
    // otherwise go, below the main window's bottom edge at 1220.
    EXPECT_EQ(Mp3WindowPosition({300, 900, 602, 320}, {560, 80}, screen, 1000).y(), 910);
    // The left VU window takes the main window's top and height and sits just outside its left
    // edge: x = 300 - 14 = 286.
    EXPECT_EQ(VuWindowGeometry({300, 100, 602, 320}, 14, 320, true), QRect(286, 100, 14, 320));
    // The right VU window starts at the main window's right edge: x = 300 + 602 = 902.
    EXPECT_EQ(VuWindowGeometry({300, 100, 602, 320}, 14, 320, false), QRect(902, 100, 14, 320));
}

class Mp3WindowTest : public PlayerFixture {
protected:
    // Plays the part of the browser window, which the MP3 window docks under.
    QWidget browser;

    void SetUp() override {
        PlayerFixture::SetUp();
        browser.setGeometry(200, 100, 602, 292);
        browser.show();
        // The player and window find the browser through the application state, so it has to be
        // registered before makePlayer runs.
        appState().browserWindow = &browser;
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        // Runs after the fixture has destroyed the window and player, so the global state stops
        // pointing at this fixture's browser before the widget itself is destroyed.
        appState().reset();
    }
};

TEST_F(Mp3WindowTest, DocksUnderTheBrowserWithItsMetersAndEqualiser) {
    // A quarter of normal speed makes the one-second track take four seconds, leaving the window
    // time to be checked while it plays.
    speed = 0.25;
    settings.useleftVU = "Yes";
    makePlayer();
    QStringList hints;
    window->showHint = [&](const QString& text) { hints << text; };
    // Row 2 is the third MP3 of the album.
    player->PlayMenuTrack(makeAlbum(), 2);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && window->isVisible(); }));

    const QRect main = browser.frameGeometry();
    // The window's frame starts exactly where the browser's frame ends.
    EXPECT_EQ(window->frameGeometry().top(), main.top() + main.height());
    VuMeterWindow* left = window->vuWindow(true);
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->isVisible());
    // Only the left meter was enabled in the settings, so only the left VU window exists.
    EXPECT_EQ(left->geometry(), VuWindowGeometry(main, VuMeterWindow::kWidth, main.height(), true));
    EXPECT_FALSE(window->vuWindow(false));
    // Waits until the track's sound has reached the meter of the VU window.
    ASSERT_TRUE(waitFor([&] { return left->meter()->level() > 0; })); // it copies the window's meter

    // Clicking a meter switches its VU window.
    EXPECT_EQ(window->rightMeter()->toolTip(), QStringLiteral("Click to activate"));
    // The click updates both the setting and the tool tip, and it creates the right VU window.
    QTest::mouseClick(window->rightMeter(), Qt::LeftButton);
    EXPECT_EQ(settings.userightVU, "Yes");
    EXPECT_EQ(window->rightMeter()->toolTip(), QStringLiteral("Click to deactivate"));
    ASSERT_TRUE(window->vuWindow(false));
    QTest::mouseClick(window->leftMeter(), Qt::LeftButton);
    EXPECT_EQ(settings.useleftVU, "No");
    // Turning a meter off removes its VU window, which is waited for instead of checked at once.
    EXPECT_TRUE(waitFor([&] { return !window->vuWindow(true); }));

    // "EQ" opens the equaliser beside the browser window's picture, and closes it again.
    QTest::mouseClick(window->eqButton(), Qt::LeftButton);
    EqualiserWindow* eq = window->equaliserWindow();
    ASSERT_TRUE(eq->isVisible());
    // The equaliser is placed at an offset from the browser window's top left corner, (60, 280).
    EXPECT_EQ(eq->pos(), QPoint(main.left() + 60, main.top() + 280));
    QTest::mouseClick(window->eqButton(), Qt::LeftButton);
    EXPECT_FALSE(eq->isVisible());
    // The left position is written back to the settings once the equaliser is closed.
    EXPECT_EQ(settings.EQLeft, main.left() + 60);

    // The hints reach the browser window's hint display.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window->idButton(), &enter);
    // Entering a button sends its hint through the window's showHint callback, which the test
    // records.
    EXPECT_EQ(hints.value(hints.size() - 1), QStringLiteral("Click to view MP3 id information"));

    // Hidden with the hub (drop info, hide browser), the VU window goes too, and comes back with it.
    window->hide();
    // Hiding the window removes the VU window, and showing it again brings the VU window back.
    EXPECT_TRUE(waitFor([&] { return !window->vuWindow(false); }));
    window->show();
    ASSERT_TRUE(window->vuWindow(false));
    EXPECT_TRUE(window->vuWindow(false)->isVisible());

    // Closing the window closes the VU windows and gives the ticker back; the music plays on.
    window->close();
    EXPECT_TRUE(waitFor([&] { return !window->vuWindow(false); }));
    // Closing the window restores the ticker text it had replaced while playing, while the player
    // itself keeps going.
    EXPECT_EQ(ticker, kDefaultTicker);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(Mp3WindowTest, ThePlayMp3MenuStartsTheAlbumAndTracks) {
    makePlayer();
    const fs::path album = makeAlbum();
    QMenu menu;
    // Filling the menu from the player and album builds items in the same layout as
    // PlayMp3MenuItems, with the picture attachment left out.
    FillPlayMp3Menu(menu, *player, album);
    QStringList captions;
    for (QAction* a : menu.actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{"Play Whole Album", "-", "01 Harbour Lights.mp3", "02 Night Train.mp3",
                                     "03 Platform Nine.mp3", "-", "Loop"}));
    // Action 3 is the second track, since Play Whole Album and a separator come first.
    menu.actions().at(3)->trigger();
    ASSERT_TRUE(waitFor([&] { return player->hasCurrentMp3(); }));
    EXPECT_EQ(player->playingMp3(), QStringLiteral("02 Night Train.mp3"));

    // Filling the menu again replaces its actions, and the track now playing comes back checked.
    FillPlayMp3Menu(menu, *player, album);
    EXPECT_TRUE(menu.actions().at(3)->isChecked());
    // Action 6 is Loop, and triggering it switches the player's loop on.
    menu.actions().at(6)->trigger();
    EXPECT_TRUE(player->loop());
    // Waits until the first started track has also produced its idle marker.
    ASSERT_TRUE(waitForTracks(1));
    player->StopButton();

    // A player set up without MP3 capability gives an empty menu.
    Mp3Player withoutModule(Mp3PlayerSetup{settings, temp, false, dialogs});
    FillPlayMp3Menu(menu, withoutModule, album);
    EXPECT_TRUE(menu.actions().isEmpty());
}
