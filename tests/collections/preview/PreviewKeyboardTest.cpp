// The keyboard of a preview window, typed into the window that has the focus as a user types:
// the arrow keys, Home, End and the page keys move the selection, Shift makes it reach from the
// anchor, Delete and Ctrl+R act on what they reach.

#include "PreviewTestSupport.h"

#include "collections/preview/PreviewMenuRules.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace cl::test {
namespace {

// Each test opens a window on the "Keys" collection of twelve cardlinkers, k00.gif to k11.gif. The
// tests expect the window to list them in this order, so index i in names is item i on screen.
class PreviewKeyboardTest : public PreviewWindowsTest {
protected:
    QString folder;
    QStringList names;

    void SetUp() override {
        PreviewWindowsTest::SetUp();
        folder = collection(QStringLiteral("Keys"));
        for (int i = 0; i < 12; ++i)
            names.append(QStringLiteral("k%1.gif").arg(i, 2, 10, QLatin1Char('0')));
        addCardlinkers(folder, names);
    }

    // The names from one item to another, in either direction.
    QStringList namesFrom(int one, int other) const {
        // mid starts at the smaller index, so namesFrom(3, 1) and namesFrom(1, 3) both give k01,
        // k02, k03. This lets a step name a Shift range that reaches upwards from the anchor.
        return names.mid(std::min(one, other), std::abs(other - one) + 1);
    }

    // The slot is placed at the window's current scroll. QRect::bottom() is top + height - 1, so
    // bottom < clientHeight means the last pixel row is inside the client and the whole slot is
    // visible, not just part of it.
    static bool wholeSlotShown(const PreviewWindow& window, int index) {
        const QRect slot = window.layout().slotRect(index, window.items().count(), window.scrollPosition());
        return slot.top() >= 0 && slot.bottom() < window.clientHeight();
    }
};

TEST_F(PreviewKeyboardTest, ArrowsHomeEndAndPagesMoveTheSelectionAndShiftReachesFromTheAnchor) {
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    // If the column were no taller than the client, every slot would be visible from the start and
    // the visibility checks below could never fail.
    ASSERT_LT(window->clientHeight(), window->layout().contentHeight(12)) << "the column must scroll";
    focus(*window);
    // The page is read from the layout rather than written in, so the PageUp and PageDown steps
    // hold at any client height; the steps need page to be at most 11.
    const int page = window->layout().pageItems(window->clientHeight());
    // Traced: the first Down, with no current item, lands on item 0. The plain Down moves to 1 and
    // anchors there, so the Shift steps select 1 to 2 and then 1 to 3. Shift+Home from 11 - page
    // reaches back to 0, and Shift+PageDown keeps that same anchor while reaching down to page.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList selected;
        int current;
    } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, namesFrom(0, 0), 0},
        {Qt::Key_Down, Qt::NoModifier, namesFrom(1, 1), 1},
        {Qt::Key_Down, Qt::ShiftModifier, namesFrom(1, 2), 2},
        {Qt::Key_Down, Qt::ShiftModifier, namesFrom(1, 3), 3},
        {Qt::Key_Up, Qt::NoModifier, namesFrom(2, 2), 2},
        {Qt::Key_End, Qt::NoModifier, namesFrom(11, 11), 11},
        {Qt::Key_PageUp, Qt::NoModifier, namesFrom(11 - page, 11 - page), 11 - page},
        {Qt::Key_Home, Qt::ShiftModifier, namesFrom(0, 11 - page), 0},
        {Qt::Key_PageDown, Qt::ShiftModifier, namesFrom(page, 11 - page), page},
        {Qt::Key_Up, Qt::NoModifier, namesFrom(page - 1, page - 1), page - 1},
    };
    for (const auto& step : steps) {
        typeKey(step.key, step.modifiers);
        EXPECT_EQ(selectedNames(*window), step.selected) << "key " << step.key;
        // This is checked after every key, so each move must scroll its current item fully into
        // view.
        EXPECT_TRUE(wholeSlotShown(*window, step.current)) << "key " << step.key;
    }
}

TEST_F(PreviewKeyboardTest, DeleteActsOnTheItemTheArrowsReached) {
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    focus(*window);
    // The first Down selects k00 and the second k01, which Delete must then act on.
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Down);
    QString question;
    // Answers the confirmation with Yes and keeps its text in question, so the test can check
    // which item it named.
    answerNextModal(QStringLiteral("Yes"), &question);
    typeKey(Qt::Key_Delete);
    EXPECT_TRUE(question.contains(QStringLiteral("k01.gif"))) << question.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("k01.gif")));
    // The deleted file also leaves the window's item list.
    EXPECT_EQ(window->items().count(), 11);
}

TEST_F(PreviewKeyboardTest, ShortcutsWorkAsSoonAsTheWindowIsOpenAndCtrlRReadsEveryItemAgain) {
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    focus(*window);
    // The thumbnails' cache keys are taken before Ctrl+R; a different key afterwards for every
    // item shows each thumbnail was built again.
    std::vector<qint64> before;
    for (const auto& item : window->items().items())
        before.push_back(item.thumbnail.cacheKey());
    // The window became active while it was still being filled, when every command was off.
    typeKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedNames(*window), names);
    typeKey(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(window->items().count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_NE(window->items().at(i).thumbnail.cacheKey(), before[static_cast<size_t>(i)]) << i;
    // Reading again keeps the same twelve names in the same order.
    EXPECT_EQ(window->items().names(), names);
}

TEST_F(PreviewKeyboardTest, ItemCommandsActOnTheChosenItemAndOnlyViewCommandsShowItFirst) {
    QStringList heard;
    // The hooks only record the command and the file name. The expectations show that the browser
    // show is heard before an afterView hook runs, and that an onItem hook runs with no show.
    previews->showInBrowser = [&](const QString& path) { heard << QStringLiteral("show ") + QFileInfo(path).fileName(); };
    previews->afterView[caption::Launch] = [&](const QString& path) {
        heard << QStringLiteral("launch ") + QFileInfo(path).fileName();
    };
    previews->onItem[caption::GetInfo] = [&](const QString& path) {
        heard << QStringLiteral("info ") + QFileInfo(path).fileName();
    };
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    focus(*window);

    // Get Info is chosen on item 2 and runs its hook without showing the item in the browser.
    chooseFromPopup(*window, 2, {caption::GetInfo});
    EXPECT_EQ(heard, QStringList{QStringLiteral("info k02.gif")});
    heard.clear();
    // Launch is a view command, so the same item is shown first and launched after.
    chooseFromPopup(*window, 3, {caption::Launch});
    EXPECT_EQ(heard, (QStringList{QStringLiteral("show k03.gif"), QStringLiteral("launch k03.gif")}));
    heard.clear();
    // Focus is given back to the window after the popups, before typing.
    focus(*window);
    // The popup on item 3 left it current, so Down reaches k04, and Ctrl+L then shows and launches
    // it.
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("show k04.gif"), QStringLiteral("launch k04.gif")}));
    // A command nobody took stays off.
    EXPECT_FALSE(window->menus().action(caption::MailTo)->isEnabled());
}

} // namespace
} // namespace cl::test
