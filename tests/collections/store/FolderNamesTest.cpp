/*
 * Checks how folders and files are named and listed. The helpers under test are folderKind,
 * FolderDisplayName and RelativeName for folders, and CardlinkerDisplayName for files. The tests
 * also cover which entries the filesIn listing returns, the name order of a newly opened window,
 * and a window following its renamed folder. The folder cases show that only paths below a
 * Collections folder, in any letter case, are collections; everything else follows the channel
 * rules.
 */
#include "StoreFixture.h"

#include <sys/stat.h>

using namespace cl;
using namespace cl::test;

namespace {

struct FolderCase {
    QString below; // path below the data root
    FolderKind kind;
    QString displayName;
    QString relativeName; // to the collections or channels root, by kind; empty: the whole path
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.below.toStdString();
}

class FolderNamesTest : public StoreTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderNamesTest, KindAndNamesFollowThePathBelowTheDataRoot) {
    const FolderCase& c = GetParam();
    const QString folder = folders.dataRoot + c.below;
    EXPECT_EQ(folderKind(folder, folders), c.kind);
    EXPECT_EQ(FolderDisplayName(folder), c.displayName);
    // RelativeName is measured against the collections root or the channels root, depending on the
    // expected kind.
    const QString root = c.kind == FolderKind::Collection ? folders.collectionsRoot : folders.channelsRoot;
    // The folder with its one trailing separator removed. This is what RelativeName returns for a
    // path outside the chosen root, such as "Elsewhere/Sports/".
    const QString wholePath = withTrailingSeparator(folder).chopped(1);
    EXPECT_EQ(RelativeName(folder, root), c.relativeName.isEmpty() ? wholePath : c.relativeName);
}

// "collections/News/" in lower case still counts as a collection with relative name "News", so the
// root is matched without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderNamesTest,
    ::testing::Values(FolderCase{"Collections/Travel/", FolderKind::Collection, "Travel", "Travel"},
                      // A sub-collection shows its own name; its relative name joins both with a backslash.
                      FolderCase{"Collections/Travel/Europe", FolderKind::Collection, "Europe",
                                 "Travel\\Europe"},
                      FolderCase{"collections/News/", FolderKind::Collection, "News", "News"},
                      FolderCase{"Channels/Sports/", FolderKind::Channel, "Sports", "Sports"},
                      // Anything that is not below "Collections" follows the channel rules.
                      FolderCase{"Elsewhere/Sports/", FolderKind::Channel, "Sports", ""}));

// Exactly four characters go, whatever they are: "a.b.gif" keeps "a.b" and "Logo.GIF" keeps
// "Logo".
TEST(CardlinkerNames, DisplayNameDropsTheLastFourCharacters) {
    const std::pair<QString, QString> cases[] = {
        {"banner.gif", "banner"}, {"Logo.GIF", "Logo"}, {"a.b.gif", "a.b"}};
    for (const auto& [file, display] : cases)
        EXPECT_EQ(CardlinkerDisplayName(file), display);
}

// Hidden, read-only and upper-case names are listed. Excluded are the .txt file, anything in the
// subfolder, a directory named folder.gif and a named pipe named pipe.gif.
TEST_F(StoreTest, ListingTakesEveryGifFileOfTheFolderOnly) {
    const QString folder = collection("Mixed");
    for (const char* name : {"plain.gif", "UPPER.GIF", ".hidden.gif", "readonly.gif"})
        addFile(folder, name, "x");
    ::chmod((folder + "readonly.gif").toUtf8().constData(), 0444);
    addFile(folder, "notes.txt", "x");
    addFile(makeFolder(folder + "Sub"), "deeper.gif", "x");
    QDir().mkpath(folder + "folder.gif");
    // mkfifo returns 0 on success. ASSERT ensures the pipe really exists before the listing is
    // checked.
    ASSERT_EQ(::mkfifo((folder + "pipe.gif").toUtf8().constData(), 0600), 0);

    // The expected order is case-sensitive, which puts ".hidden.gif" and "UPPER.GIF" before
    // "plain.gif".
    EXPECT_EQ(filesIn(folder), (QStringList{".hidden.gif", "UPPER.GIF", "plain.gif", "readonly.gif"}));
}

TEST_F(StoreTest, AWindowOpensInNameOrderWithoutRegardToCase) {
    const QString folder = collection("Order");
    for (const char* name : {"beta.gif", "ALPHA2.gif", "gamma.gif", "Alpha.gif"})
        addCardlinker(folder, name);
    const PreviewItems& window = openWindow(folder);
    // Case is ignored, so "Alpha.gif" and "ALPHA2.gif" compare as "alpha.gif" and "alpha2.gif".
    // The '.' sorts before the '2', so Alpha.gif comes first.
    EXPECT_EQ(window.names(), (QStringList{"Alpha.gif", "ALPHA2.gif", "beta.gif", "gamma.gif"}));
    EXPECT_EQ(window.sortKey(), SortKey::Name);
    EXPECT_EQ(window.kind(), FolderKind::Collection);
}

TEST_F(StoreTest, ARenamedFolderTakesItsItemsAlong) {
    const QString old = collection("Old");
    addCardlinker(old, "a.gif");
    PreviewItems& window = openWindow(old);
    const QString renamed = folders.collectionsRoot + "New/";
    ASSERT_TRUE(QDir().rename(old, renamed));

    // Only the window is told about the rename. Both the item path and the row path must follow
    // it.
    window.moveToFolder(renamed);

    EXPECT_EQ(window.folder(), renamed);
    EXPECT_EQ(window.at(0).path, renamed + "a.gif");
    EXPECT_EQ(window.at(0).row.path, renamed + "a.gif");
    // Once the paths match the disk again, a refresh finds nothing changed.
    EXPECT_FALSE(store.RefreshPreview(window).changed());
}

} // namespace
