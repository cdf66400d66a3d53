// Where thumbnails sit, how the window fits around them, frames, scrolling into view and the wheel.

#include "collections/preview/PreviewLayout.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

// Each layout is built only from the metrics of a size and a mode.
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
    // The cases read as a slot height on a pitch: Big Mixed 45 on 50, Medium Mixed 40 on 44,
    // Medium Graphic 25 on 29, Small Mixed on 38. The last slot of two or more is 3 taller, a lone
    // slot is not, and the scroll is subtracted from the top.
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
    // No items and one item both take 44, the placeholder counting as one slot. From two items on
    // it is n x 44 + 3, as 91 for two and 883 for twenty.
    EXPECT_EQ(medium.contentHeight(0), 44); // the placeholder
    EXPECT_EQ(medium.contentHeight(1), 44);
    EXPECT_EQ(medium.contentHeight(2), 44 + 47);
    EXPECT_EQ(medium.contentHeight(20), 20 * 44 + 3);
}

TEST(PreviewLayoutTest, HitTestingFindsOnlyThumbnailsNotTheGapsBetweenThem) {
    // Slot 0 covers x 3 to 236 and y 3 to 47. Rows 48 to 52 are the gap before slot 1 at 53, and
    // the last slot, 48 high, reaches y 150. With scroll 50, y 3 is content row 53, the top of
    // slot 1.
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

TEST(PreviewLayoutTest, FittingShowsTheWholeColumnUpToTheWantedHeightAndScrollsBeyond) {
    // Widths are 209 for Medium and 248 for Big without a scroll bar, and 16 more with one. The
    // height is the whole column until it passes the wanted height, which then caps it. In the
    // last case firstGrowthClientHeight must be 4 x 40 + 6 = 166, and 20 items overflow it, so the
    // bar comes along.
    const struct {
        const char* what;
        PreviewSize size;
        PreviewMode mode;
        int itemCount;
        int wanted;
        PreviewFit expected;
    } cases[] = {
        {"empty: the placeholder", PreviewSize::Medium, PreviewMode::Mixed, 0, 326, {209, 46}},
        {"empty graphic", PreviewSize::Medium, PreviewMode::Graphic, 0, 326, {209, 31}},
        {"one item", PreviewSize::Big, PreviewMode::Mixed, 1, 326, {248, 51}},
        {"two items: the whole column", PreviewSize::Medium, PreviewMode::Mixed, 2, 326, {209, 91}},
        {"grows with the column", PreviewSize::Medium, PreviewMode::Mixed, 7, 326, {209, 7 * 44 + 3}},
        {"up to the wanted height, then a scroll bar", PreviewSize::Medium, PreviewMode::Mixed, 20, 326,
         {225, 326}},
        {"a user's small window keeps every item reachable", PreviewSize::Big, PreviewMode::Mixed, 20, 30,
         {264, 30}},
        {"the first growth of a window opened empty", PreviewSize::Medium, PreviewMode::Mixed, 20,
         layoutFor(PreviewSize::Medium, PreviewMode::Mixed).firstGrowthClientHeight(), {225, 4 * 40 + 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutFor(c.size, c.mode).fit(c.itemCount, c.wanted), c.expected) << c.what;
}

TEST(PreviewLayoutTest, TheScrollBarComesWithAClientShorterThanTheColumn) {
    const PreviewLayout medium = layoutFor(PreviewSize::Medium, PreviewMode::Mixed);
    // Five Medium items need 5 x 44 + 3 = 223. A client of 223 or taller needs no bar, while one
    // of 222 adds the 16 pixels of the bar.
    EXPECT_EQ(medium.widthFor(5, 600), 209); // a user's window taller than the column
    EXPECT_EQ(medium.widthFor(5, 5 * 44 + 3), 209);
    EXPECT_EQ(medium.widthFor(5, 5 * 44 + 2), 225);
}

TEST(PreviewLayoutTest, ScrollingIntoViewTopsTheItemThreePixelsDownUnlessItIsOnTheFirstScreen) {
    const PreviewLayout medium = layoutFor(PreviewSize::Medium, PreviewMode::Mixed); // pitch 44
    // Item i tops at 3 + 44i in the content. An item whose slot ends within the first 166 pixels
    // scrolls to 0 whatever the current scroll; any other item puts its top 3 below the edge. The
    // result never passes 883 - 166 = 717, so item 19, topping at 839, stops at 717.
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
    // A delta of -120 with 3 lines moves down 24, so each line is 8 pixels. A delta of 240 with 1
    // line is two steps of 8 upwards, and Shift leaves the scroll unchanged.
    EXPECT_EQ(PreviewLayout::wheelScroll(100, -120, 3, false), 124);
    EXPECT_EQ(PreviewLayout::wheelScroll(100, 120, 3, false), 76);
    EXPECT_EQ(PreviewLayout::wheelScroll(100, 240, 1, false), 84);
    EXPECT_EQ(PreviewLayout::wheelScroll(100, -120, 3, true), 100);
}

TEST(PreviewLayoutTest, TheKeyboardScrollsNoMoreThanNeededToShowTheWholeSlot) {
    // Unlike scrollIntoView, this brings the slot with its 3-pixel margin only to the nearest
    // edge, and leaves it alone when it is already wholly visible.
    const PreviewLayout medium = layoutFor(PreviewSize::Medium, PreviewMode::Mixed); // pitch 44
    const int client = 166;
    const struct {
        int index;
        int scroll;
        int expected;
    } cases[] = {
        {1, 0, 0},     // visible already
        {3, 0, 178 - 166}, // its bottom 3 + 132 + 40 + 3 = 178 comes to the bottom edge
        {2, 100, 88},  // above the view: its top margin at the top edge
        {19, 0, 717},  // the last: the end of the column
        {0, 300, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(medium.scrollToShow(c.index, 20, client, c.scroll), c.expected) << "item " << c.index;
    // The cases expect the whole slots of pitch 44 that fit in the client, 166 giving 3, and never
    // fewer than one, even for a client of 10.
    EXPECT_EQ(medium.pageItems(client), 3);
    EXPECT_EQ(medium.pageItems(10), 1);
}

} // namespace
} // namespace cl
