// The selection rules of the mouse, the click timer and the keyboard, the green mark, the keyboard
// table and type-ahead, driven without a window.

#include "collections/preview/PreviewSelection.h"
#include "collections/preview/PreviewKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace cl {
namespace {

// Builds items in a collection folder with only the path and the row name filled, so the selection
// rules run without files or thumbnails.
PreviewItems itemsNamed(const QStringList& names) {
    PreviewItems items(QStringLiteral("/data/Collections/Travel/"), FolderKind::Collection);
    for (const auto& name : names) {
        PreviewItem item;
        item.path = items.folder() + name;
        item.row.name = name;
        item.row.path = item.path;
        items.append(item);
    }
    return items;
}

PreviewItems tenItems() {
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QStringLiteral("item%1.gif").arg(i));
    return itemsNamed(names);
}

// A set, so the comparisons ignore the order in which selectedIndexes returns them.
std::set<int> selectedOf(const PreviewItems& items) {
    const auto indexes = items.selectedIndexes();
    return {indexes.begin(), indexes.end()};
}

// Replaces the whole selection with the given indexes directly on the items, without going through
// PreviewSelection's click rules.
void select(PreviewItems& items, const std::set<int>& indexes) {
    items.deselectAll();
    for (int i : indexes)
        items.setSelected(i, true);
}

// A complete click as the window delivers it: press, release, the click, and the click timer.
void click(PreviewSelection& selection, int index, Qt::KeyboardModifiers modifiers) {
    // Firing the timer at the end makes each click complete before the step checks the selection.
    // The double-click test shows that a click still pending when a double click arrives is
    // dropped.
    selection.leftPress(index, modifiers);
    selection.leftRelease(modifiers);
    selection.noteClick(modifiers);
    selection.clickTimerFired();
}

// One click and the whole selection expected after it.
struct Step {
    int index;
    Qt::KeyboardModifiers modifiers;
    std::set<int> selectedAfter;
};

// A named run of clicks from a starting selection, checked after each click.
struct ClickCase {
    const char* what;
    std::set<int> selectedBefore;
    std::vector<Step> steps;
};

constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

TEST(PreviewSelectionTest, ClicksFollowTheRulesOfPlainCtrlAndShiftClicks) {
    // In the Shift case, the Ctrl click on 2 makes 2 the anchor, so Shift on 5 adds 2 to 5 and
    // keeps 7. A plain click on the lone selected item that was clicked last deselects it, and the
    // next click selects it again.
    const ClickCase cases[] = {
        {"a plain click selects only the clicked item", {1, 3}, {{2, kPlain, {2}}}},
        {"a plain click on one of several selected items keeps only it", {1, 3}, {{3, kPlain, {3}}}},
        {"the single selected, last clicked item is clicked off and on again",
         {},
         {{2, kPlain, {2}}, {2, kPlain, {}}, {2, kPlain, {2}}}},
        {"Ctrl toggles one item without touching the others",
         {},
         {{1, kPlain, {1}}, {3, kCtrl, {1, 3}}, {1, kCtrl, {3}}}},
        {"Shift from item 2 to item 5 adds 2 to 5 to the selection",
         {},
         {{7, kPlain, {7}}, {2, kCtrl, {2, 7}}, {5, kShift, {2, 3, 4, 5, 7}}}},
        {"Shift works upwards from the anchor", {}, {{5, kPlain, {5}}, {2, kShift, {2, 3, 4, 5}}}},
        {"Shift without an earlier click selects the clicked item", {}, {{4, kShift, {4}}}},
    };
    for (const auto& c : cases) {
        // Fresh items and a fresh selection for each case, so no anchor or clicked index carries
        // over between cases.
        PreviewItems items = tenItems();
        PreviewSelection selection(items);
        select(items, c.selectedBefore);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            click(selection, c.steps[i].index, c.steps[i].modifiers);
            EXPECT_EQ(selectedOf(items), c.steps[i].selectedAfter) << c.what << ", step " << i + 1;
        }
    }
}

