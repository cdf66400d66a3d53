/*
 * Checks DropFromOutside, which brings files from a temporary outside folder into a window on the
 * Drops collection. The refusal cases pair a file name and its content with the single centered OK
 * notice expected. For a plain GIF, the notice also depends on whether the browser is visible.
 * Other tests cover copying cardlinkers in while stripping bracketed cache suffixes, asking before
 * replacing an existing name, refusing every drop on a channel, and leaving a file dropped on its
 * own collection untouched.
 */
#include "StoreFixture.h"

#include "collections/store/StoreMessages.h"

using namespace cl;
using namespace cl::test;

namespace {

class DropTest : public StoreTest {
protected:
    TempDir outside; // where dropped files come from
    QString folder;

    void SetUp() override {
        StoreTest::SetUp();
        folder = collection("Drops");
    }
    // Ends with a separator, so a file name can be appended directly, as in from() + c.name.
    QString from() const { return withTrailingSeparator(QString::fromStdString(outside.path().string())); }
};

// Controls what each refusal case writes: a real cardlinker, a GIF that is only a picture, or
// bytes that are no picture.
enum class Content { Cardlinker, PlainGif, NotAPicture };

struct RefusalCase {
    QString name;
    Content content;
    bool browserVisible;
    QString message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name.toStdString() << (c.browserVisible ? " (browser shown)" : " (browser hidden)");
}

class DropRefusalTest : public DropTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DropRefusalTest, RefusesWhatIsNoCardlinkerWithItsNotice) {
    const RefusalCase& c = GetParam();
    // Only one branch applies per case. None of the listed cases uses Cardlinker, so this branch
    // is never taken there.
    if (c.content == Content::Cardlinker) addCardlinker(from(), c.name);
    if (c.content == Content::PlainGif) addFile(from(), c.name, makeGif(120, 60));
    if (c.content == Content::NotAPicture) addFile(from(), c.name, "PK\x03\x04 not a picture");
    PreviewItems& window = openWindow(folder);

    // One file per case, so exactly one notice is expected and outcome.copied counts successful
    // copies.
    const DropOutcome outcome = store.DropFromOutside(window, {from() + c.name}, c.browserVisible);

    EXPECT_EQ(dialogs.texts(), QStringList{c.message});
    EXPECT_EQ(dialogs.asked.at(0).buttons, QStringList{"OK"});
    EXPECT_EQ(dialogs.asked.at(0).alignment, Alignment::Center);
    EXPECT_EQ(outcome.copied, 0);
    EXPECT_TRUE(filesIn(folder).isEmpty());
    EXPECT_TRUE(window.empty());
}

// A .jpg or .JPEG name gets the JPEG notice even though its bytes are not a picture, so the
// extension decides, whatever its case. fake.gif has a GIF name but no GIF content and counts as
// unsupported. A real plain GIF gets one of two notices, chosen by browserVisible.
INSTANTIATE_TEST_SUITE_P(
    Files, DropRefusalTest,
    ::testing::Values(RefusalCase{"photo.jpg", Content::NotAPicture, true, message::JpegDrop},
                      RefusalCase{"photo.JPEG", Content::NotAPicture, false, message::JpegDrop},
                      // Packages and installers are not imported (yet): they count as unsupported.
                      RefusalCase{"package.zip", Content::NotAPicture, true, message::UnsupportedFormat},
                      RefusalCase{"setup.exe", Content::NotAPicture, true, message::UnsupportedFormat},
                      RefusalCase{"notes.txt", Content::NotAPicture, true, message::UnsupportedFormat},
                      RefusalCase{"fake.gif", Content::NotAPicture, true, message::UnsupportedFormat},
                      RefusalCase{"button.gif", Content::PlainGif, true, message::PlainGifToBrowser},
                      RefusalCase{"button.gif", Content::PlainGif, false, message::PlainGifToEditor}));

// The third argument to addCardlinker changes the file's bytes; the replace test below relies on
// that to tell copies apart.
TEST_F(DropTest, CardlinkersAreCopiedInAndCacheNamesLoseTheirBrackets) {
    addCardlinker(from(), "logo[2].gif");
    addCardlinker(from(), "site.GIF", 20);
    addFile(from(), "photo.jpg", "jpeg");
    PreviewItems& window = openWindow(folder);

    const QStringList dropped{from() + "logo[2].gif", from() + "photo.jpg", from() + "site.GIF"};
    // photo.jpg sits between the two cardlinkers and is refused with its notice, but the walk
    // carries on. Both cardlinkers arrive, and site.GIF, copied last, becomes the newest.
    const DropOutcome outcome = store.DropFromOutside(window, dropped, true);

    EXPECT_EQ(outcome.copied, 2);
    // "logo[2].gif" arrives as "logo.gif": the bracketed part before the extension is dropped, and
    // the content is unchanged.
    EXPECT_EQ(filesIn(folder), (QStringList{"logo.gif", "site.GIF"}));
    EXPECT_EQ(bytes(folder + "logo.gif"), bytes(from() + "logo[2].gif"));
    EXPECT_EQ(dialogs.texts(), QStringList{message::JpegDrop}); // handled one by one
    EXPECT_EQ(listener.newest, folder + "site.GIF");
    EXPECT_EQ(window.names(), (QStringList{"logo.gif", "site.GIF"}));
    EXPECT_TRUE(exists(from() + "logo[2].gif")); // a drop copies
}

TEST_F(DropTest, ExistingNamesAreAskedAboutAndReplacedWithAFreshPicture) {
    addCardlinker(folder, "a.gif");
    addCardlinker(folder, "b.gif");
    addCardlinker(from(), "a.gif", 30);
    addCardlinker(from(), "b.gif", 40);
    PreviewItems& window = openWindow(folder);
    // Both names already exist, so each question has four buttons. "Yes" replaces a and "No" keeps
    // the old b.
    dialogs.plan({"Yes", "No"});

    store.DropFromOutside(window, {from() + "a.gif", from() + "b.gif"}, true);

    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, message::conflictQuestion("a.gif"));
    EXPECT_EQ(dialogs.asked[0].buttons.size(), 4);
    EXPECT_EQ(bytes(folder + "a.gif"), bytes(from() + "a.gif"));
    EXPECT_NE(bytes(folder + "b.gif"), bytes(from() + "b.gif"));
    EXPECT_EQ(window.names(), (QStringList{"a.gif", "b.gif"}));
    const PreviewItem& replaced = window.at(*window.indexOfName("a.gif"));
    // The replaced row takes the new file's size, and the file is rendered a second time instead
    // of keeping the old thumbnail.
    EXPECT_EQ(replaced.row.size, static_cast<qint64>(bytes(from() + "a.gif").size()));
    EXPECT_EQ(renderer.renders[folder + "a.gif"], 2); // once when opened, once for the new file
}

// Even the .jpg, which would otherwise get a notice, is ignored silently by a channel window.
TEST_F(DropTest, AChannelWindowTakesNoDrops) {
    const QString news = channel("News");
    addCardlinker(from(), "a.gif");
    PreviewItems& window = openWindow(news);
    store.DropFromOutside(window, {from() + "a.gif", from() + "b.jpg"}, true);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(filesIn(news).isEmpty());
}

// Dropping a file onto the folder it already lives in raises no replace question and rewrites
// nothing.
TEST_F(DropTest, AFileDroppedOnItsOwnCollectionStaysAsItIs) {
    const QString path = addCardlinker(folder, "own.gif");
    const std::string before = bytes(path);
    PreviewItems& window = openWindow(folder);
    store.DropFromOutside(window, {path}, true);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(window.names(), QStringList{"own.gif"});
}

} // namespace
