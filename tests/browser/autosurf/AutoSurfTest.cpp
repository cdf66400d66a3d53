/*
 * Tests Auto Surf end to end: each test saves cardlinker files into collection folders, makes
 * channel 1 from those folders, selects the channel and then drives the surf by firing its named
 * timers by hand. The results are read back from the fixture's recordings: the names the hub
 * showed, the surfed addresses and windows, the sounds, the dialog texts, and the page in the
 * headless browser's surf window. A step is usually nextStep, which lets the "period" timer pass
 * and then ticks the "step" timer. A bare tick checks that nothing moves before the period is
 * over. Modal dialogs are handled from single-shot timers queued before the blocking call, so that
 * the checks run inside the dialog's own event loop.
 */
#include "SurfFixture.h"

#include "browser/webbrowser/BrowserProfile.h"
#include "core/dialogs/InfoDialog.h"
#include "core/startup/ProcessMessages.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace cl {
namespace {

using test::SurfFixture;

// Empty on purpose: TEST_F needs a named class, and all setup, recordings and helpers come from
// SurfFixture.
class AutoSurfTest : public SurfFixture {};

TEST_F(AutoSurfTest, TheSitesOfTheChannelShowInTurnInOneSurfWindow) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    save("Travel", "Charlie", page("Charlie"));
    // The empty folder comes first in the channel, yet the surf starts at Alpha below: a
    // collection without cardlinkers is passed over and does not stop the channel.
    std::filesystem::create_directories(collectionsRoot / "Empty");
    makeSurf({"Empty", "Sport", "Travel"});
    settings.waitUntilBrowserDone = "Yes";

    // Channel 1 is the only channel makeSurf fills. Selecting it starts the surf and puts the
    // first cardlinker in the hub at once, while the browser is still untouched.
    surf->SelectAutoSurfChannel(1);
    ASSERT_TRUE(surf->running());
    EXPECT_EQ(shown, QStringList{"Alpha"}); // shown in the hub before any site opens
    EXPECT_TRUE(surfed.isEmpty());

    tick(); // the start counts as a hand step: the first site opens at once
    ASSERT_TRUE(showing(page("Alpha")));
    const QString window = surf->surfWindow();
    tick(); // the time per cardlinker has not passed
    EXPECT_EQ(surfed, QStringList{page("Alpha")});

    // After Charlie the channel wraps: Sport's two sites, then Travel's one, then Sport's first
    // again. That makes four steps in all.
    for (const QString& name :
         {QStringLiteral("Bravo"), QStringLiteral("Charlie"), QStringLiteral("Alpha")}) {
        nextStep();
        ASSERT_TRUE(showing(page(name))) << name.toStdString();
    }
    EXPECT_EQ(shown, (QStringList{"Alpha", "Bravo", "Charlie", "Alpha"}));
    // All four steps used the one window that the first step launched, so the window is reused
    // rather than opened again per site.
    EXPECT_EQ(surfWindows, QStringList(4, window));
    EXPECT_EQ(control.launchedWindows(), QStringList{window});
    // Each site step played one sound, because silent mode is left unset here.
    EXPECT_EQ(sounds, QStringList(4, QStringLiteral("sound1")));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_GT(timer("busy").starts, 0); // each step asked whether the page had finished
    EXPECT_FALSE(timer("busy").isActive());

    // Stopping clears both the running state and the step timer, so no later tick can open a site.
    surf->StopAutoSurf();
    EXPECT_FALSE(surf->running());
    EXPECT_FALSE(surf->stepTimerActive());
}

