/*
 * Checks LaunchOptions::parse on a list with no program name: only an exact first word "pause", in
 * any case, sets pause. The screenshot file and window are read from their options, while all
 * keeps every word given.
 */
#include "app/CardlinkerApp.h"

#include <gtest/gtest.h>

using namespace cl;

TEST(LaunchOptions, OnlyTheExactFirstWordPauses) {
    struct Case {
        QStringList arguments;
        bool pause;
    };
    const Case cases[] = {
        {{"pause"}, true},          {{"PAUSE"}, true},   {{"Pause", "--home", "x"}, true},
        {{"pauses"}, false},        {{"pause2"}, false}, {{"--home", "x", "pause"}, false},
        {{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(LaunchOptions::parse(c.arguments).pause, c.pause) << c.arguments.join(' ').toStdString();
}

TEST(LaunchOptions, ScreenshotAndHome) {
    const auto options = LaunchOptions::parse({"--home", "/x", "--screenshot", "a.png", "--window", "splash"});
    EXPECT_EQ(options.screenshotFile, "a.png");
    EXPECT_EQ(options.screenshotWindow, "splash");
    EXPECT_EQ(options.all.size(), 6u);
}
