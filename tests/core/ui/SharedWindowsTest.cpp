/*
 * Checks the shared small windows against appState(): the preview progress window and its cancel
 * path, the querying notice's timeout and placement, and the lookup of interface sound names. It
 * also checks the splash window's version line and position, and finding the program's own windows
 * by class. Tests that touch appState() reset it at the start and the end, so flags set here do
 * not leak into other tests.
 */
#include "core/dialogs/Placement.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/dialogs/QueryingNotice.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/startup/ProcessMessages.h"
#include "core/startup/SplashWindow.h"
#include "core/state/AppState.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace cl;

TEST(ProgressWindow, CancelRaisesTheFlagsAndTheCallerCloses) {
    appState().reset();
    int extra = 0;
    // The cancelRequested hook lets the test count that Cancel calls it exactly once.
    appState().cancelRequested = [&] { ++extra; };
    {
        TshowProgressForm progress;
        EXPECT_EQ(progress.windowTitle(), "Generating Preview...");
        EXPECT_EQ(progress.size(), QSize(339, 121));
        progress.show();
        EXPECT_TRUE(appState().flags.progressShown);
        EXPECT_TRUE(appState().flags.dialogBusy);
        progress.cancelButton()->click();
        EXPECT_TRUE(appState().flags.abortRequest);
        EXPECT_EQ(extra, 1);
        EXPECT_TRUE(progress.isVisible()); // without simulation the caller closes it
        progress.close();
        // Closing clears progressShown, so show and close keep the flag in step.
        EXPECT_FALSE(appState().flags.progressShown);

        // With the simulation running the bar moves by itself and Cancel closes the window.
        progress.show();
        progress.startSimulation();
        ProcessMessagesFor(0, 1100);
        EXPECT_GE(progress.bar()->value(), 10);
        // Unlike the earlier cancel, with the simulation running Cancel both hides the window and
        // stops the simulation; by now 1100 ms of events have moved the bar to at least 10.
        progress.cancelButton()->click();
        EXPECT_FALSE(progress.isVisible());
        EXPECT_FALSE(progress.simulating());
    }
    appState().reset();
}

TEST(QueryingNotice, GivesUpByItselfUnlessCompleted) {
    appState().reset();
    TQueryingForm notice;
    // A 50 ms timeout inside the 200 ms of events below lets the notice give up on its own, since
    // nothing completes it.
    notice.timer().setInterval(50);
    notice.showQuerying();
    EXPECT_TRUE(appState().flags.dialogBusy);
    ProcessMessagesFor(0, 200);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(appState().flags.dialogBusy);
}

TEST(QueryingNotice, StandsBelowTheBrowsersPlaceWhicheverMainWindowShows) {
    ASSERT_GE(currentScreenGeometry().width(), 800); // room for the places below, unmoved
    struct Case {
        bool editorShows;
        int logoOffset;
        QPoint expected; // centred over the browser's place: left + 602 - 301 - 277 / 2, top + 200
    };
    // Traced with the browser at (100, 50): 100 + 602 - 301 - 138 = 263 and 50 + 200 = 250. With
    // the editor shown at (300, 80): 300 + 602 - 301 - 138 = 463 and 80 + 200 = 280. The logo
    // offset of -53 leaves the point unchanged.
    for (const Case c : {Case{false, 0, {263, 250}}, Case{false, -53, {263, 250}}, Case{true, 0, {463, 280}}}) {
        appState().reset();
        QWidget browser;
        QWidget editor;
        browser.resize(602, 292);
        browser.move(100, 50);
        editor.resize(602, 292);
        editor.move(300, 80);
        if (c.editorShows) editor.show();
        appState().browserWindow = &browser;
        appState().editorWindow = &editor;
        appState().logoOffset = c.logoOffset;
        TQueryingForm form;
        form.showQuerying();
        // Neither the logo strip nor a hidden browser window moves it: the editor's place is the
        // browser's once the two are in step.
        EXPECT_EQ(form.pos(), c.expected) << c.editorShows << " " << c.logoOffset;
        form.close();
    }
    appState().reset();
}

TEST(InterfaceSounds, NamesCompareWithoutCaseAndUnknownOnesPlayNothing) {
    for (int i = 1; i <= 15; ++i) {
        // Names sound1 to sound15 each map to a resource, and the upper-case spelling gives the
        // same one.
        EXPECT_FALSE(interfaceSoundResource(QStringLiteral("sound%1").arg(i)).isEmpty()) << i;
        EXPECT_EQ(interfaceSoundResource(QStringLiteral("SOUND%1").arg(i)),
                  interfaceSoundResource(QStringLiteral("sound%1").arg(i)));
    }
    // sound16 has no resource, and playing it must simply return.
    EXPECT_TRUE(interfaceSoundResource("sound16").isEmpty());
    PlayInterfaceSound("sound16");
    PlayInterfaceSound("sound4"); // without an audio device: plays nothing and returns
}

TEST(Splash, VersionLineFitsAndWindowSitsWhereTheBrowserWillBe) {
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPointSize(8);
    const QString longLine = QString(200, QLatin1Char('W'));
    // Two hundred wide letters cannot fit in 488 pixels, so the line is cut and ended with an
    // ellipsis; only the text before the three dots must fit.
    const QString fitted = fitVersionLine(longLine, arial, 488);
    EXPECT_TRUE(fitted.endsWith("..."));
    EXPECT_LE(QFontMetrics(arial).horizontalAdvance(fitted.chopped(3)), 488);
    EXPECT_EQ(fitVersionLine("Cardlinker 0.1", arial, 488), "Cardlinker 0.1");

    const QRect screen(0, 0, 1024, 768);
    // Centred on the 1024 by 768 screen: (1024 - 528) / 2 = 248 and (768 - 204) / 2 = 282.
    EXPECT_EQ(splashPosition(true, {211, 238}, {528, 204}, screen), QPoint(248, 282));
    // Worked out, 211 - 264 + 301 = 248 and 238 - 102 + 146 = 282, the same point as the centred
    // case; 264 and 102 are half of the 528 by 204 splash.
    EXPECT_EQ(splashPosition(false, {211, 238}, {528, 204}, screen), QPoint(211 - 264 + 301, 238 - 102 + 146));

    TSplashForm splash("Cardlinker 0.1");
    EXPECT_EQ(splash.size(), QSize(528, 204));
    // Of the two progress bars, only menuProgress is visible at first.
    EXPECT_FALSE(splash.channelProgress()->isVisibleTo(&splash));
    EXPECT_TRUE(splash.menuProgress()->isVisibleTo(&splash));
}

TEST(ProcessMessages, FindsTheProgramsOwnWindowsByClass) {
    // Called before any splash exists, so null shows that no leftover window from another test is
    // found.
    EXPECT_EQ(FindOpenWindowOfClass<TSplashForm>(), nullptr);
    TSplashForm splash("x");
    EXPECT_EQ(FindOpenWindowOfClass<TSplashForm>(), &splash); // hidden windows exist too
    EXPECT_EQ(FindOpenWindowOfClass<TQueryingForm>(), nullptr);
}