TEST_F(AutoSurfTest, AStepWaitsForTheBrowserToFinishThePageWhenAskedTo) {
    // Pages under /slow/ keep loading until releaseSlowPages is called, so Alpha never finishes
    // within the test.
    save("Sport", "Alpha", server.url("/slow/Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    settings.waitUntilBrowserDone = "Yes";
    settings.silentMode = "Yes";
    surf->SelectAutoSurfChannel(1);
    tick();
    // Waits until the browser reports the surf window as loading. The steps below then meet a page
    // that is still loading, not one that has not started.
    ASSERT_TRUE(test::waitForWindow(*under.browser, surf->surfWindow(),
                                    [](const BrowserWindowInfo& w) { return w.loading; }));

    // Two full steps with the period passed still surf nothing new. While the page loads, the step
    // is held and the busy timer keeps running.
    nextStep();
    nextStep();
    EXPECT_EQ(surfed, QStringList{server.url("/slow/Alpha")}); // still loading: no step
    EXPECT_TRUE(timer("busy").isActive());
    EXPECT_TRUE(sounds.isEmpty()); // silent mode
    // Pages that finish let the next step go on: see the first test, which waits for every page.
    server.releaseSlowPages();
}

// The settings are left as constructed, and the step is still held while Alpha loads, as surfed
// holds one address after nextStep.
TEST_F(AutoSurfTest, APageThatNeverFinishesIsLeftAfterTheBusyLimit) {
    save("Sport", "Alpha", server.url("/slow/Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    nextStep();
    EXPECT_EQ(surfed.size(), 1);
    // Firing the busy timer stands for the busy limit running out, and the next tick leaves the
    // unfinished page.
    timer("busy").fire();
    tick();
    ASSERT_TRUE(showing(page("Bravo")));
    server.releaseSlowPages();
}

TEST_F(AutoSurfTest, WithoutWaitingForTheBrowserALoadingPageIsLeftWhenItsTimeIsUp) {
    save("Sport", "Alpha", server.url("/slow/Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    // With "No", the step moves on when the period is over, whatever the page is doing. The busy
    // timer is never started, so its start count stays 0.
    settings.waitUntilBrowserDone = "No";
    surf->SelectAutoSurfChannel(1);
    tick();
    nextStep();
    ASSERT_TRUE(showing(page("Bravo")));
    EXPECT_EQ(timer("busy").starts, 0);
    server.releaseSlowPages();
}

TEST_F(AutoSurfTest, AChannelWithoutCollectionsSaysSoAndOpensThePreferencesOnIt) {
    // An empty list gives channel 1 no collections at all, which is a different case from
    // collections that are empty.
    makeSurf({});
    std::vector<bool> running;
    // Records every runningChanged signal, to show that the surf switched on and then off again
    // during the one selection.
    QObject::connect(surf.get(), &AutoSurf::runningChanged, [&](bool on) { running.push_back(on); });
    surf->SelectAutoSurfChannel(1);
    EXPECT_FALSE(surf->running());
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    EXPECT_TRUE(dialogs.texts.isEmpty()); // said from the message timer, after the selection returned
    // Only this fire shows the message. The message for an undefined channel also opens the
    // channel preferences on channel 1.
    timer("message").fire();
    EXPECT_EQ(dialogs.texts, QStringList{QString::fromLatin1(kChannelNotDefined)});
    EXPECT_EQ(preferencesChannel, 1);
    EXPECT_TRUE(surfed.isEmpty());

    // These numbers are refused outright: the surf stays stopped and the selected channel stays 1.
    for (const int notAChannel : {-1, 10, 12}) {
        surf->SelectAutoSurfChannel(notAChannel);
        EXPECT_FALSE(surf->running());
        EXPECT_EQ(surf->channel(), 1);
    }
}

TEST_F(AutoSurfTest, AChannelOfEmptyCollectionsSwitchesOffWithItsMessage) {
    std::filesystem::create_directories(collectionsRoot / "Empty");
    // "Missing" is never created. Empty and absent folders together give the "without cardlinkers"
    // message, which, unlike an undefined channel, opens no preferences.
    makeSurf({"Empty", "Missing"});
    surf->SelectAutoSurfChannel(1);
    EXPECT_FALSE(surf->running());
    timer("message").fire();
    EXPECT_EQ(dialogs.texts, QStringList{QString::fromLatin1(kChannelWithoutCardlinkers)});
    EXPECT_FALSE(preferencesChannel);
}

// A second message dialog shows nothing while one is open: the channel's message waits its turn.
TEST_F(AutoSurfTest, AChannelMessageDueWhileAnotherMessageShowsFollowsIt) {
    makeSurf({});
    surf->SelectAutoSurfChannel(1);
    ASSERT_FALSE(surf->running());

    QStringList saidWhileOpen;
    bool waitingWhileOpen = false;
    // Queued before ShowInfoDialog and run by its modal loop. It waits for the dialog, fires the
    // message timer while the dialog is up, and notes that nothing was said and that the timer is
    // still active. Then it closes the dialog with button2.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        timer("message").fire();
        saidWhileOpen = dialogs.texts;
        waitingWhileOpen = timer("message").isActive();
        auto* dialog = qobject_cast<TinfoDialogForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->button2(), Qt::LeftButton);
    });
    // Blocks until the queued lambda clicks the dialog's button.
    ShowInfoDialog(QStringLiteral("Could not locate the skin."), QStringLiteral("OK"));
    EXPECT_TRUE(saidWhileOpen.isEmpty());
    EXPECT_FALSE(preferencesChannel);
    EXPECT_TRUE(waitingWhileOpen);

    // With the other dialog gone, the held-back channel message comes out on the next fire, and
    // the preferences open.
    timer("message").fire();
    EXPECT_EQ(dialogs.texts, QStringList{QString::fromLatin1(kChannelNotDefined)});
    EXPECT_EQ(preferencesChannel, 1);
}

TEST_F(AutoSurfTest, TypingKeepsTheSiteUntilTheSetBackPeriodHasPassed) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    settings.autoShowResetTime = "Yes";
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));
    // Moves the scripted clock by 500 ms and lets the activity timer sample the idle time. Idle
    // time is now minus lastInput.
    const auto halfSecond = [&] {
        activity.now += std::chrono::milliseconds(500);
        timer("activity").fire();
    };
    for (int i = 0; i < 3; ++i)
        halfSecond(); // nobody there: the first looks only learn the state
    // Typing sets lastInput to now, so the next look sees 0 ms idle and starts the set-back timer
    // with the configured set-back period.
    activity.type();
    halfSecond();
    EXPECT_TRUE(timer("setBack").isActive());
    EXPECT_EQ(timer("setBack").interval, settings.autoShowSetBackPeriod);

    nextStep(); // the period has passed, but the user is busy
    // Typing again within the set-back period keeps Alpha on the next tick, although the period
    // itself is over.
    activity.type();
    halfSecond();
    tick();
    EXPECT_EQ(surfed, QStringList{page("Alpha")});

    timer("setBack").fire(); // idle for the set-back period
    tick();
    ASSERT_TRUE(showing(page("Bravo")));
}

