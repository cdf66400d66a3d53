// Where thumbnails sit, how the window fits around them, frames, scrolling into view and the wheel.

#include "collections/preview/PreviewLayout.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

PreviewLayout layoutFor(PreviewSize size, PreviewMode mode) {
    return PreviewLayout(previewMetrics(size, mode));
}

struct SlotCase {
    PreviewSize size;
    PreviewMode mode;
    int index;
    int itemCount;
    int scroll;
    QRect expected;
};

TEST(PreviewLayoutTest, SlotsSitAtThreePixelsFromTheLeftOnePitchApart) {
    const SlotCase cases[] = {
        {PreviewSize::Big, PreviewMode::Mixed, 0, 3, 0, QRect(3, 3, 234, 45)},
        {PreviewSize::Big, PreviewMode::Mixed, 2, 5, 0, QRect(3, 103, 234, 45)},       // 3 + 2 x 50
        {PreviewSize::Big, PreviewMode::Mixed, 2, 3, 0, QRect(3, 103, 234, 48)},       // the last is taller
        {PreviewSize::Medium, PreviewMode::Mixed, 1, 2, 0, QRect(3, 47, 195, 43)},     // the last of two
        {PreviewSize::Medium, PreviewMode::Mixed, 0, 1, 0, QRect(3, 3, 195, 40)},      // a single one is not
        {PreviewSize::Medium, PreviewMode::Graphic, 3, 10, 20, QRect(3, 70, 195, 25)}, // 3 + 3 x 29 - 20
        {PreviewSize::Small, PreviewMode::Mixed, 4, 5, 0, QRect(3, 155, 156, 38)},     // 3 + 4 x 38, + 3
    };
    for (const auto& c : cases) {
        const PreviewLayout layout = layoutFor(c.size, c.mode);
        EXPECT_EQ(layout.slotRect(c.index, c.itemCount, c.scroll), c.expected)
            << "slot " << c.index << " of " << c.itemCount;
    }
}

TEST(PreviewLayoutTest, ContentHeightSumsSlotsAndSpacingsWithThePlaceholderAsOneSlot) {
    const PreviewLayout medium = layoutFor(PreviewSize::Medium, PreviewMode::Mixed);
    EXPECT_EQ(medium.contentHeight(0), 44); // the placeholder
    EXPECT_EQ(medium.contentHeight(1), 44);
    EXPECT_EQ(medium.contentHeight(2), 44 + 47);
    EXPECT_EQ(medium.contentHeight(20), 20 * 44 + 3);
}

