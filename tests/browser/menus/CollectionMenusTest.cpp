// The "Collections" menu, the jump menu and the column breaks, opened with clicks.

#include "HubFixture.h"

#include "browser/menus/CollectionFolders.h"
#include "browser/menus/CollectionTree.h"
#include "browser/menus/MenuColumns.h"
#include "collections/store/FolderListing.h"

#include <QSignalSpy>
#include <QTest>

using namespace cl;
using namespace cl::test;

namespace {

// Builds collections and cardlinkers whose names differ only in case, plus one nested level:
// Sport/Tennis and Sport/golf, with one cardlinker in golf.
class CollectionMenusTest : public HubFixture {
protected:
    QString sport, music;

    void SetUp() override {
        HubFixture::SetUp();
        // collection() returns the folder path with a trailing slash, so sport + "golf/" is the
        // sub-folder and names can be appended directly.
        sport = collection("Sport");
        music = collection("music");
        collection("Sport/Tennis");
        collection("Sport/golf");
        addCardlinker(sport, "b club");
        addCardlinker(sport, "A Club");
        addCardlinker(sport + "golf/", "links");
    }
};

} // namespace

TEST_F(CollectionMenusTest, FoldersAreListedInNameOrderWithoutRegardToCase) {
    collection("apple");
    addCardlinker(music, "Zither");
    addCardlinker(music, "banjo");
    // The English collator sorts without regard to case, so "apple", "music" and "Sport" come out
    // in that order, although a plain code-point sort would put "Sport" before both lowercase
    // names.
    CollectionFolders listing(root(), NameCollator(QLocale(QLocale::English)));
    EXPECT_EQ(listing.collections(), (QStringList{"apple", "music", "Sport"}));
    // "golf" comes before "Tennis" for the same reason.
    EXPECT_EQ(listing.contents(sport).subFolders, (QStringList{"golf", "Tennis"}));
    EXPECT_EQ(listing.contents(music).names(), (QStringList{"banjo", "Zither"}));

    // A window's own order is kept; a file added later follows it, one removed leaves it.
    listing.setCardlinkerOrder(music, {"Zither", "banjo"});
    EXPECT_EQ(listing.contents(music).names(), (QStringList{"Zither", "banjo"}));
    // The file is added after the order was set, so it is expected at the end ("Zither",
    // "accordion") and not sorted before "Zither".
    addCardlinker(music, "accordion");
    QFile::remove(music + "banjo.gif");
    EXPECT_EQ(listing.contents(music).names(), (QStringList{"Zither", "accordion"}));

    // The tree is read from disk below the listing's root; its three top entries are apple, music
    // and Sport, so Sport is at index 2.
    const auto tree = ReadCollectionTree(listing.root().toStdString());
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[2].name, "Sport");
    // "A Club" comes before "b club" because case is ignored.
    EXPECT_EQ(tree[2].cardlinkers, (QStringList{"A Club", "b club"}));
    // The first sub-collection is golf, which sorts before Tennis, and holds the single cardlinker
    // "links".
    EXPECT_EQ(tree[2].subCollections[0].cardlinkers, QStringList{"links"});
}

TEST_F(CollectionMenusTest, SubCollectionsFollowDirectAccessInTheirOrder) {
    startHub();
    QMenu* collections = openTopMenu("Collections");
    ASSERT_NE(collections, nullptr);
    EXPECT_EQ(captions(*collections), (QStringList{"music", "Sport"}));
    QMenu* sportMenu = openSubMenu(*collections, "Sport");
    ASSERT_NE(sportMenu, nullptr);
    // Sport's menu has the preview entry, a separator, Direct Access, a second separator, and then
    // its sub-collections in name order.
    EXPECT_EQ(captions(*sportMenu),
              (QStringList{"Open Preview Window", "-", "Direct Access...", "-", "golf", "Tennis"}));
    QMenu* direct = openSubMenu(*sportMenu, "Direct Access...");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(captions(*direct), (QStringList{"A Club", "b club"}));
    QMenu* golf = openSubMenu(*sportMenu, "golf");
    ASSERT_NE(golf, nullptr);
    // golf has no sub-collections, and its expected captions list its cardlinker directly after
    // the separator, with no Direct Access entry.
    EXPECT_EQ(captions(*golf), (QStringList{"Open Preview Window", "-", "links"}));

    // A collection without cardlinkers offers no direct access.
    QMenu* musicMenu = openSubMenu(*openTopMenu("Collections"), "music");
    ASSERT_NE(musicMenu, nullptr);
    EXPECT_EQ(captions(*musicMenu), (QStringList{"Open Preview Window", "-", "Direct Access..."}));
    // The entry is shown but disabled.
    EXPECT_FALSE(entry(*musicMenu, "Direct Access...")->isEnabled());

    // The jump menu: a plain entry, or the collection itself followed by its sub-collections.
    menus().PopupJumpMenu({100, 100});
    // The jump menu is opened at a screen position, and its "Collections:" entry opens a sub-menu.
    QMenu* jumpCollections = openSubMenu(*menus().jumpMenu(), "Collections:");
    ASSERT_NE(jumpCollections, nullptr);
    EXPECT_EQ(captions(*jumpCollections), (QStringList{"music", "Sport"}));
    // music has no sub-collections, so its jump entry is a plain action without a sub-menu.
    EXPECT_EQ(entry(*jumpCollections, "music")->menu(), nullptr);
    QMenu* sportJump = openSubMenu(*jumpCollections, "Sport");
    ASSERT_NE(sportJump, nullptr);
    // Sport's jump sub-menu starts with Sport itself, so the collection can still be chosen,
    // followed by its sub-collections.
    EXPECT_EQ(captions(*sportJump), (QStringList{"Sport", "golf", "Tennis"}));
}

