/*
 * Checks that counting a collections tree gives the number of collections and sub-collections, the
 * number of GIF cardlinkers lying directly in them, and their total bytes. It also checks that
 * these figures appear as text in StatisticsWindow and in the kilobyte disk-space text, which uses
 * the grouping separators of the given locale.
 */
#include "SearchFixture.h"

#include "search/overview/CollectionStatistics.h"
#include "search/overview/StatisticsWindow.h"

#include <QFileInfo>

namespace cl::test {
namespace {

TEST(StatisticsTest, CountsCollectionsSubCollectionsAndTheirGifFilesOnly) {
    Library library;
    const qint64 a = QFileInfo(library.add("Travel", "a.gif")).size();
    const qint64 b = QFileInfo(library.add("Travel/Europe", "b.GIF")).size();
    const qint64 c = QFileInfo(library.addFile("Music", "c.gif", std::string(5000, 'x'))).size();
    library.addFile("Music", "notes.txt", std::string(9000, 'x'));
    library.addFile("Travel/Europe/deeper", "d.gif", std::string(9000, 'x')); // below a sub-collection
    library.folder("Empty");
    library.addFile("", "loose.gif", std::string(9000, 'x'));

    // Only a, b and c count: the uppercase extension still matches, while the text file, the file
    // two levels down and the loose file at the root are left out.
    const CollectionStatistics stats = CollectionStatistics::count(library.root());
    EXPECT_EQ(stats.collections, 4); // Empty, Music, Travel, Travel/Europe
    EXPECT_EQ(stats.cardlinkers, 3);
    EXPECT_EQ(stats.bytes, static_cast<std::uint64_t>(a + b + c));
    // The C locale has no grouping, and bytes are divided by 1024 with any remainder dropped.
    EXPECT_EQ(stats.diskSpaceText(QLocale::c()), QString::number((a + b + c) / 1024) + "KB");
}

TEST(StatisticsTest, ANewUserSeesZeros) {
    Library library;
    const CollectionStatistics stats = CollectionStatistics::count(library.root());
    StatisticsWindow window(stats);
    EXPECT_EQ(window.collectionsValue()->text(), "0");
    EXPECT_EQ(window.cardlinkersValue()->text(), "0");
    EXPECT_EQ(window.diskSpaceValue()->text(), "0KB");
}

TEST(StatisticsTest, LargeLibrariesKeepEveryKilobyteWithTheLocalesSeparators) {
    CollectionStatistics stats;
    stats.bytes = 5ULL * 1024 * 1024 * 1024 + 2047; // beyond 32 bits
    // 5 × 1024³ + 2047 bytes divided by 1024 is 5,242,880 plus 1, and the leftover 1023 bytes are
    // dropped. Only the group separator differs between the two locales.
    EXPECT_EQ(stats.diskSpaceText(QLocale(QLocale::English, QLocale::UnitedStates)), "5,242,881KB");
    EXPECT_EQ(stats.diskSpaceText(QLocale(QLocale::German, QLocale::Germany)), "5.242.881KB");
}

} // namespace
} // namespace cl::test