TEST_F(AutoSurfTest, ChangedPreferencesReachARunningSurfAtOnce) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    settings.autoShowResetTime = "No";
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));
    // With the reset setting "No", no keyboard watch runs after the start.
    EXPECT_FALSE(timer("activity").isActive());

    // The watch starts when ticked and holds the step while the user types.
    settings.autoShowResetTime = "Yes";
    // keyboardWatchChanged reads the setting again while the surf is running, and the activity
    // timer starts at once.
    surf->keyboardWatchChanged();
    ASSERT_TRUE(timer("activity").isActive());
    const auto halfSecond = [&] {
        activity.now += std::chrono::milliseconds(500);
        timer("activity").fire();
    };
    for (int i = 0; i < 3; ++i)
        halfSecond();
    activity.type();
    halfSecond();
    ASSERT_TRUE(timer("setBack").isActive());

    // New times restart the running timers with the new lengths.
    settings.autoShowInterval = 7000;
    settings.autoShowSetBackPeriod = 9000;
    // timesChanged takes the new lengths into the period and set-back timers that are already
    // running. The 7000 and 9000 ms appear as their intervals.
    surf->timesChanged();
    EXPECT_EQ(timer("period").interval, 7000);
    EXPECT_EQ(timer("setBack").interval, 9000);

    // Unticked: the watch stops and no longer holds the step.
    settings.autoShowResetTime = "No";
    // With the watch stopped, the pending set-back no longer holds the step, and the next step
    // shows Bravo.
    surf->keyboardWatchChanged();
    EXPECT_FALSE(timer("activity").isActive());
    nextStep();
    ASSERT_TRUE(showing(page("Bravo")));
}

