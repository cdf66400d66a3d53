/*
 * Checks how a preview window follows changes made to its folder outside the store, through
 * RefreshPreview. Each test opens a window through the fixture, changes files on disk, refreshes,
 * and compares the window's names and the RefreshOutcome counts with what should have happened.
 * The read and render counters kept by the fixture's fakes show which files were touched again: an
 * unchanged file must not be read a second time, and a changed one must be read exactly once. The
 * listener's last name order for the folder shows that the store reported the new order, with
 * names given without their extension.
 */
#include "StoreFixture.h"

#include <cstdio>
#include <functional>

using namespace cl;
using namespace cl::test;

namespace {

// Two collections: the watched one holds a.gif, b.gif and c.gif, and the other holds z.gif, so
// items can be copied between two windows and both refreshed.
class RefreshTest : public StoreTest {
protected:
    QString folder;
    QString other;

    // The base SetUp creates the root folders and sets the master password before any cardlinker
    // is written.
    void SetUp() override {
        StoreTest::SetUp();
        folder = collection("Watched");
        other = collection("Other");
        for (const char* name : {"a.gif", "b.gif", "c.gif"})
            addCardlinker(folder, name);
        addCardlinker(other, "z.gif");
    }
};

TEST_F(RefreshTest, FollowsFilesAddedRemovedAndRenamedOutside) {
    PreviewItems& window = openWindow(folder);
    givePassword(folder + "b.gif", "bee");
    // "0-new.gif" sorts before "a.gif", so with the default automatic sort it must come first
    // after the refresh.
    addCardlinker(folder, "0-new.gif");
    // b.gif's password entry must go with the file, as the check on the password below shows.
    QFile::remove(folder + "b.gif");
    // Same count as before, another name: noticed all the same.
    QFile::rename(folder + "c.gif", folder + "renamed.gif");

    const RefreshOutcome outcome = store.RefreshPreview(window);

    // A rename counts as one removal and one addition: added is 0-new.gif and renamed.gif, and
    // removed is b.gif and c.gif.
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.removed, 2);
    EXPECT_EQ(window.names(), (QStringList{"0-new.gif", "a.gif", "renamed.gif"}));
    EXPECT_EQ(passwordOf(folder + "b.gif"), "");
    EXPECT_EQ(listener.nameOrders[window.folder()], (QStringList{"0-new", "a", "renamed"}));
}

TEST_F(RefreshTest, WithoutAutomaticSortNewItemsStayAtTheEnd) {
    // The fixture starts in "Auto"; with "Off" the refresh appends new items instead of sorting
    // them in.
    store.settings().sortPreviewMode = "Off";
    PreviewItems& window = openWindow(folder);
    addCardlinker(folder, "0-new.gif");
    store.RefreshPreview(window);
    EXPECT_EQ(window.names(), (QStringList{"a.gif", "b.gif", "c.gif", "0-new.gif"}));
    EXPECT_EQ(listener.nameOrders[window.folder()], (QStringList{"a", "b", "c", "0-new"}));
}

TEST_F(RefreshTest, AFileThatCannotBeLoadedIsLeftOutAndNotTriedAgainUnchanged) {
    // The renderer fails for b.gif, so the item is dropped when the window opens.
    renderer.unloadable = {"b.gif"};
    PreviewItems& window = openWindow(folder);
    EXPECT_EQ(window.names(), (QStringList{"a.gif", "c.gif"}));
    store.RefreshPreview(window);
    store.RefreshPreview(window);
    // Each counter stays at 1 after two refreshes: the unloadable file, unchanged on disk, is
    // neither rendered nor read again.
    EXPECT_EQ(renderer.renders[folder + "b.gif"], 1);
    EXPECT_EQ(reader.reads[folder + "b.gif"], 1);
}

// Reading a record is the expensive part; every operation below works from what is known already.
TEST_F(RefreshTest, AnUnchangedFileIsNeverReadAgain) {
    PreviewItems& window = openWindow(folder);
    PreviewItems& source = openWindow(other);
    // Four reads, one for each file in the two windows: three in the watched folder and z.gif in
    // the other.
    const std::map<QString, int> afterOpening = reader.reads;
    EXPECT_EQ(afterOpening.size(), 4u);
    for (const auto& [path, count] : afterOpening)
        EXPECT_EQ(count, 1) << path.toStdString();

    for (const SortKey key : {SortKey::Date, SortKey::Size, SortKey::Name})
        store.SortPreview(window, key);
    // Drags z.gif from the other window and pastes it into the watched folder, so a new file
    // appears there without being read.
    select(source, {"z.gif"});
    store.Copy(source, CopyPurpose::Drag);
    store.PasteIntoFolder(window);
    store.RefreshPreview(window);
    store.RefreshPreview(source);
    EXPECT_EQ(reader.reads, afterOpening); // not even the pasted copy was read

    // A file written anew is read once more, and only that one.
    addCardlinker(folder, "a.gif", 25);
    const RefreshOutcome outcome = store.RefreshPreview(window, RerenderRequest{folder + "a.gif", true});
    EXPECT_TRUE(outcome.redrawn);
    EXPECT_EQ(reader.reads[folder + "a.gif"], 2);
    // Five is the four reads made on opening plus the one new read of a.gif.
    EXPECT_EQ(reader.total(), 5);
    const PreviewItem& item = window.at(*window.indexOfName("a.gif"));
    // The row's size equals the rewritten file's size, so the row comes from the new read.
    EXPECT_EQ(item.row.size, static_cast<qint64>(bytes(folder + "a.gif").size()));
}