TEST(PreviewLayoutTest, HitTestingFindsOnlyThumbnailsNotTheGapsBetweenThem) {
    const PreviewLayout big = layoutFor(PreviewSize::Big, PreviewMode::Mixed);
    const struct {
        QPoint at;
        int scroll;
        int slot;
    } cases[] = {
        {{3, 3}, 0, 0},    {{236, 47}, 0, 0},  {{237, 10}, 0, -1}, {{2, 10}, 0, -1},
        {{10, 48}, 0, -1}, {{10, 52}, 0, -1},  {{10, 53}, 0, 1},   {{10, 103}, 0, 2},
        {{10, 150}, 0, 2}, {{10, 151}, 0, -1}, {{10, 3}, 50, 1},   {{10, 1}, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(big.slotAt(c.at, 3, c.scroll), c.slot)
            << c.at.x() << "," << c.at.y() << " scroll " << c.scroll;
}

TEST(PreviewLayoutTest, FramesSurroundThePicturePartTwoPixelsOut) {
    const PreviewLayout medium = layoutFor(PreviewSize::Medium, PreviewMode::Mixed);
    // Slot 1 at top 47: picture 195 x 25.
    const auto frame = medium.frame(1, 0);
    EXPECT_EQ(frame[0], QRect(QPoint(1, 45), QPoint(199, 73)));
    EXPECT_EQ(frame[1], QRect(QPoint(2, 46), QPoint(198, 72)));
    EXPECT_EQ(medium.frame(1, 10)[0].top(), 35);
}

struct FitCase {
    const char* what;
    PreviewSize size;
    PreviewMode mode;
    int clientHeight;
    int itemCount;
    bool fitOnce;
    PreviewFit expected;
};

TEST(PreviewLayoutTest, FittingFollowsTheContentAndGrowsOnceAfterAnEmptyStart) {
    const FitCase cases[] = {
        {"empty: placeholder height, fit-once set",
         PreviewSize::Medium,
         PreviewMode::Mixed,
         346,
         0,
         false,
         {209, 46, true}},
        {"empty graphic", PreviewSize::Medium, PreviewMode::Graphic, 346, 0, false, {209, 31, true}},
        {"one item", PreviewSize::Big, PreviewMode::Mixed, 346, 1, false, {248, 51, false}},
        {"two items: the content", PreviewSize::Medium, PreviewMode::Mixed, 346, 2, false, {209, 91, false}},
        {"first growth after empty",
         PreviewSize::Medium,
         PreviewMode::Mixed,
         46,
         20,
         true,
         {225, 166, false}},
        {"first growth, two items", PreviewSize::Small, PreviewMode::Graphic, 26, 2, true, {186, 46, false}},
        {"later growth keeps height",
         PreviewSize::Medium,
         PreviewMode::Mixed,
         166,
         30,
         false,
         {225, std::nullopt, false}},
        {"scroll bar, opened with items",
         PreviewSize::Big,
         PreviewMode::Mixed,
         300,
         20,
         false,
         {264, std::nullopt, false}},
    };
    for (const auto& c : cases) {
        const PreviewFit fit = layoutFor(c.size, c.mode).fit(c.clientHeight, c.itemCount, c.fitOnce);
        EXPECT_EQ(fit.width, c.expected.width) << c.what;
        EXPECT_EQ(fit.clientHeight, c.expected.clientHeight) << c.what;
        EXPECT_EQ(fit.fitOnce, c.expected.fitOnce) << c.what;
    }
}

TEST(PreviewLayoutTest, ScrollingIntoViewTopsTheItemThreePixelsDownUnlessItIsOnTheFirstScreen) {
    const PreviewLayout medium = layoutFor(PreviewSize::Medium, PreviewMode::Mixed); // pitch 44
    const int client = 166;
    const struct {
        int index;
        int scroll;
        int expected;
    } cases[] = {
        {0, 100, 0},  // within the first screenful
        {2, 100, 0},  // 91 + 40 <= 166
        {3, 0, 132},  // 135 - 3
        {10, 0, 440}, // 443 - 3
        {19, 0, 717}, // the last: the end of the column (883 - 166)
        {5, 97, 97},  // visible with its bottom exactly on the bottom edge: left alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(medium.scrollIntoView(c.index, 20, client, c.scroll), c.expected) << "item " << c.index;
}

TEST(PreviewLayoutTest, TheWheelMovesOneLinePerSystemLineAndNothingWithShift) {
    EXPECT_EQ(PreviewLayout::wheelScroll(100, -120, 3, false), 124);
    EXPECT_EQ(PreviewLayout::wheelScroll(100, 120, 3, false), 76);
    EXPECT_EQ(PreviewLayout::wheelScroll(100, 240, 1, false), 84);
    EXPECT_EQ(PreviewLayout::wheelScroll(100, -120, 3, true), 100);
}

TEST(PreviewLayoutTest, ArrowKeysStepByTheFirstSlotPlusAModeAllowanceLessASizeAllowance) {
    EXPECT_EQ(layoutFor(PreviewSize::Big, PreviewMode::Mixed)
                  .keyScrollStep(PreviewSize::Big, PreviewMode::Mixed, 5),
              45 + 20 - 3);
    EXPECT_EQ(layoutFor(PreviewSize::Small, PreviewMode::Graphic)
                  .keyScrollStep(PreviewSize::Small, PreviewMode::Graphic, 5),
              20 + 5 - 2);
}

} // namespace
} // namespace cl