// A timer refuses a negative length; a hand-edited time must not hold the first site for ever.
TEST_F(AutoSurfTest, TimesBelowASecondInTheSettingsStillMoveTheSurfOn) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    // Must be set before makeSurf. Nothing is fired by hand here, so Bravo appears only if the
    // raised times let the real step run while showing() waits.
    realTimers = true;
    makeSurf({"Sport"});
    // SurfTimerMs in SurfRulesTest raises both values to 1000 ms.
    settings.autoShowInterval = -5000;
    settings.autoShowSetBackPeriod = -1000;
    settings.autoShowResetTime = "Yes";
    surf->SelectAutoSurfChannel(1);
    ASSERT_TRUE(showing(page("Alpha")));
    ASSERT_TRUE(showing(page("Bravo")));
}

TEST_F(AutoSurfTest, AStepByHandShowsTheSiteTheUserWentToAndRestartsThePeriod) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    save("Sport", "Charlie", page("Charlie"));
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));
    // The period's start count before the hand step, compared after the hand step to prove the
    // period was restarted.
    const int periodStarts = timer("period").starts;

    // What the hub does on its Forward button: note the step, then show the next cardlinker.
    surf->noteHandStep();
    // Plays the hub's part: it moved from Alpha straight to Charlie, skipping Bravo.
    current = QString::fromStdString((collectionsRoot / "Sport" / "Charlie.gif").string());
    // The hand step lets this tick go without waiting for the period, and it opens the hub's
    // current cardlinker, not the next one in the channel's order.
    tick();
    ASSERT_TRUE(showing(page("Charlie")));
    EXPECT_GT(timer("period").starts, periodStarts);
    EXPECT_TRUE(timer("period").isActive());

    tick(); // a fresh period: nothing moves until it has passed
    EXPECT_EQ(surfed.size(), 2);
    // Charlie is the last in Sport, so the order wraps to Alpha.
    nextStep();
    ASSERT_TRUE(showing(page("Alpha")));
}

TEST_F(AutoSurfTest, AnItemTakenInThePreviewWindowIsTheNextStepsCardlinker) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    save("Sport", "Charlie", page("Charlie"));
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));
    // The window shows its items in another order: its first item is Charlie, now the hub's.
    current = QString::fromStdString((collectionsRoot / "Sport" / "Charlie.gif").string());
    // The folder path needs its trailing slash. Index 0 is the preview window's first item, which
    // is Charlie in that window's order.
    surf->takeItem(QString::fromStdString((collectionsRoot / "Sport").string()) + "/", 0);
    nextStep();
    ASSERT_TRUE(showing(page("Charlie")));
    nextStep();
    ASSERT_TRUE(showing(page("Alpha")));
}

TEST_F(AutoSurfTest, AModalDialogHoldsTheStepTimer) {
    save("Sport", "Alpha", page("Alpha"));
    makeSurf({"Sport"});
    // Wires the app-wide pause and resume calls to this surf. The info dialog uses them while it
    // is open.
    appState().pauseAutoSurf = [this] { surf->PauseAutoSurf(); };
    appState().resumeAutoSurf = [this] { surf->ResumeAutoSurf(); };
    surf->SelectAutoSurfChannel(1);
    ASSERT_TRUE(surf->stepTimerActive());

    std::optional<bool> activeWhileShown;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        activeWhileShown = surf->stepTimerActive();
        auto* dialog = qobject_cast<TinfoDialogForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->button2(), Qt::LeftButton);
    });
    EXPECT_EQ(ShowInfoDialog(QStringLiteral("Hello"), QStringLiteral("OK")), QStringLiteral("OK"));
    // The step timer was stopped while the info dialog was shown and came back after it closed.
    EXPECT_EQ(activeWhileShown, false);
    EXPECT_TRUE(surf->stepTimerActive());

    surf->StopAutoSurf();
    appState().callResumeAutoSurf(); // a dialog closing after the stop starts nothing
    EXPECT_FALSE(surf->stepTimerActive());
}

TEST_F(AutoSurfTest, AnyModalWindowHoldsTheStep) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));

    // A plain QDialog never calls pause or resume. The step is held only because a modal widget is
    // active.
    QDialog dialog; // a dialog that says nothing to Auto Surf
    QStringList surfedWhileOpen;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        // Runs inside the dialog's event loop: the period passes and the step ticks, but nothing
        // is surfed while the dialog is open.
        nextStep();
        surfedWhileOpen = surfed;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    dialog.exec();
    EXPECT_EQ(surfedWhileOpen, QStringList{page("Alpha")});
    // The period that passed inside the dialog still counts, so one tick after the dialog closes
    // is enough.
    tick(); // the period passed meanwhile
    ASSERT_TRUE(showing(page("Bravo")));
}

