// The smaller rules of preview windows: menu enabling, the Control menu's captions, a renamed
// collection, the stored place of a window, the drag threshold and payload, what a drop is answered
// with, the Copy To targets.

#include "collections/store/FolderListing.h"
#include "collections/preview/CopyMoveTargets.h"
#include "collections/preview/PreviewDrag.h"
#include "collections/preview/PreviewMenuRules.h"
#include "collections/preview/PreviewPlacement.h"
#include "collections/preview/PreviewRename.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>

namespace cl {
namespace {

// Fills only the item count, the selection count and the paste flag. The attachment, mp3 and
// blocked fields keep EditMenuState's defaults, which the checks below expect to be off.
EditMenuState state(int items, int selected, bool paste = false) {
    EditMenuState s;
    s.itemCount = items;
    s.selectedCount = selected;
    s.pasteEnabled = paste;
    return s;
}

TEST(PreviewMenuRulesTest, EditEntriesFollowTheSelectionCount) {
    // Each row gives the expected state with five items and none, one or three selected.
    // Single-item entries turn off with several selected, selection entries stay on, and Select
    // All and Find do not depend on the selection.
    const struct {
        const QString& entry;
        bool none;
        bool one;
        bool several;
    } cases[] = {
        {caption::Edit, false, true, false},   {caption::GetInfo, false, true, false},
        {caption::View, false, true, false},   {caption::Launch, false, true, false},
        {caption::MailTo, false, true, false}, {caption::RespondTo, false, true, false},
        {caption::Copy, false, true, true},    {caption::Delete, false, true, true},
        {caption::CopyTo, false, true, true},  {caption::MoveTo, false, true, true},
        {caption::Package, false, true, true}, {caption::PackageAndMail, false, true, true},
        {caption::Export, false, true, true},  {caption::SelectAll, true, true, true},
        {caption::Find, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditEntryEnabled(c.entry, state(5, 0)), c.none) << c.entry.toStdString() << " none";
        EXPECT_EQ(EditEntryEnabled(c.entry, state(5, 1)), c.one) << c.entry.toStdString() << " one";
        EXPECT_EQ(EditEntryEnabled(c.entry, state(5, 3)), c.several) << c.entry.toStdString() << " several";
    }
}

TEST(PreviewMenuRulesTest, ConditionalEntriesAndTheBlockedState) {
    // Select All needs items, while Paste follows only its flag, even in an empty window.
    EXPECT_FALSE(EditEntryEnabled(caption::SelectAll, state(0, 0)));
    EXPECT_TRUE(EditEntryEnabled(caption::Paste, state(0, 0, true)));
    EXPECT_FALSE(EditEntryEnabled(caption::Paste, state(5, 1, false)));
    EditMenuState one = state(5, 1);
    EXPECT_FALSE(EditEntryEnabled(caption::ViewAttachments, one));
    EXPECT_FALSE(EditEntryEnabled(caption::PlayMp3, one));
    // The attachment and mp3 entries need both one selected item and their own flag.
    one.hasAttachments = one.hasMp3 = true;
    EXPECT_TRUE(EditEntryEnabled(caption::ViewAttachments, one));
    EXPECT_TRUE(EditEntryEnabled(caption::PlayMp3, one));
    // Blocked turns off even entries that are otherwise always on, though paste is allowed and one
    // item is selected.
    EditMenuState blocked = state(5, 1, true);
    blocked.blocked = true;
    for (const QString& entry : {caption::Copy, caption::Paste, caption::SelectAll, caption::Find})
        EXPECT_FALSE(EditEntryEnabled(entry, blocked)) << entry.toStdString();
    EXPECT_FALSE(ArrangeMenuEnabled(false, true));
    EXPECT_TRUE(FileMenuEnabled(false));
}

TEST(PreviewMenuRulesTest, TheControlMenuNamesWhatTheEntriesWouldDo) {
    // With the first two flags true, the entries offer to hide the browser and close the remote;
    // with them false, they offer to show and open. The third flag differs too, and between these
    // cases the two entries go from enabled to disabled.
    const ControlMenuTexts shown = ControlMenuFor({true, true, false});
    EXPECT_EQ(shown.browserEntry, caption::HideBrowser);
    EXPECT_EQ(shown.remoteEntry, caption::CloseRemote);
    EXPECT_TRUE(shown.browserAndRemoteEnabled);
    const ControlMenuTexts hidden = ControlMenuFor({false, false, true});
    EXPECT_EQ(hidden.browserEntry, caption::ShowBrowser);
    EXPECT_EQ(hidden.remoteEntry, caption::OpenRemote);
    EXPECT_FALSE(hidden.browserAndRemoteEnabled);
}

TEST(PreviewRenameTest, WindowsOfTheCollectionAndItsSubCollectionsFollowARename) {
    // The cases expect a match that ignores case, with or without a trailing slash, and a result
    // that always ends in a slash. Sub-collections move with their parent, a rename may be given
    // with backslashes, and a name that only begins with the old one, such as Sportive, is left
    // alone.
    const QString root = QStringLiteral("/p/Cardlinkers/Collections/");
    const struct {
        const char* folder;
        FolderRename rename;
        std::optional<QString> expected;
    } cases[] = {
        {"Sport", {"Sport", "Games", "Games"}, root + "Games/"},
        {"sport/", {"Sport", "Games", "Games"}, root + "Games/"},
        {"Sport/Football", {"Sport", "Games", "Games"}, root + "Games/Football/"},
        {"Sport/Football", {"Sport\\Football", "Sport\\Soccer", "Soccer"}, root + "Sport/Soccer/"},
        {"Sportive", {"Sport", "Games", "Games"}, std::nullopt},
        {"Travel", {"Sport", "Games", "Games"}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenamedFolder(root + c.folder, root, c.rename), c.expected) << c.folder;
    // A folder outside root is untouched even though its last part matches the old name.
    EXPECT_EQ(
        RenamedFolder(QStringLiteral("/p/Cardlinkers/Channels/Sport/"), root, {"Sport", "Games", "Games"}),
        std::nullopt);
}

TEST(PreviewPlacementTest, StoredPlacesAreUsedAndMissingOnesGetTheDefaults) {
    // With nothing stored, the default is the screen's middle, 640 by 512, plus the offsets 7 and
    // 9, with 346 in the third field and 0 in the fourth. A third field of 100 counts as not
    // stored and takes 346, while 101 is kept.
    const QSize screen(1280, 1024);
    const struct {
        const char* what;
        PreviewGeometry stored;
        PreviewGeometry expected;
    } cases[] = {
        {"stored", {40, 50, 300, 120}, {40, 50, 300, 120}},
        {"nothing stored: middle of the screen plus the offsets", {}, {640 + 7, 512 + 9, 346, 0}},
        {"a height of 100 counts as not stored", {40, 50, 100, 0}, {40, 50, 346, 0}},
        {"a height of 101 is kept", {40, 50, 101, 0}, {40, 50, 101, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstShowPlacement(c.stored, screen, 7, 9), c.expected) << c.what;
    // A top of 900 on a 1024 screen leaves 1024 - 900 - 50 = 74, less than 346, so the height
    // shrinks to that; from a top of 100 the whole 346 fits.
    EXPECT_EQ(HeightOnScreen(900, 346, 1024), 1024 - 900 - 50);
    EXPECT_EQ(HeightOnScreen(100, 346, 1024), 346);
}

TEST(PreviewDragTest, ADragStartsBeyondFifteenPixelsAndCarriesItsSourceAndPaths) {
    // A move of exactly 15 pixels on both axes does not start a drag; 16 on either axis does.
    const QPoint press(100, 100);
    EXPECT_FALSE(DragDistanceReached(press, {115, 85}));
    EXPECT_TRUE(DragDistanceReached(press, {116, 100}));
    EXPECT_TRUE(DragDistanceReached(press, {100, 84}));

    // The payload carries the source window's number and the paths through the mime data and back.
    // Plain text is not read as a payload.
    const PreviewDragPayload sent{7, {QStringLiteral("/c/a.gif"), QStringLiteral("/c/b.gif")}};
    const auto data = MakePreviewDragData(sent);
    const auto read = ReadPreviewDragData(data.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->source, 7u);
    EXPECT_EQ(read->paths, sent.paths);
    QMimeData files;
    files.setText(QStringLiteral("not ours"));
    EXPECT_FALSE(ReadPreviewDragData(&files));
}

TEST(PreviewDragTest, FilesOfAnotherProgramAreOnlyEverCopiedInAndThumbnailsMoveUnlessCtrlIsHeld) {
    // The strings state each rule. A drop that is refused answers IgnoreAction, and a channel
    // accepts thumbnails only to refuse them with its notice.
    const Qt::DropActions moveOrCopy = Qt::MoveAction | Qt::CopyAction;
    const struct {
        const char* what;
        DragSource source;
        Qt::DropActions possible;
        bool ctrl;
        FolderKind target;
        Qt::DropAction expected;
    } cases[] = {
        {"thumbnails move", DragSource::OtherWindow, moveOrCopy, false, FolderKind::Collection, Qt::MoveAction},
        {"with Ctrl they copy", DragSource::OtherWindow, moveOrCopy, true, FolderKind::Collection, Qt::CopyAction},
        {"a channel takes them to refuse with its notice", DragSource::OtherWindow, moveOrCopy, false,
         FolderKind::Channel, Qt::MoveAction},
        {"not onto their own window", DragSource::ThisWindow, moveOrCopy, false, FolderKind::Collection,
         Qt::IgnoreAction},
        {"files offered for a move are copied", DragSource::Files, moveOrCopy, false, FolderKind::Collection,
         Qt::CopyAction},
        {"files offered only for a move are refused", DragSource::Files, Qt::MoveAction, false,
         FolderKind::Collection, Qt::IgnoreAction},
        {"files offered only for a link are refused", DragSource::Files, Qt::LinkAction, false,
         FolderKind::Collection, Qt::IgnoreAction},
        {"a channel takes no files", DragSource::Files, moveOrCopy, false, FolderKind::Channel, Qt::IgnoreAction},
        {"nothing of ours", DragSource::Nothing, moveOrCopy, false, FolderKind::Collection, Qt::IgnoreAction},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewDropAction({c.source, c.possible, c.ctrl}, c.target), c.expected) << c.what;

    // Only the local file URL is kept and the https one is dropped. Mime data with URLs counts as
    // files, a payload is compared with window 3 to tell this window from another, and plain text
    // is nothing of ours.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.gif")), QUrl(QStringLiteral("https://x.org/b.gif"))});
    EXPECT_EQ(DraggedFiles(&files), QStringList{QStringLiteral("/tmp/a.gif")});
    EXPECT_EQ(DragSourceOf(&files, 3), DragSource::Files);
    const auto ours = MakePreviewDragData({3, {QStringLiteral("/c/a.gif")}});
    EXPECT_EQ(DragSourceOf(ours.get(), 3), DragSource::ThisWindow);
    EXPECT_EQ(DragSourceOf(ours.get(), 4), DragSource::OtherWindow);
    QMimeData text;
    text.setText(QStringLiteral("words"));
    EXPECT_EQ(DragSourceOf(&text, 3), DragSource::Nothing);
}

// The order of the hub's Collections menu: names ascending, ignoring case, at both levels.
TEST(CopyMoveTargetsTest, CollectionsWithSubCollectionsBecomeSubmenusInNameOrder) {
    // Builds a Collections folder with names of mixed case, one name beginning with a non-ASCII
    // letter, and a plain file inside Sport. The targets are then read with an English collator.
    test::TempDir home;
    const QString root = QString::fromStdString((home / "Collections").string()) + u'/';
    for (const char* folder : {"zebra", "Sport/gamma", "Sport/Beta", "Sport/alpha", "banana", "\xc3\x89" "coles", "Apple"})
        QDir().mkpath(root + QString::fromUtf8(folder));
    // This is a file, not a folder, so Sport must still list exactly three sub-collections.
    test::writeFile(home / "Collections" / "Sport" / "x.gif", "not a folder");
    const auto targets = CollectionTargets(root, NameCollator(QLocale(QLocale::English)));
    QStringList names;
    for (const auto& target : targets)
        names.append(target.name);
    // Case is ignored, so banana sorts after Apple, and the collator places the accented name
    // between banana and Sport.
    EXPECT_EQ(names, (QStringList{"Apple", "banana", QString::fromUtf8("\xc3\x89" "coles"), "Sport", "zebra"}));
    const auto& sport = targets[3];
    ASSERT_EQ(sport.subCollections.size(), 3u);
    EXPECT_EQ(sport.subCollections[0].name, QStringLiteral("alpha"));
    EXPECT_EQ(sport.subCollections[1].name, QStringLiteral("Beta"));
    // Each target's folder is root plus its relative path, with a trailing slash.
    EXPECT_EQ(sport.subCollections[2].folder, root + QStringLiteral("Sport/gamma/"));
    EXPECT_TRUE(targets[0].subCollections.empty());
}

} // namespace
} // namespace cl