// A file changed under its own name is read and drawn again; the others are not touched.
TEST_F(RefreshTest, AFileChangedInPlaceIsReadAndDrawnAgain) {
    // Three days ahead, so every changed date differs from the date the files were created with.
    const QDateTime later = QDateTime::currentDateTime().addDays(3);
    const struct {
        const char* what;
        std::function<void(const QString& path)> change;
    } cases[] = {
        {"written over in place",
         [&](const QString& path) {
             // longer.gif is made in the other collection, so the watched folder gains no new
             // name; only its bytes are copied over b.gif.
             const std::string longer = bytes(addCardlinker(other, "longer.gif", 300));
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             ASSERT_EQ(file.write(longer.data(), static_cast<qint64>(longer.size())),
                       static_cast<qint64>(longer.size()));
             file.close();
             setModified(path, later);
         }},
        {"given a new date", [&](const QString& path) { setModified(path, later.addDays(1)); }},
        {"replaced by a rename, same size and date",
         [&](const QString& path) {
             // Name, size, date and contents stay equal, and only the file itself is replaced. The
             // refresh must still read it again, as the checks below require.
             const QString twin = addFile(folder, ".twin", bytes(path));
             setModified(twin, QFileInfo(path).lastModified());
             ASSERT_EQ(::rename(QFile::encodeName(twin).constData(), QFile::encodeName(path).constData()), 0);
         }},
    };
    // Each case opens a fresh window and unregisters it at the end, so every case starts from a
    // window that has read the current b.gif.
    for (const auto& c : cases) {
        PreviewItems& window = openWindow(folder);
        const QString path = folder + "b.gif";
        // A snapshot taken after opening, so each case's counts are compared with its own starting
        // point.
        const auto readsBefore = reader.reads;
        const int rendersBefore = renderer.renders[path];
        c.change(path);

        const RefreshOutcome outcome = store.RefreshPreview(window);

        EXPECT_EQ(outcome.reread, 1) << c.what;
        EXPECT_EQ(reader.reads[path], readsBefore.at(path) + 1) << c.what;
        EXPECT_EQ(renderer.renders[path], rendersBefore + 1) << c.what;
        for (const char* unchanged : {"a.gif", "c.gif"})
            EXPECT_EQ(reader.reads[folder + unchanged], readsBefore.at(folder + unchanged)) << c.what;
        const PreviewRow& row = window.at(*window.indexOfName("b.gif")).row;
        EXPECT_EQ(row.stamp, StampOf(path)) << c.what;
        EXPECT_EQ(row.size, QFileInfo(path).size()) << c.what;
        // The new stamp is kept after the reread, so a second refresh finds nothing changed.
        EXPECT_EQ(store.RefreshPreview(window).reread, 0) << c.what << ": read once only";
        store.openPreviews().remove(*store.openPreviews().FindPreviewOf(folder));
    }
}

TEST_F(RefreshTest, AFileGivenANewDateTakesItsNewPlaceWhenSortedByDate) {
    // Dates of one month, so that their texts sort as the days do.
    const QDateTime first(QDate(2020, 1, 1), QTime(10, 0));
    // The dates rise with the names, so the date order and the name order agree until a.gif is
    // given a later date.
    setModified(folder + "a.gif", first.addDays(1));
    setModified(folder + "b.gif", first.addDays(2));
    setModified(folder + "c.gif", first.addDays(3));
    PreviewItems& window = openWindow(folder);
    store.SortPreview(window, SortKey::Date);
    ASSERT_EQ(window.names(), (QStringList{"a.gif", "b.gif", "c.gif"}));
    // Eight days after the start, a.gif is now the newest and must move to the end.
    setModified(folder + "a.gif", first.addDays(8));
    store.RefreshPreview(window);
    EXPECT_EQ(window.names(), (QStringList{"b.gif", "c.gif", "a.gif"}));
    EXPECT_EQ(listener.nameOrders[window.folder()], (QStringList{"b", "c", "a"}));
}

TEST_F(RefreshTest, TheRefreshCommandReadsEveryItemAgain) {
    PreviewItems& window = openWindow(folder);
    // Reread::All reads every item again whatever its stamp, so each counter is the opening read
    // or render plus this one.
    const RefreshOutcome outcome = store.RefreshPreview(window, std::nullopt, Reread::All);
    EXPECT_EQ(outcome.reread, 3);
    for (const char* name : {"a.gif", "b.gif", "c.gif"}) {
        EXPECT_EQ(reader.reads[folder + name], 2) << name;
        EXPECT_EQ(renderer.renders[folder + name], 2) << name;
    }
}

TEST_F(RefreshTest, AChangedFileThatNoLongerLoadsLeavesTheWindowButKeepsItsPassword) {
    PreviewItems& window = openWindow(folder);
    givePassword(folder + "b.gif", "bee");
    // b.gif's date is changed, so the refresh reads it again; the render then fails and the item
    // leaves the window.
    renderer.unloadable = {"b.gif"};
    setModified(folder + "b.gif", QDateTime::currentDateTime().addDays(1));
    store.RefreshPreview(window);
    EXPECT_EQ(window.names(), (QStringList{"a.gif", "c.gif"}));
    // Leaving the window does not delete the file, and its password entry stays with it.
    EXPECT_TRUE(exists(folder + "b.gif"));
    EXPECT_EQ(passwordOf(folder + "b.gif"), "bee");
    store.RefreshPreview(window);
    // Two reads: the one on opening and the one after the date change. The failed, unchanged file
    // is not read a third time.
    EXPECT_EQ(reader.reads[folder + "b.gif"], 2) << "not tried again while unchanged";
}

} // namespace