TEST_F(AutoSurfTest, ABrowserThatWasKilledIsReplacedByANewSurfWindow) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));
    const QString first = surf->surfWindow();

    // Ends every browser process using the test profile, so the surf window that was recorded no
    // longer exists.
    EndProcessesUsingProfile(under.options.profileFolder, ChromiumBrowser::kEndLimitMs);
    int eventsHandled = 0;
    // A zero-interval timer counts event loop turns during nextStep. A count above 0 shows that
    // bringing the browser back did not block the loop.
    QTimer alive;
    QObject::connect(&alive, &QTimer::timeout, [&] { ++eventsHandled; });
    alive.start(0);
    nextStep();
    alive.stop();
    ASSERT_TRUE(surf->running());
    ASSERT_TRUE(showing(page("Bravo")));
    // The replacement window has a new id, and the surf carries on in it.
    EXPECT_NE(surf->surfWindow(), first);
    EXPECT_GT(eventsHandled, 0); // the interface went on while the browser came back
    EXPECT_TRUE(surf->stepTimerActive());
}

// Launches open in the desktop's default browser when no browser the program can drive is found;
// the surf must not go on silently showing nothing.
TEST_F(AutoSurfTest, WithoutABrowserToDriveTheDesktopsBrowserShowsTheSites) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    // Points the browser choice at a path that does not exist, so after restart no browser program
    // is found.
    under.options.programChoice = QString::fromStdString((data.path() / "no-such-browser").string());
    under.restart();
    ASSERT_TRUE(under.browser->BrowserProgramPath().isEmpty());
    // Catches every http address sent to the desktop's browser while it lives.
    test::DesktopUrls desktop;
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    nextStep();
    EXPECT_EQ(desktop.opened, (QStringList{page("Alpha"), page("Bravo")}));
    EXPECT_EQ(surfed, (QStringList{page("Alpha"), page("Bravo")}));
    // The surfed signal still fires for each site, but with no driven browser there is no surf
    // window.
    EXPECT_TRUE(surf->surfWindow().isEmpty());
    EXPECT_TRUE(surf->running());
}

TEST_F(AutoSurfTest, TheAddressesOfALinkPageFollowTheirCardlinkerOnePerStep) {
    const std::string links =
        "First " + page("Link1").toStdString() + "\r\nthen\t" + page("Link2").toStdString();
    // The link page text reads "First <Link1>\r\nthen\t<Link2>". CR/LF and tab end each address,
    // as in ExtractLinks.
    save("Sport", "Alpha", page("Alpha"), "0", links);
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    settings.useLinks = "Yes";
    surf->SelectAutoSurfChannel(1);
    tick();
    // Each link address gets a step of its own after its cardlinker, and then Bravo follows.
    for (const char* name : {"Alpha", "Link1", "Link2", "Bravo"}) {
        ASSERT_TRUE(showing(page(QString::fromLatin1(name)))) << name;
        nextStep();
    }
    EXPECT_EQ(surfed,
              (QStringList{page("Alpha"), page("Link1"), page("Link2"), page("Bravo"), page("Alpha")}));
    // The hub shows only cardlinkers. Link addresses are surfed without changing the hub's name.
    EXPECT_EQ(shown, (QStringList{"Alpha", "Bravo", "Alpha"}));
}

TEST_F(AutoSurfTest, AnMp3CardlinkerHoldsTheSurfUntilItsAlbumHasFinished) {
    // Kind "2" with no address is the album cardlinker. Its file path is what playAlbum receives.
    const auto album = save("Sport", "Album", {}, "2");
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    std::vector<std::filesystem::path> played;
    // Replaces the player so that the test sees which file was handed over, without playing any
    // sound.
    surf->hooks.playAlbum = [&](const std::filesystem::path& file) { played.push_back(file); };
    surf->SelectAutoSurfChannel(1);
    tick();
    EXPECT_EQ(played, std::vector<std::filesystem::path>{album});
    // Two full periods pass while the album plays, and nothing is surfed: the album holds the
    // step.
    nextStep();
    nextStep();
    EXPECT_TRUE(surfed.isEmpty());
    surf->albumFinished();
    tick(); // no need to wait for the period once the album is over
    ASSERT_TRUE(showing(page("Bravo")));
}

