#include "browser/window/BrowserWindow.h"
#include "browser/menus/CollectionTree.h"
#include "core/LifecycleFixture.h"
#include "document/CardlinkerDocument.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

class BrowserWindowTest : public LifecycleFixture {
protected:
    FieldCipher cipher{testKeys().recordKey};

    void SetUp() override {
        LifecycleFixture::SetUp();
        for (const char* path : {"Sport/Tennis", "Sport/Golf", "Music"})
            std::filesystem::create_directories(folders.CollectionsRoot / path);
        for (const char* file : {"Sport/b club.gif", "Sport/A Club.gif", "Sport/Golf/links.gif", "Music/notes.txt"})
            save(folders.CollectionsRoot / file);
    }

    void save(const std::filesystem::path& file) {
        if (file.extension() != ".gif") {
            writeFile(file, "text");
            return;
        }
        auto doc = CardlinkerDocument::fromGifData(makeGif(120, 60));
        doc->record.siteName = file.stem().string();
        doc->record.siteAddress = "https://example.org/" + file.stem().string();
        ASSERT_EQ(SaveCardlinkerFile(*doc, {}, file, {}, cipher), SaveStatus::Saved);
    }

    static QStringList captions(const QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions()) list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    }
    static QMenu* submenu(const QMenu* menu, const QString& caption) {
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a->menu();
        return nullptr;
    }
};

const CollectionNode* findNode(const std::vector<CollectionNode>& nodes, const QString& name) {
    for (const auto& n : nodes)
        if (n.name == name) return &n;
    return nullptr;
}

} // namespace

TEST_F(BrowserWindowTest, CollectionTreeHasOneLevelOfSubCollectionsAndSortedNames) {
    const auto tree = ReadCollectionTree(folders.CollectionsRoot);
    ASSERT_EQ(tree.size(), 2u);
    const CollectionNode* sport = findNode(tree, "Sport");
    ASSERT_NE(sport, nullptr);
    EXPECT_EQ(sport->cardlinkers, (QStringList{"A Club", "b club"}));
    ASSERT_EQ(sport->subCollections.size(), 2u);
    EXPECT_EQ(sport->subCollections[0].name, "Golf");
    EXPECT_EQ(sport->subCollections[0].cardlinkers, QStringList{"links"});
    EXPECT_EQ(findNode(tree, "Music")->cardlinkers, QStringList{});

    struct Case {
        int height, columns;
    };
    for (const auto& c : {Case{480, 15}, Case{600, 25}, Case{768, 35}, Case{1024, 45}, Case{1200, 55}, Case{700, 0}})
        EXPECT_EQ(menuColumnLength(c.height), c.columns) << c.height;
}

TEST_F(BrowserWindowTest, CollectionsMenuOpensPreviewsAndShowsCardlinkers) {
    TBrowserMainForm browser(*lifecycle);
    browser.setRecordKey(testKeys().recordKey);
    QStringList opened;
    browser.openPreview = [&](const QString& folder) { opened << folder; };
    browser.BuildCollectionMenus(ReadCollectionTree(folders.CollectionsRoot));

    QMenu* sport = submenu(browser.collectionsMenu(), "Sport");
    ASSERT_NE(sport, nullptr);
    EXPECT_EQ(captions(sport), (QStringList{"Open Preview Window", "-", "Direct Access...", "-", "Golf", "Tennis"}));
    EXPECT_EQ(captions(submenu(sport, "Golf")), (QStringList{"Open Preview Window", "-", "links"}));
    QMenu* music = submenu(browser.collectionsMenu(), "Music");
    EXPECT_EQ(captions(music), (QStringList{"Open Preview Window", "-", "Direct Access..."}));
    EXPECT_FALSE(submenu(music, "Direct Access...")->isEnabled()); // no cardlinkers in it

    sport->actions().first()->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(std::filesystem::equivalent(opened.first().toStdString(), folders.CollectionsRoot / "Sport"));

    submenu(sport, "Direct Access...")->actions().at(1)->trigger();
    EXPECT_TRUE(browser.CurrentCardlinker().endsWith("Sport/b club.gif"));
    EXPECT_FALSE(browser.ShowCardlinkerInBrowser("/nowhere/missing.gif")); // the empty state
    EXPECT_TRUE(browser.CurrentCardlinker().isEmpty());
}

TEST_F(BrowserWindowTest, UnbuiltCommandsAreDisabled) {
    TBrowserMainForm browser(*lifecycle);
    EXPECT_EQ(browser.windowTitle(), "Cardlinker Browser");
    EXPECT_EQ(browser.centralWidget()->size(), QSize(602, 292));
    QStringList enabled;
    for (QAction* action : browser.menuBar()->findChildren<QAction*>())
        if (!action->isSeparator() && !action->menu() && action->isEnabled()) enabled << action->text();
    enabled.sort();
    EXPECT_EQ(enabled, (QStringList{"About Cardlinker...", "Editor", "Exit", "Help", "Hide Logo", "Launch at Boot Time"}));
}