TEST(PreviewSelectionTest, ShiftClickRangesStartAtTheAnchorOfTheLastCompletedClick) {
    PreviewItems items = tenItems();
    PreviewSelection selection(items);
    // The Shift click moves clickedIndex to 8 but leaves the anchor at 6.
    click(selection, 6, kPlain);
    EXPECT_EQ(selection.anchorIndex(), 6);
    click(selection, 8, kShift);
    EXPECT_EQ(selection.anchorIndex(), 6);
    EXPECT_EQ(selection.clickedIndex(), 8);
    EXPECT_EQ(selectedOf(items), (std::set<int>{6, 7, 8}));
}

TEST(PreviewSelectionTest, ADoubleClickReplacesThePendingClick) {
    PreviewItems items = tenItems();
    PreviewSelection selection(items);
    // On its own, this Ctrl click would toggle 4 on. Here the double click comes before the timer,
    // so the timer finds nothing pending and 4 stays unselected.
    selection.leftPress(4, kCtrl);
    selection.leftRelease(kCtrl);
    selection.noteClick(kCtrl);
    selection.doubleClick();
    selection.clickTimerFired();
    EXPECT_FALSE(selection.clickPending());
    EXPECT_TRUE(selectedOf(items).empty());
}

TEST(PreviewSelectionTest, RightAndMiddleButtonsSelectTheItemAloneUnlessItIsSelected) {
    PreviewItems items = tenItems();
    PreviewSelection selection(items);
    select(items, {1, 2});
    // Item 2 is already selected, so the right press keeps 1 and 2; 5 is not, so it alone is
    // selected.
    selection.rightPress(2, false);
    EXPECT_EQ(selectedOf(items), (std::set<int>{1, 2}));
    selection.rightPress(5, false);
    EXPECT_EQ(selectedOf(items), (std::set<int>{5}));
    selection.rightPress(7, true); // during Auto Surf: only remembered
    EXPECT_EQ(selectedOf(items), (std::set<int>{5}));
    // The Auto Surf press changes no selection but still records 7 as the clicked item.
    EXPECT_EQ(selection.clickedIndex(), 7);
    // The middle press selects 3 alone, replacing 5, even though the last right press came during
    // Auto Surf.
    selection.middlePress(3);
    EXPECT_EQ(selectedOf(items), (std::set<int>{3}));
}

TEST(PreviewSelectionTest, TheKeyboardMovesASingleSelectionOrWithShiftReachesFromTheAnchor) {
    // Shift moves replace the selection with the range from the anchor to the target, unlike a
    // Shift click, which adds to it. Going from 5 back to 1 therefore drops 4 and 5. A plain move
    // makes its target the new anchor.
    PreviewItems items = tenItems();
    PreviewSelection selection(items);
    EXPECT_EQ(selection.current(), -1);
    const struct {
        int to;
        bool extend;
        std::set<int> selected;
        int anchor;
    } steps[] = {
        {3, false, {3}, 3},
        {5, true, {3, 4, 5}, 3},
        {1, true, {1, 2, 3}, 3},
        {6, false, {6}, 6},
        {9, true, {6, 7, 8, 9}, 6},
    };
    for (const auto& step : steps) {
        selection.moveTo(step.to, step.extend);
        EXPECT_EQ(selectedOf(items), step.selected) << "to " << step.to;
        EXPECT_EQ(selection.current(), step.to);
        EXPECT_EQ(selection.anchorIndex(), step.anchor) << "to " << step.to;
    }
    selection.reset();
    selection.moveTo(4, true); // no anchor yet: a single selection
    EXPECT_EQ(selectedOf(items), std::set<int>{4});
}

