/*
 * Tests WindowsIni, which keeps window state for collections in Windows.ini in the settings
 * folder. [Open] lists the preview folders as numbered Preview entries. [Windows] holds geometry
 * keys made of the folder's path relative to the data root, in backslashes with a trailing one,
 * followed by a suffix such as " XCoordinate". Each test builds the collection folders Sport and
 * Group/News, then writes through WindowsIni or by hand and reads back through WindowsIni or
 * IniFile.
 */
#include "core/WindowsIni.h"
#include "base/IniFile.h"
#include "CoreTestFolders.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

class WindowsIniTest : public ::testing::Test {
protected:
    ProgramFolderFixture layout;
    DataFolders folders = layout.resolve();
    // The trailing slash makes each path end in a separator, the same form in which the [Open]
    // entries are stored and compared.
    fs::path sport = folders.CollectionsRoot / "Sport/";
    fs::path news = folders.CollectionsRoot / "Group" / "News/";

    void SetUp() override {
        fs::create_directories(folders.SettingsFolder);
        fs::create_directories(sport);
        fs::create_directories(news);
    }
    WindowsIni windowsIni() const { return WindowsIni(folders.SettingsFolder, folders.DataRoot); }
    fs::path file() const { return folders.SettingsFolder / "Windows.ini"; }
};

} // namespace

TEST_F(WindowsIniTest, OpenPreviewsAreRestoredInOpeningOrder) {
    WindowsIni ini = windowsIni();
    // Entries are numbered from 0 in the order given; a geometry given with a folder is stored
    // too, while nullopt stores none.
    ASSERT_TRUE(ini.SavePreviewList({{news, PreviewGeometry{10, 20, 346, 3}}, {sport, std::nullopt}}));
    EXPECT_EQ(IniFile(file()).value("Open", "Preview 0"), news.string());
    EXPECT_EQ(IniFile(file()).value("Open", "Preview 1"), sport.string());
    EXPECT_EQ(ini.RestorePreviewList(), (std::vector<fs::path>{news, sport}));
    EXPECT_EQ(ini.ReadPreviewGeometry(news), (PreviewGeometry{10, 20, 346, 3}));

    // The next shutdown replaces the whole list.
    ASSERT_TRUE(ini.SavePreviewList({{sport, std::nullopt}}));
    EXPECT_EQ(ini.RestorePreviewList(), (std::vector<fs::path>{sport}));
    // An empty list leaves no Preview entries at all.
    ASSERT_TRUE(ini.SavePreviewList({}));
    EXPECT_TRUE(ini.RestorePreviewList().empty());
}

TEST_F(WindowsIniTest, OnlyExistingCollectionFoldersAreRestored) {
    writeFile(file(), "[Open]\r\n"
                      "Preview 2=" +
                          sport.string() +
                          "\r\n"
                          "Preview 0=" +
                          (folders.CollectionsRoot / "Gone/").string() +
                          "\r\n"
                          "Preview 1=/etc/\r\n"
                          "Preview 3=" +
                          (folders.CollectionsRoot / ".." / ".." / "..").string() +
                          "\r\n"
                          "Preview x=" +
                          news.string() +
                          "\r\n"
                          "Preview 10=" +
                          news.string() + "\r\n");
    // Entries are ordered by their number: 0 (Gone, missing), 1 (/etc, outside the root) and 3
    // (climbing out of the root) are dropped, and Preview x has no number. That leaves 2 before
    // 10, a numeric order where text order would put 10 first.
    EXPECT_EQ(windowsIni().RestorePreviewList(), (std::vector<fs::path>{sport, news}));
}

