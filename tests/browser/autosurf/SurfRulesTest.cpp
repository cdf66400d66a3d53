/*
 * Table tests of the rules Auto Surf works by: finding http links in a link page's text, turning
 * channel keys into folders below the collections root, deciding whether a step may advance, the
 * pointer's movement threshold, and the least length of a surf timer. Each case runs the function
 * once, and the failure message names the input or the case index.
 */
#include "browser/autosurf/SurfRules.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

TEST(SurfRulesTest, LinksAreTakenUpToTheFirstSpaceOrControlCharacterOrTheEnd) {
    const struct {
        QString text;
        QStringList links;
    } cases[] = {
        {QStringLiteral("no links here"), {}},
        {QStringLiteral("see http://a.example/x and http://b.example/y\r\nbye"),
         {QStringLiteral("http://a.example/x"), QStringLiteral("http://b.example/y")}},
        {QStringLiteral("last http://c.example/end"), {QStringLiteral("http://c.example/end")}},
        {QStringLiteral("tab\thttp://d.example/\tafter"), {QStringLiteral("http://d.example/")}},
        {QStringLiteral("HTTP://upper.example https://secure.example http://ok.example"),
         {QStringLiteral("http://ok.example")}},
        {QStringLiteral("http://\u00e4\u00f6.example/\u65e5|x|x|"),
         {QStringLiteral("http://\u00e4\u00f6.example/\u65e5|x|x|")}},
        {QStringLiteral("http://a.examplehttp://b.example"),
         {QStringLiteral("http://a.examplehttp://b.example")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractLinks(c.text), c.links) << c.text.toStdString();
}

TEST(SurfRulesTest, ChannelFoldersLieBelowTheCollectionsRootInKeyOrder) {
    const QString root = QStringLiteral("/data/Collections/");
    // Backslashes become slashes and every folder ends in "/". Keys that climb above the root,
    // absolute paths, empty keys and "." are dropped, and the rest keep their given order.
    EXPECT_EQ(
        ChannelFolders({"Sport", "Group\\Travel", "../Outside", "Group\\..\\..\\x", "/etc", "", "."}, root),
        (QStringList{QStringLiteral("/data/Collections/Sport/"),
                     QStringLiteral("/data/Collections/Group/Travel/")}));
    // Non-ASCII and other odd characters in a key pass through unchanged.
    EXPECT_EQ(ChannelFolders({"Group\\\u65e5\u672c", "|x|x|"}, root),
              (QStringList{QStringLiteral("/data/Collections/Group/\u65e5\u672c/"),
                           QStringLiteral("/data/Collections/|x|x|/")}));
    EXPECT_TRUE(ChannelFolders({}, root).isEmpty());
}

TEST(SurfRulesTest, AStepAdvancesWhenItsTimeHasComeAndNobodyIsBusy) {
    struct Case {
        StepFacts facts;
        bool advances;
    };
    // Starts from a step that advances (switched on, period passed, idle time passed); each case
    // then changes only what it tests.
    const auto facts = [](auto change) {
        StepFacts f;
        f.on = true;
        f.periodElapsed = true;
        f.idleElapsed = true;
        change(f);
        return f;
    };
    // A hand step goes past both an unpassed period and an unfinished idle time. idleElapsed
    // matters only when resetTime is set. An album cardlinker advances without its period once it
    // is no longer playing.
    const Case cases[] = {
        {facts([](StepFacts&) {}), true},
        {facts([](StepFacts& f) { f.on = false; }), false},
        {facts([](StepFacts& f) { f.mp3Playing = true; }), false},
        {facts([](StepFacts& f) { f.userWorking = true; }), false},
        {facts([](StepFacts& f) { f.periodElapsed = false; }), false},
        {facts([](StepFacts& f) {
             f.periodElapsed = false;
             f.steppedByHand = true;
         }),
         true},
        {facts([](StepFacts& f) {
             f.resetTime = true;
             f.idleElapsed = false;
         }),
         false},
        {facts([](StepFacts& f) {
             f.resetTime = false;
             f.idleElapsed = false;
         }),
         true},
        {facts([](StepFacts& f) {
             f.resetTime = true;
             f.idleElapsed = false;
             f.steppedByHand = true;
         }),
         true},
        {facts([](StepFacts& f) {
             f.periodElapsed = false;
             f.currentIsMp3 = true;
         }),
         true},
        {facts([](StepFacts& f) {
             f.currentIsMp3 = true;
             f.mp3Playing = true;
         }),
         false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(MayAdvance(cases[i].facts), cases[i].advances) << "case " << i;
}

TEST(SurfRulesTest, OnlyAPointerMovedMoreThanTenPixelsCountsAsActivity) {
    // The limit holds per axis: (110, 90) is 10 px off in both x and y, about 14 px in a straight
    // line, and still does not count. 11 px in either x or y does count.
    EXPECT_FALSE(PointerMovedAway({100, 100}, {110, 90}));
    EXPECT_TRUE(PointerMovedAway({100, 100}, {111, 100}));
    EXPECT_TRUE(PointerMovedAway({100, 100}, {100, 89}));
}

// Any stored time below 1000 ms, negative values included, becomes 1000 ms. Larger times are kept
// as they are.
TEST(SurfRulesTest, SurfTimesAreASecondAtLeast) {
    const struct {
        int stored;
        int timer;
    } cases[] = {{-5000, 1000}, {0, 1000}, {999, 1000}, {1000, 1000}, {30000, 30000}};
    for (const auto& c : cases)
        EXPECT_EQ(SurfTimerMs(c.stored), c.timer) << c.stored;
}

} // namespace
} // namespace cl