TEST(PreviewSelectionTest, ADragFromAnItemPressedWithCtrlTakesItAlong) {
    PreviewItems items = tenItems();
    PreviewSelection selection(items);
    select(items, {1});
    selection.leftPress(4, kCtrl);
    EXPECT_EQ(selectedOf(items), std::set<int>{1}) << "a Ctrl press alone selects nothing";
    // Starting the drag adds the Ctrl-pressed item, so the drag carries both 1 and 4.
    selection.takeClickedIntoDrag();
    EXPECT_EQ(selectedOf(items), (std::set<int>{1, 4}));
}

TEST(PreviewKeysTest, NavigationKeysLeadToTheirItemAndStopAtTheEnds) {
    // There are ten items and a page of 4. With no current item (-1), Next and Previous both go to
    // 0 and Last to 9. Moves stop at the ends, so PageDown from 8 gives 9 and PageUp from 2 gives
    // 0.
    const struct {
        Navigation navigation;
        int current;
        int expected;
    } cases[] = {
        {Navigation::Next, -1, 0},     {Navigation::Previous, -1, 0}, {Navigation::Last, -1, 9},
        {Navigation::Next, 3, 4},      {Navigation::Next, 9, 9},      {Navigation::Previous, 3, 2},
        {Navigation::Previous, 0, 0},  {Navigation::PageDown, 3, 7},  {Navigation::PageDown, 8, 9},
        {Navigation::PageUp, 5, 1},    {Navigation::PageUp, 2, 0},    {Navigation::First, 6, 0},
        {Navigation::Last, 2, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NavigationTarget(c.navigation, c.current, 10, 4), c.expected)
            << int(c.navigation) << " from " << c.current;
    // With no items the target is -1, even for Next.
    EXPECT_EQ(NavigationTarget(Navigation::Next, -1, 0, 4), -1) << "no items";
}

TEST(PreviewSelectionTest, MarkingFindsThePathInAnyCaseAndFollowsTheItemThroughASort) {
    // The items are in the order b, a, c, so a.gif sits at index 1.
    PreviewItems items =
        itemsNamed({QStringLiteral("b.gif"), QStringLiteral("a.gif"), QStringLiteral("c.gif")});
    PreviewSelection selection(items);
    items.setSelected(2, true);
    // The path differs from the item's path in case in every part and is still found. Marking also
    // clears the selection that was set on c.gif.
    ASSERT_TRUE(selection.markPath(QStringLiteral("/DATA/collections/travel/A.GIF"), false));
    EXPECT_EQ(selection.markedIndex(), 1);
    EXPECT_TRUE(selection.markMode());
    EXPECT_TRUE(selectedOf(items).empty());
    // After the reorder a.gif comes first, and the mark follows it to index 0 without being set
    // again.
    items.reorder({1, 0, 2});
    EXPECT_EQ(selection.markedIndex(), 0);
    selection.clearMark();
    EXPECT_FALSE(selection.showsMark());
    // A path outside the items' folder is not found.
    EXPECT_FALSE(selection.markPath(QStringLiteral("/elsewhere/a.gif"), false));
}

TEST(PreviewSelectionTest, TheFindMarkSelectsTheFoundItemAndGoesAtTheNextLeftPress) {
    PreviewItems items = tenItems();
    PreviewSelection selection(items);
    // markFound selects the found item alone and makes it the clicked item.
    selection.markFound(4);
    EXPECT_TRUE(selection.findMark());
    EXPECT_TRUE(selection.showsMark());
    EXPECT_EQ(selectedOf(items), std::set<int>{4});
    EXPECT_EQ(selection.clickedIndex(), 4);
    // A left press on any item, here 6, ends the find mark.
    selection.leftPress(6, kPlain);
    EXPECT_FALSE(selection.findMark());
    EXPECT_FALSE(selection.showsMark());
}

TEST(PreviewKeysTest, KeysMapToTheActionsOfTheKeyboardTable) {
    // Ctrl with any key, even Down, is only noted. The keypad modifier does not count as Shift,
    // letters and digits feed type-ahead, and other keys come back as Other.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        PreviewKey expected;
    } cases[] = {
        {Qt::Key_C, kCtrl, {PreviewKeyAction::NoteCtrl}},
        {Qt::Key_Control, kCtrl, {PreviewKeyAction::NoteCtrl}},
        {Qt::Key_Down, kCtrl, {PreviewKeyAction::NoteCtrl}},
        {Qt::Key_Delete, kPlain, {PreviewKeyAction::Delete}},
        {Qt::Key_Space, kPlain, {PreviewKeyAction::Launch}},
        {Qt::Key_Return, kPlain, {PreviewKeyAction::Launch}},
        {Qt::Key_Enter, Qt::KeypadModifier, {PreviewKeyAction::Launch}},
        {Qt::Key_Up, kPlain, {PreviewKeyAction::Navigate, Navigation::Previous, false}},
        {Qt::Key_Down, kShift, {PreviewKeyAction::Navigate, Navigation::Next, true}},
        {Qt::Key_Down, Qt::KeypadModifier, {PreviewKeyAction::Navigate, Navigation::Next, false}},
        {Qt::Key_PageUp, kPlain, {PreviewKeyAction::Navigate, Navigation::PageUp, false}},
        {Qt::Key_PageDown, kShift, {PreviewKeyAction::Navigate, Navigation::PageDown, true}},
        {Qt::Key_Home, kPlain, {PreviewKeyAction::Navigate, Navigation::First, false}},
        {Qt::Key_End, kShift, {PreviewKeyAction::Navigate, Navigation::Last, true}},
        {Qt::Key_N, kPlain, {PreviewKeyAction::TypeAhead}},
        {Qt::Key_7, kPlain, {PreviewKeyAction::TypeAhead}},
        {Qt::Key_Minus, kPlain, {PreviewKeyAction::Other}},
        {Qt::Key_Escape, kPlain, {PreviewKeyAction::Other}},
    };
    for (const auto& c : cases) {
        const PreviewKey key = classifyPreviewKey(c.key, c.modifiers);
        EXPECT_EQ(key.action, c.expected.action) << "key " << c.key;
        // navigation and extend only matter for Navigate, so the other rows leave them at their
        // defaults and they are not compared.
        if (key.action != PreviewKeyAction::Navigate) continue;
        EXPECT_EQ(key.navigation, c.expected.navigation) << "key " << c.key;
        EXPECT_EQ(key.extend, c.expected.extend) << "key " << c.key;
    }
}