TEST_F(WindowsIniTest, ARenamedCollectionKeepsItsWindowEntries) {
    struct Case {
        std::string oldName, newName, keyBefore, keyAfter;
    };
    // The old name matches whole path segments of any depth and in either letter case, and may
    // span several segments written with either slash. Sportive, which only starts with Sport,
    // does not match, and neither do keys outside Collections.
    const Case cases[] = {
        {"Sport", "Games", "Collections\\Sport\\", "Collections\\Games\\"},
        {"sport", "Games", "Collections\\Sport\\", "Collections\\Games\\"},
        {"Group", "Team", "Collections\\Group\\News\\", "Collections\\Team\\News\\"},
        {"News", "Press", "Collections\\Group\\News\\", "Collections\\Group\\Press\\"},
        {"Group\\News", "Other\\Press", "Collections\\Group\\News\\", "Collections\\Other\\Press\\"},
        {"Group/News", "Group/Press", "Collections\\Group\\News\\", "Collections\\Group\\Press\\"},
        {"Sport", "Games", "Collections\\Sportive\\", "Collections\\Sportive\\"},
        {"Sport", "Games", "Channels\\Sport\\", "Channels\\Sport\\"},
    };
    const std::string suffixes[] = {" XCoordinate", " YCoordinate", " Height", " scrollPos"};
    for (const auto& c : cases) {
        // The Keep entry belongs to another collection and must come through unchanged.
        std::string content = "[Windows]\r\nCollections\\Keep\\ Height=400\r\n";
        for (int i = 0; i < 4; ++i)
            content += c.keyBefore + suffixes[i] + "=" + std::to_string(100 + i) + "\r\n";
        writeFile(file(), content);
        ASSERT_TRUE(windowsIni().RenameCollectionInWindowEntries(c.oldName, c.newName)) << c.oldName;
        const IniFile ini(file());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ini.value("Windows", c.keyAfter + suffixes[i]), std::to_string(100 + i)) << c.oldName;
        EXPECT_EQ(ini.value("Windows", "Collections\\Keep\\ Height"), "400");
        // Five keys remain, so renamed keys replace the old ones instead of being added beside
        // them.
        EXPECT_EQ(ini.keys("Windows").size(), 5u) << c.oldName;
    }
}

TEST_F(WindowsIniTest, EntriesOfVanishedCollectionsAreRemoved) {
    fs::create_directories(folders.CollectionsRoot / "Mixed Case");
    writeFile(file(), "[Open]\r\nPreview 0=" + sport.string() +
                          "\r\n"
                          "[Windows]\r\n"
                          "Collections\\Sport\\ XCoordinate=1\r\n"
                          "Collections\\Gone\\ XCoordinate=2\r\n"
                          "Collections\\Group\\News\\ Height=3\r\n"
                          "Collections\\Group\\Gone\\ Height=4\r\n"
                          "collections\\mixed case\\ scrollPos=5\r\n"
                          "..\\..\\ YCoordinate=6\r\n"
                          "NoPathAtAll=7\r\n");
    ASSERT_TRUE(windowsIni().RemoveStaleWindowEntries());
    const IniFile ini(file());
    EXPECT_EQ(
        ini.keys("Windows"),
        (std::vector<std::string>{"Collections\\Sport\\ XCoordinate", "Collections\\Group\\News\\ Height",
                                  "collections\\mixed case\\ scrollPos", "NoPathAtAll"}));
    // Only [Windows] is pruned; the [Open] list is left as it was.
    EXPECT_EQ(ini.value("Open", "Preview 0"), sport.string());
}

TEST_F(WindowsIniTest, GeometryKeysAreRelativeToTheCardlinkersFolder) {
    WindowsIni ini = windowsIni();
    EXPECT_EQ(ini.windowKeyPrefix(sport), "Collections\\Sport\\");
    EXPECT_EQ(ini.windowKeyPrefix(news), "Collections\\Group\\News\\");
    // A folder outside the data root has no key prefix, so no geometry can be stored for it.
    EXPECT_EQ(ini.windowKeyPrefix(layout.root / "elsewhere"), std::nullopt);
    EXPECT_EQ(ini.ReadPreviewGeometry(sport), PreviewGeometry{}); // nothing stored: zeros
    ASSERT_TRUE(ini.WritePreviewGeometry(sport, {300, 200, 500, 12}));
    // Values are written as plain decimal text under the prefix plus the suffix.
    EXPECT_EQ(IniFile(file()).value("Windows", "Collections\\Sport\\ XCoordinate"), "300");
    EXPECT_EQ(ini.ReadPreviewGeometry(sport), (PreviewGeometry{300, 200, 500, 12}));
}