TEST_F(CollectionMenusTest, ColumnLengthFollowsTheScreenHeight) {
    struct Case {
        int height, length;
    };
    // Expected lengths: 480 gives 15, 600 gives 25, 768 gives 35, 1024 gives 45, and 1026 and 1200
    // give 55; 700 and 1025 are expected to give 0.
    for (const Case& c : {Case{480, 15}, Case{600, 25}, Case{768, 35}, Case{1024, 45}, Case{1026, 55},
                          Case{1200, 55}, Case{700, 0}, Case{1025, 0}})
        EXPECT_EQ(menuColumnLength(c.height), c.length) << c.height;
}

TEST_F(CollectionMenusTest, EightyCardlinkersMakeColumnsOf35And35And10) {
    const QString big = collection("Big");
    for (int i = 0; i < 80; ++i)
        addCardlinker(big, QString("site %1").arg(i, 2, 10, QLatin1Char('0')));
    startHub();
    // The test expects a column length of 35, the value listed above for a height of 768, so the
    // 80 entries split into 35, 35 and 10.
    QMenu* direct = openPath({"Collections", "Big", "Direct Access..."});
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(direct->actions().size(), 80);
    // A new column starts where an entry's x position differs from the previous entry's x
    // position.
    QList<int> columnStarts; // positions whose entry begins a new column
    for (int i = 1; i < 80; ++i)
        if (direct->actionGeometry(direct->actions()[i]).x() !=
            direct->actionGeometry(direct->actions()[i - 1]).x())
            columnStarts << i;
    EXPECT_EQ(columnStarts, (QList<int>{35, 70}));
    // All of it stays on the screen.
    EXPECT_LE(direct->geometry().bottom(), 768);
    EXPECT_GE(direct->geometry().top(), 0);
}

TEST_F(CollectionMenusTest, CtrlShowsACardlinkerWithoutLaunchingIt) {
    startHub();
    struct Case {
        Qt::KeyboardModifiers modifiers;
        QString name;
        int launches;
    };
    for (const Case& c : {Case{Qt::NoModifier, "A Club", 1}, Case{Qt::ControlModifier, "b club", 0}}) {
        // launches is the fixture's counter, raised by hub.launchCurrent; it is reset for each
        // case.
        launches = 0;
        QMenu* direct = openPath({"Collections", "Sport", "Direct Access..."});
        ASSERT_NE(direct, nullptr);
        // A plain click on "A Club" is expected to launch once, and a Ctrl-click on "b club" is
        // expected not to launch.
        choose(*direct, c.name, c.modifiers);
        // In both cases the clicked cardlinker becomes the current one.
        EXPECT_EQ(browser->CurrentCardlinker(), sport + c.name + ".gif");
        EXPECT_EQ(launches, c.launches) << c.name.toStdString();
    }
}

TEST_F(CollectionMenusTest, FoldersMadeOrRemovedOutsideTheProgramComeAndGo) {
    startHub();
    QSignalSpy changed(&menus(), &BrowserMenus::collectionsChanged);
    // Flattens the preview windows' collection targets one level deep, naming each sub-collection
    // "parent/sub".
    const auto targetNames = [this] {
        QStringList names;
        for (const CollectionTarget& target : previews->collectionTargets()) {
            names << target.name;
            for (const CollectionTarget& sub : target.subCollections)
                names << target.name + "/" + sub.name;
        }
        return names;
    };

    // The folders and the file are made directly on disk, so only the program's watching of the
    // folders can notice them.
    QDir().mkpath(root() + "Travel/Europe");
    addCardlinker(root() + "Travel/", "rome");
    // Waits up to ten seconds for the menus to report the change.
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(targetNames(),
              (QStringList{"music", "Sport", "Sport/golf", "Sport/Tennis", "Travel", "Travel/Europe"}));
    QMenu* collections = openTopMenu("Collections");
    ASSERT_NE(collections, nullptr);
    EXPECT_EQ(captions(*collections), (QStringList{"music", "Sport", "Travel"}));
    QMenu* travel = openSubMenu(*collections, "Travel");
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(captions(*travel),
              (QStringList{"Open Preview Window", "-", "Direct Access...", "-", "Europe"}));
    closeMenus();

    // music is removed and Rugby is added at once; the wait polls until music is gone and six
    // targets remain: Sport, Sport/golf, Sport/Rugby, Sport/Tennis, Travel and Travel/Europe.
    QDir(music).removeRecursively();
    QDir().mkpath(sport + "Rugby");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return targetNames().size() == 6 && !targetNames().contains("music"); }));
    // The signal may already have fired during the polling, so either a new emission or at least
    // two emissions in total is accepted.
    ASSERT_TRUE(changed.wait(10000) || changed.size() >= 2);
    EXPECT_EQ(captions(*openTopMenu("Collections")), (QStringList{"Sport", "Travel"}));
    EXPECT_EQ(captions(*openSubMenu(*openTopMenu("Collections"), "Sport")),
              (QStringList{"Open Preview Window", "-", "Direct Access...", "-", "golf", "Rugby", "Tennis"}));
}