TEST_F(AutoSurfTest, AVanishedFileIsReportedAndTheSurfGoesOn) {
    save("Sport", "Alpha", page("Alpha"));
    const auto bravo = save("Sport", "Bravo", page("Bravo"));
    save("Sport", "Charlie", page("Charlie"));
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));
    // Removed after the surf started, so the file is missing only when its step comes.
    std::filesystem::remove(bravo);
    // The missing file is reported through the dialogs and that step surfs nothing. The next step
    // goes on to Charlie.
    nextStep();
    EXPECT_EQ(dialogs.texts, QStringList{QString::fromLatin1(kSurfFileVanished)});
    nextStep();
    ASSERT_TRUE(showing(page("Charlie")));
    EXPECT_TRUE(surf->running());
}

TEST_F(AutoSurfTest, ACollectionEmptiedWhileSurfingSwitchesOffInsteadOfSearchingForEver) {
    const auto alpha = save("Sport", "Alpha", page("Alpha"));
    makeSurf({"Sport"});
    surf->SelectAutoSurfChannel(1);
    tick();
    ASSERT_TRUE(showing(page("Alpha")));
    std::filesystem::remove(alpha);
    // Tells the surf that this folder's content changed, trailing slash included. The next step
    // then finds no cardlinkers and stops rather than searching again.
    surf->folderChanged(QString::fromStdString((collectionsRoot / "Sport").string()) + "/");
    nextStep();
    EXPECT_FALSE(surf->running());
    timer("message").fire();
    EXPECT_EQ(dialogs.texts, QStringList{QString::fromLatin1(kChannelWithoutCardlinkers)});
}

TEST_F(AutoSurfTest, TheScreenSaverIsHeldOffOnlyWhileSurfing) {
    save("Sport", "Alpha", page("Alpha"));
    makeSurf({"Sport"});
    // With "No" the screen saver is never inhibited, and stopping then calls no release. That is
    // why reasons and releases each count one, from the "Yes" round.
    for (const char* setting : {"No", "Yes"}) {
        settings.autoShowscreenSaverOff = setting;
        surf->SelectAutoSurfChannel(1);
        EXPECT_EQ(screenSaver.held(), settings.autoShowscreenSaverOff == "Yes") << setting;
        surf->StopAutoSurf();
        EXPECT_FALSE(screenSaver.held());
    }
    EXPECT_EQ(screenSaver.reasons, QStringList{"Auto Surf"});
    EXPECT_EQ(screenSaver.releases, 1);
}

TEST_F(AutoSurfTest, ASiteThatNeedsTheModemOpensOnlyAfterASuccessfulDial) {
    save("Sport", "Alpha", page("Alpha"));
    save("Sport", "Bravo", page("Bravo"));
    makeSurf({"Sport"});
    QStringList dialled;
    bool dialSucceeds = false;
    // Every address needs a dial. dialForSurf records each address and answers from dialSucceeds.
    surf->hooks.mustDial = [](const QString&) { return true; };
    surf->hooks.dialForSurf = [&](const QString& address) {
        dialled << address;
        return dialSucceeds;
    };
    surf->SelectAutoSurfChannel(1);
    tick();
    EXPECT_EQ(dialled, QStringList{page("Alpha")});
    EXPECT_TRUE(surfed.isEmpty());
    // The refused dial left Alpha unsurfed, and the next step goes on to Bravo without retrying
    // Alpha.
    EXPECT_TRUE(surf->stepTimerActive()); // a refused dial only waits for the next step

    dialSucceeds = true;
    nextStep();
    ASSERT_TRUE(showing(page("Bravo")));
    EXPECT_EQ(dialled, (QStringList{page("Alpha"), page("Bravo")}));
    // Both steps played the sound, including the one whose dial was refused.
    EXPECT_EQ(sounds, QStringList(2, QStringLiteral("sound1")));
}

} // namespace
} // namespace cl
