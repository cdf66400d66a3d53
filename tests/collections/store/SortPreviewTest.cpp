#include "StoreFixture.h"

#include "collections/store/SortPreview.h"

using namespace cl;
using namespace cl::test;

namespace {

// Five cardlinkers whose name, date and size orders all differ. Dates are written day.month.year,
// so as text "02.01.04" (2 January 2004) comes before "15.12.03" (15 December 2003).
class SortTest : public StoreTest {
protected:
    QString folder;

    void SetUp() override {
        StoreTest::SetUp();
        store.settings().locale = QLocale(QLocale::German, QLocale::Germany);
        folder = collection("Sorting");
        add("delta.gif", 30, QDate(2003, 12, 15), QTime(9, 0));
        add("Alpha.gif", 10, QDate(2004, 1, 2), QTime(9, 0));
        add("charlie.gif", 20, QDate(2004, 1, 2), QTime(8, 0));
        add("bravo.gif", 10, QDate(2003, 6, 1), QTime(12, 0));
        add("echo.gif", 40, QDate(2004, 1, 2), QTime(9, 0));
    }
    void add(const QString& name, int padding, QDate date, QTime time) {
        setModified(addCardlinker(folder, name, padding), QDateTime(date, time));
    }
};

struct SortCase {
    SortKey previous; // the order the window had before
    SortKey key;
    QStringList expected;
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << sortKeyText(c.previous).toStdString() << " then " << sortKeyText(c.key).toStdString();
}

class SortOrderTest : public SortTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortOrderTest, OrdersByTheRuleOfTheKey) {
    PreviewItems& window = openWindow(folder);
    store.SortPreview(window, GetParam().previous, true);
    window.setSelected(0, true);

    ASSERT_TRUE(store.SortPreview(window, GetParam().key, true));
    EXPECT_EQ(window.names(), GetParam().expected);
    EXPECT_EQ(window.sortKey(), GetParam().key);
    EXPECT_EQ(window.selectionCount(), 0);
    for (int i = 0; i < window.count(); ++i) {
        EXPECT_EQ(window.at(i).row.index, i);
        // Each picture stays with its file: sorting moves thumbnails, it draws none.
        EXPECT_EQ(LabellingRenderer::madeFor(window.at(i).thumbnail), window.at(i).path);
    }
    EXPECT_EQ(listener.nameOrders[window.folder()], window.displayNames());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SortOrderTest,
    ::testing::Values(
        SortCase{
            SortKey::Size, SortKey::Name, {"Alpha.gif", "bravo.gif", "charlie.gif", "delta.gif", "echo.gif"}},
        // The date as text; equal date texts fall back on the name behind them.
        SortCase{
            SortKey::Name, SortKey::Date, {"bravo.gif", "charlie.gif", "Alpha.gif", "echo.gif", "delta.gif"}},
        // Equal sizes (Alpha, bravo) keep the order they had before.
        SortCase{
            SortKey::Name, SortKey::Size, {"Alpha.gif", "bravo.gif", "charlie.gif", "delta.gif", "echo.gif"}},
        SortCase{SortKey::Date,
                 SortKey::Size,
                 {"bravo.gif", "Alpha.gif", "charlie.gif", "delta.gif", "echo.gif"}}));

TEST_F(StoreTest, SortingBySizeWhenAllSizesAreEqualChangesNothing) {
    // Enough items that an unstable sort would visibly shuffle them.
    const QString folder = collection("Same");
    const int count = 24;
    for (int i = 0; i < count; ++i)
        addCardlinker(folder, QString("n%1.gif").arg(i, 2, 10, QChar('0')));
    PreviewItems& window = openWindow(folder);
    std::vector<int> scrambled;
    for (int i = 0; i < count; ++i)
        scrambled.push_back(i * 7 % count);
    window.reorder(scrambled);
    const QStringList before = window.names();

    ASSERT_TRUE(store.SortPreview(window, SortKey::Size));
    EXPECT_EQ(window.names(), before);
}

TEST_F(SortTest, RunsOnlyForAnotherKeyOrWhenForced) {
    PreviewItems& window = openWindow(folder);
    window.reorder({4, 3, 2, 1, 0});
    const QStringList reversed = window.names();

    EXPECT_FALSE(store.SortPreview(window, SortKey::Name));
    EXPECT_EQ(window.names(), reversed);
    EXPECT_TRUE(store.SortPreview(window, SortKey::Name, true));
    EXPECT_NE(window.names(), reversed);

    PreviewItems single(folder, FolderKind::Collection);
    single.append(window.at(0));
    EXPECT_FALSE(store.SortPreview(single, SortKey::Date));
    EXPECT_EQ(single.sortKey(), SortKey::Name);
}

} // namespace
