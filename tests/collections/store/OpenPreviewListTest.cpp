/*
 * Checks OpenPreviewList, which records each open preview window's folder and id. Folders are
 * stored with a trailing separator, and each row's text is " folder | id | ". Lookups ignore a
 * missing trailing separator and letter case, and they match the exact folder only, never a parent
 * or child. When a folder is open in more than one window, the most recently added window is
 * found; removing it falls back to the earlier one.
 */
#include "collections/store/OpenPreviewList.h"

#include <gtest/gtest.h>

using namespace cl;

namespace {

TEST(OpenPreviewList, RowsHoldFolderAndIdInOpeningOrder) {
    OpenPreviewList list;
    const PreviewId travel = list.add("/data/Collections/Travel");
    const PreviewId news = list.add("/data/Channels/News/");
    EXPECT_NE(travel, news);
    EXPECT_EQ(list.texts(), (QStringList{" /data/Collections/Travel/ | " + QString::number(travel) + " | ",
                                         " /data/Channels/News/ | " + QString::number(news) + " | "}));
}

TEST(OpenPreviewList, FindsTheLastRowOfAFolderWhateverItsSpelling) {
    OpenPreviewList list;
    const PreviewId first = list.add("/data/Collections/Travel/");
    list.add("/data/Collections/News/");
    const std::pair<QString, std::optional<PreviewId>> lookups[] = {
        {"/data/Collections/Travel/", first},
        {"/data/Collections/Travel", first},
        {"/data/collections/travel/", first},
        {"/data/Collections/Travel/Europe/", std::nullopt},
        {"/data/Collections/", std::nullopt}};
    for (const auto& [folder, expected] : lookups)
        EXPECT_EQ(list.FindPreviewOf(folder), expected) << folder.toStdString();

    const PreviewId later = list.add("/data/Collections/Travel");
    EXPECT_EQ(list.FindPreviewOf("/data/Collections/Travel/"), later);
    list.remove(later);
    EXPECT_EQ(list.FindPreviewOf("/data/Collections/Travel/"), first);
}

TEST(OpenPreviewList, ARenamedFolderIsFoundOnlyUnderItsNewName) {
    OpenPreviewList list;
    const PreviewId window = list.add("/data/Collections/Old/");
    // setFolder adds the trailing separator as add does, and the old name stops matching at once.
    list.setFolder(window, "/data/Collections/New");
    EXPECT_EQ(list.FindPreviewOf("/data/Collections/New/"), window);
    EXPECT_EQ(list.FindPreviewOf("/data/Collections/Old/"), std::nullopt);
    EXPECT_EQ(list.folderOf(window), "/data/Collections/New/");
}

} // namespace
