/*
 * These tests drive the fixture's store and read the dialogs it raises through the fixture's
 * dialogs recorder. ShowCollectionInfo must raise exactly one centred dialog with a single OK
 * button. Its text gives the folder kind, the path below that kind's folder, the item count and
 * the summed size in whole kilobytes. EditAllowed passes collection items silently and refuses
 * channel items with a message.
 */
#include "StoreFixture.h"

#include "collections/store/CollectionInfo.h"
#include "collections/store/StoreMessages.h"

using namespace cl;
using namespace cl::test;

namespace {

struct InfoCase {
    QString below; // the folder below the data root
    std::vector<qint64> sizes;
    QString text;
};

// Prints only the folder, so a failing instance shows which case it was.
void PrintTo(const InfoCase& c, std::ostream* os) {
    *os << c.below.toStdString();
}

class CollectionInfoTest : public StoreTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(CollectionInfoTest, NamesPathCountAndWholeKilobytes) {
    const InfoCase& c = GetParam();
    const QString folder = folders.dataRoot + c.below;
    // folderKind decides Collection or Channel from where the folder sits under the data root.
    PreviewItems window(folder, folderKind(folder, folders));
    for (const qint64 size : c.sizes)
        window.append(PreviewItem{{}, false, {}, PreviewRow{"x.gif", {}, size, {}, 0, {}}});

    store.ShowCollectionInfo(window);

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, c.text);
    EXPECT_EQ(dialogs.asked[0].buttons, QStringList{"OK"});
    EXPECT_EQ(dialogs.asked[0].alignment, Alignment::Center);
}

// Sizes are summed before rounding down: 2047 bytes gives 1KB, and 1024*2000 + 1200 bytes gives
// 2001.17, shown as 2,001KB. Nested folders are joined with a backslash, the count takes the
// singular only for one, and lines break with "\n\r".
INSTANTIATE_TEST_SUITE_P(
    Folders, CollectionInfoTest,
    ::testing::Values(
        InfoCase{
            "Collections/Empty/",
            {},
            "Collection Path: Empty\n\r\n\rCollection contains 0 Cardlinkers,\n\roccupying a total of 0KB"},
        InfoCase{"Collections/One/",
                 {2047},
                 "Collection Path: One\n\r\n\rCollection contains 1 Cardlinker,\n\roccupying a total of 1KB"},
        // The sizes are summed before dividing; the result carries thousands separators.
        InfoCase{"Collections/Travel/Europe/",
                 {1024 * 1500 + 600, 1024 * 500 + 600},
                 "Collection Path: Travel\\Europe\n\r\n\rCollection contains 2 Cardlinkers,\n\roccupying a "
                 "total of 2,001KB"},
        InfoCase{"Channels/Sports/",
                 {1024, 1024, 1024},
                 "Channel Path: Sports\n\r\n\rChannel contains 3 Cardlinkers,\n\roccupying a total of 3KB"}));

TEST(InfoMenu, CaptionFollowsTheKind) {
    EXPECT_EQ(InfoMenuCaption(FolderKind::Collection), "Collection Info...");
    EXPECT_EQ(InfoMenuCaption(FolderKind::Channel), "Channel Info...");
}

// Allowed edits raise no dialog, while a refused one names the channel message.
TEST_F(StoreTest, OnlyCollectionCardlinkersMayBeEdited) {
    EXPECT_TRUE(store.EditAllowed(collection("Mine") + "a.gif"));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(store.EditAllowed(channel("News") + "a.gif"));
    EXPECT_EQ(dialogs.texts(), QStringList{message::EditChannelCardlinker});
}

} // namespace
