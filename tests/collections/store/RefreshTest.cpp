#include "StoreFixture.h"

using namespace cl;
using namespace cl::test;

namespace {

class RefreshTest : public StoreTest {
protected:
    QString folder;
    QString other;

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
    addCardlinker(folder, "0-new.gif");
    QFile::remove(folder + "b.gif");
    // Same count as before, another name: noticed all the same.
    QFile::rename(folder + "c.gif", folder + "renamed.gif");

    const RefreshOutcome outcome = store.RefreshPreview(window);

    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.removed, 2);
    EXPECT_EQ(window.names(), (QStringList{"0-new.gif", "a.gif", "renamed.gif"}));
    EXPECT_EQ(passwordOf(folder + "b.gif"), "");
    EXPECT_EQ(listener.nameOrders[window.folder()], (QStringList{"0-new", "a", "renamed"}));
}

TEST_F(RefreshTest, WithoutAutomaticSortNewItemsStayAtTheEnd) {
    store.settings().sortPreviewMode = "Off";
    PreviewItems& window = openWindow(folder);
    addCardlinker(folder, "0-new.gif");
    store.RefreshPreview(window);
    EXPECT_EQ(window.names(), (QStringList{"a.gif", "b.gif", "c.gif", "0-new.gif"}));
    EXPECT_EQ(listener.nameOrders[window.folder()], (QStringList{"a", "b", "c", "0-new"}));
}

TEST_F(RefreshTest, AFileThatCannotBeLoadedIsLeftOutAndNotTriedAgainUnchanged) {
    renderer.unloadable = {"b.gif"};
    PreviewItems& window = openWindow(folder);
    EXPECT_EQ(window.names(), (QStringList{"a.gif", "c.gif"}));
    store.RefreshPreview(window);
    store.RefreshPreview(window);
    EXPECT_EQ(renderer.renders[folder + "b.gif"], 1);
    EXPECT_EQ(reader.reads[folder + "b.gif"], 1);
}

// Reading a record is the expensive part; every operation below works from what is known already.
TEST_F(RefreshTest, AnUnchangedFileIsNeverReadAgain) {
    PreviewItems& window = openWindow(folder);
    PreviewItems& source = openWindow(other);
    const std::map<QString, int> afterOpening = reader.reads;
    EXPECT_EQ(afterOpening.size(), 4u);
    for (const auto& [path, count] : afterOpening)
        EXPECT_EQ(count, 1) << path.toStdString();

    for (const SortKey key : {SortKey::Date, SortKey::Size, SortKey::Name})
        store.SortPreview(window, key);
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
    EXPECT_EQ(reader.total(), 5);
    const PreviewItem& item = window.at(*window.indexOfName("a.gif"));
    EXPECT_EQ(item.row.size, static_cast<qint64>(bytes(folder + "a.gif").size()));
}

} // namespace