TEST(PreviewKeysTest, TypeAheadFindsTheTypedStartOrElseItsFirstLetterOnlyWhileSortedByName) {
    // Case is ignored, so ne finds News Daily and NA finds nature. zq starts no name, so its first
    // letter finds zebra, the first z name, and q finds nothing. Under Date or Size sorting the
    // cases expect no match at all.
    const QStringList names = {QStringLiteral("alpine.gif"), QStringLiteral("News Daily.gif"),
                               QStringLiteral("nature.gif"), QStringLiteral("zebra.gif"),
                               QStringLiteral("Zoo.gif")};
    const struct {
        const char* typed;
        SortKey sortKey;
        std::optional<int> found;
    } cases[] = {
        {"ne", SortKey::Name, 1},
        {"NA", SortKey::Name, 2},
        {"zq", SortKey::Name, 3},
        {"q", SortKey::Name, std::nullopt},
        {"ne", SortKey::Date, std::nullopt},
        {"ne", SortKey::Size, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh buffer for each case, so letters typed in earlier cases do not build up.
        TypeAhead typeAhead;
        // Each letter is uppercased before it is typed, so the buffer always holds upper case and
        // the names are matched against it without regard to case.
        for (const char letter : std::string(c.typed))
            typeAhead.type(QChar(letter).toUpper().unicode(), c.sortKey);
        EXPECT_EQ(FindTypedName(names, typeAhead.take()), c.found) << c.typed;
        // take() both returns the buffer and empties it.
        EXPECT_TRUE(typeAhead.buffer().isEmpty());
    }
}

} // namespace
} // namespace cl
