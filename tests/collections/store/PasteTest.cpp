/*
 * Checks how cardlinkers travel between folders. Copy fills the store's copy list from a window's
 * selection; PasteIntoFolder, MoveTo, CopyTo and DropFromPreview bring that list into a target.
 * Each test then compares the questions, files, password entries, the pasted list and the target
 * window. The conflict cases show that the walk runs from the last copied entry to the first, with
 * two buttons for one conflict and four for several, and that names compare without regard to
 * case. Further tests cover where pasted items land under each sort mode, password entries,
 * channel rules, the clipboard picture and when paste is offered.
 */
#include "StoreFixture.h"

#include "collections/store/StoreMessages.h"

#include <algorithm>

using namespace cl;
using namespace cl::test;

namespace {

// A source collection of a, b and c (each of its own size) and a target collection.
class PasteTest : public StoreTest {
protected:
    QString source;
    QString target;

    void SetUp() override {
        StoreTest::SetUp();
        source = collection("Source");
        target = collection("Target");
        addCardlinker(source, "a.gif", 10);
        addCardlinker(source, "b.gif", 20);
        addCardlinker(source, "c.gif", 30);
    }
    // Uses the Drag purpose, which never puts a picture on the clipboard (see the clipboard test
    // below). The source window stays open because the copy list is given up without one.
    PreviewItems& copyFromSource(const QStringList& names) {
        PreviewItems& window = openWindow(source);
        select(window, names);
        store.Copy(window, CopyPurpose::Drag);
        return window;
    }
};

struct ConflictCase {
    const char* description;
    QStringList existing; // already in the target
    QStringList answers;  // given in the order the questions come
    QStringList asked;    // names asked about, in order
    int buttons;          // per question
    // Names only; the test prefixes them with the source folder, because pastedList holds source
    // paths in the order they were pasted.
    QStringList pasted;   // the PastedList afterwards
};

void PrintTo(const ConflictCase& c, std::ostream* os) {
    *os << c.description;
}

class ConflictTest : public PasteTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictTest, AsksForEveryExistingNameAndCopiesByTheAnswers) {
    const ConflictCase& c = GetParam();
    for (const auto& name : c.existing)
        addFile(target, name, "older");
    copyFromSource({"a.gif", "b.gif", "c.gif"});
    dialogs.plan(c.answers);

    store.PasteIntoFolder(target);

    ASSERT_EQ(dialogs.asked.size(), static_cast<size_t>(c.asked.size()));
    for (size_t i = 0; i < dialogs.asked.size(); ++i) {
        EXPECT_EQ(dialogs.asked[i].text, message::conflictQuestion(c.asked[static_cast<int>(i)]));
        EXPECT_EQ(dialogs.asked[i].buttons.size(), c.buttons);
    }
    QStringList expectedPasted;
    for (const auto& name : c.pasted)
        expectedPasted.append(source + name);
    // With only b existing and answered "No", the walk pastes c, skips b and pastes a, so the list
    // is c then a.
    EXPECT_EQ(store.pastedList(), expectedPasted);
    for (const char* name : {"a.gif", "b.gif", "c.gif"}) {
        const QString copy = target + name;
        // Each name ends up in exactly one of three states: pasted copy, untouched older file, or
        // absent.
        if (c.pasted.contains(name)) {
            EXPECT_EQ(bytes(copy), bytes(source + name)) << name;
        } else if (c.existing.contains(name)) {
            EXPECT_EQ(bytes(copy), "older") << name;
        } else {
            EXPECT_FALSE(exists(copy)) << name;
        }
    }
    // A replaced file is gone, whatever the case of its name; nothing else is in the target.
    QStringList expectedFiles = c.pasted;
    // In the "case differs" case, B.GIF matches the pasted b.gif without regard to case. It is
    // left out, and the target holds only a, b and c.
    for (const auto& name : c.existing)
        if (!c.pasted.contains(name, Qt::CaseInsensitive)) expectedFiles.append(name);
    expectedFiles.sort();
    EXPECT_EQ(filesIn(target), expectedFiles);
}

// In "no to all ends the walk", c is refused. b has no conflict but comes before c in the list, so
// the walk never reaches it, and nothing is pasted.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConflictTest,
    ::testing::Values(
        ConflictCase{"one conflict: two buttons", {"b.gif"}, {"No"}, {"b.gif"}, 2, {"c.gif", "a.gif"}},
        ConflictCase{"yes to all answers the rest",
                     {"a.gif", "b.gif", "c.gif"},
                     {"Yes To All"},
                     {"c.gif"},
                     4,
                     {"c.gif", "b.gif", "a.gif"}},
        ConflictCase{
            "no to all at once copies nothing", {"a.gif", "b.gif", "c.gif"}, {"No To All"}, {"c.gif"}, 4, {}},
        // The walk runs from the last entry to the first: b, earlier in the list, is never reached.
        ConflictCase{"no to all ends the walk", {"a.gif", "c.gif"}, {"No To All"}, {"c.gif"}, 4, {}},
        ConflictCase{"each answer for its own file",
                     {"b.gif", "c.gif"},
                     {"No", "Yes"},
                     {"c.gif", "b.gif"},
                     4,
                     {"b.gif", "a.gif"}},
        // Names compare without regard to case: the older file is replaced, not joined by a twin.
        ConflictCase{"case differs", {"B.GIF"}, {"Yes"}, {"b.gif"}, 2, {"c.gif", "b.gif", "a.gif"}}),
    [](const ::testing::TestParamInfo<ConflictCase>& param) {
        // gtest parameter names may contain only letters, digits and underscores. Spaces therefore
        // become underscores and colons are removed.
        std::string name = param.param.description;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::erase(name, ':');
        return name;
    });

// One conflict gives the two-button question. "No" keeps the older a.gif as the only file.
TEST_F(PasteTest, TheConflictQuestionHasItsExactWords) {
    addFile(target, "a.gif", "older");
    copyFromSource({"a.gif"});
    dialogs.plan({"No"});
    store.PasteIntoFolder(target);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "File a.gif already exists.\n\r\n\rDo you want to replace it?");
    EXPECT_EQ(dialogs.asked[0].buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(dialogs.texts(), QStringList{message::conflictQuestion("a.gif")});
    EXPECT_EQ(filesIn(target), QStringList{"a.gif"});
}

// The source is missing, so the entry is dropped before any conflict question and the older target
// file stays.
TEST_F(PasteTest, AMissingSourceIsSkippedWithoutAQuestion) {
    addFile(target, "a.gif", "older");
    copyFromSource({"a.gif"});
    QFile::remove(source + "a.gif"); // gone between copy and paste
    store.PasteIntoFolder(target);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(bytes(target + "a.gif"), "older");
    EXPECT_TRUE(store.pastedList().isEmpty());
}

struct PlacementCase {
    QString sortMode;
    QStringList expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << "sortPreviewMode " << c.sortMode.toStdString();
}

class PlacementTest : public PasteTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PastedItemsCarryTheirThumbnailsIntoTheWindow) {
    // Set before the target window opens, so the window is built under this mode.
    store.settings().sortPreviewMode = GetParam().sortMode;
    addCardlinker(target, "a.gif", 50);
    addCardlinker(target, "m.gif");
    PreviewItems& into = openWindow(target);
    copyFromSource({"a.gif", "b.gif"});
    // The only conflict is a.gif, which already exists in the target, and "Yes" replaces it.
    dialogs.plan({"Yes"});

    store.PasteIntoFolder(into);

    EXPECT_EQ(into.names(), GetParam().expected);
    for (const char* name : {"a.gif", "b.gif"}) {
        const PreviewItem& item = into.at(*into.indexOfName(name));
        EXPECT_EQ(item.path, target + name);
        EXPECT_EQ(item.row.size, static_cast<qint64>(bytes(source + name).size()));
        // Pasted rows arrive unselected, even though they were selected in the source window.
        EXPECT_FALSE(item.selected);
        // The picture travelled with the CopyList: it was made for the source file.
        EXPECT_EQ(LabellingRenderer::madeFor(item.thumbnail), source + name);
    }
    // After the insert, row indexes again run 0 to count-1.
    for (int i = 0; i < into.count(); ++i)
        EXPECT_EQ(into.at(i).row.index, i);
    EXPECT_EQ(listener.nameOrders[into.folder()], into.displayNames());
    EXPECT_TRUE(listener.changedFolders.contains(into.folder()));
}

INSTANTIATE_TEST_SUITE_P(SortModes, PlacementTest,
                         ::testing::Values(
                             // The replaced file keeps its place; new ones go to the end.
                             PlacementCase{"Off", {"a.gif", "m.gif", "b.gif"}},
                             PlacementCase{"Auto", {"a.gif", "b.gif", "m.gif"}}));

// A copy carries a's entry while the source keeps its own. b had no entry in the source, so the
// stale target entry for b is not left attached to it.
TEST_F(PasteTest, PasswordEntriesTravelWithTheirCardlinkers) {
    givePassword(source + "a.gif", "alpha-secret");
    // A leftover entry for b in the target must not attach itself to the pasted b.
    givePassword(target + "b.gif", "stale");
    copyFromSource({"a.gif", "b.gif"});

    store.PasteIntoFolder(target);

    EXPECT_EQ(passwordOf(target + "a.gif"), "alpha-secret");
    EXPECT_EQ(passwordOf(target + "b.gif"), "");
    EXPECT_EQ(passwordOf(source + "a.gif"), "alpha-secret");
}

TEST_F(PasteTest, AMoveDeletesExactlyWhatWasPasted) {
    givePassword(source + "a.gif", "alpha-secret");
    addFile(target, "b.gif", "older");
    PreviewItems& from = openWindow(source);
    select(from, {"a.gif", "b.gif", "c.gif"});
    // "No" is for the conflict on b: the older target b stays and b also stays in the source. a
    // and c move, taking a's password entry with them.
    dialogs.plan({"No"});

    store.MoveTo(from, target);

    EXPECT_EQ(filesIn(source), QStringList{"b.gif"});
    EXPECT_EQ(filesIn(target), (QStringList{"a.gif", "b.gif", "c.gif"}));
    EXPECT_EQ(bytes(target + "b.gif"), "older");
    EXPECT_EQ(passwordOf(target + "a.gif"), "alpha-secret");
    EXPECT_EQ(passwordOf(source + "a.gif"), "");
    EXPECT_EQ(listener.deleted, (QStringList{source + "a.gif", source + "c.gif"}));

    // The source window follows when its folder watch refreshes it.
    store.RefreshPreview(from);
    EXPECT_EQ(from.names(), QStringList{"b.gif"});
}

TEST_F(PasteTest, AMoveKeepsEverySourceWhoseEntryTheTargetCouldNotTake) {
    givePassword(source + "a.gif", "alpha-secret");
    addCardlinker(target, "z.gif");
    givePassword(target + "z.gif", "zeta-secret");
    const QString targetPasswords = target + "Passwords.ini";
    // Making the target's password file read-only forces the entry for a to fail.
    std::filesystem::permissions(toFsPath(targetPasswords), std::filesystem::perms::owner_read);
    PreviewItems& from = openWindow(source);
    select(from, {"a.gif", "b.gif"});

    // No answers are planned because the target has no conflicting names.
    store.MoveTo(from, target);

    // b has no entry to carry and moves; a stays with its entry, and the user is told.
    EXPECT_EQ(filesIn(source), (QStringList{"a.gif", "c.gif"}));
    EXPECT_EQ(passwordOf(source + "a.gif"), "alpha-secret");
    EXPECT_EQ(filesIn(target), (QStringList{"a.gif", "b.gif", "z.gif"}));
    EXPECT_EQ(passwordOf(target + "a.gif"), "");
    EXPECT_EQ(passwordOf(target + "z.gif"), "zeta-secret");
    EXPECT_EQ(listener.deleted, QStringList{source + "b.gif"});
    // A single notice names every file whose entry was not carried, together with the password
    // file's path.
    EXPECT_EQ(dialogs.texts(), QStringList{message::passwordsNotCarried({"a.gif"}, targetPasswords)});
    EXPECT_EQ(
        message::passwordsNotCarried({"a.gif"}, targetPasswords),
        "The user and password information of a.gif could not be stored in " + targetPasswords +
            ".\n\r\n\rEach of these Cardlinkers was copied without it and keeps it in its original folder.");
}

// sent lists the messages expected on the messenger: one when a target window is open, none
// otherwise.
struct RouteCase {
    bool targetWindowOpen;
    bool move;
    QStringList sent;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << (c.move ? "move" : "copy") << (c.targetWindowOpen ? " to a window" : " to a folder");
}

class RouteTest : public PasteTest, public ::testing::WithParamInterface<RouteCase> {};

// Either way the file arrives and no clipboard picture is made. Only a move removes the source.
TEST_P(RouteTest, CopyToAndMoveToPasteThroughTheTargetWindowWhenOneIsOpen) {
    const RouteCase& c = GetParam();
    PreviewItems& from = openWindow(source);
    PreviewItems* into = c.targetWindowOpen ? &openWindow(target) : nullptr;
    select(from, {"b.gif"});

    if (c.move)
        store.MoveTo(from, target);
    else
        store.CopyTo(from, target);

    EXPECT_EQ(messenger.sent, c.sent);
    EXPECT_EQ(filesIn(target), QStringList{"b.gif"});
    EXPECT_EQ(exists(source + "b.gif"), !c.move);
    if (into) {
        EXPECT_EQ(into->names(), QStringList{"b.gif"});
    }
    EXPECT_TRUE(clipboard.pictures.empty());
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTest,
                         ::testing::Values(RouteCase{true, false, {"PreviewCopyHere"}},
                                           RouteCase{true, true, {"PreviewMoveHere"}},
                                           RouteCase{false, false, {}}, RouteCase{false, true, {}}));

struct ChannelRuleCase {
    FolderKind from;
    FolderKind to;
    bool copyOnly;
    QString refusal; // empty: allowed
};

void PrintTo(const ChannelRuleCase& c, std::ostream* os) {
    *os << kindText(c.from).toStdString() << (c.copyOnly ? " copied to " : " moved to ")
        << kindText(c.to).toStdString();
}

class ChannelRuleTest : public StoreTest, public ::testing::WithParamInterface<ChannelRuleCase> {
protected:
    // Makes a channel or a collection with the given name, as the case requires.
    QString folderOf(FolderKind kind, const QString& name) {
        return kind == FolderKind::Channel ? channel(name) : collection(name);
    }
};

// Anything copied or moved into a channel is refused with one centered notice, whatever the source
// kind. A channel's items may go into a collection by copy or by move.
TEST_P(ChannelRuleTest, NothingIsCopiedOrMovedIntoAChannel) {
    const ChannelRuleCase& c = GetParam();
    const QString from = folderOf(c.from, "From");
    const QString to = folderOf(c.to, "To");
    addCardlinker(from, "x.gif");
    PreviewItems& source = openWindow(from);
    PreviewItems& target = openWindow(to);
    select(source, {"x.gif"});
    store.Copy(source, CopyPurpose::Drag);

    store.DropFromPreview(target, c.copyOnly);

    const bool refused = !c.refusal.isEmpty();
    EXPECT_EQ(dialogs.texts(), refused ? QStringList{c.refusal} : QStringList{});
    if (refused) {
        EXPECT_EQ(dialogs.asked[0].alignment, Alignment::Center);
    }
    EXPECT_EQ(filesIn(to), refused ? QStringList{} : QStringList{"x.gif"});
    // The source survives if the drop was refused or was only a copy.
    EXPECT_EQ(exists(from + "x.gif"), refused || c.copyOnly);
    if (c.to == FolderKind::Channel) {
        EXPECT_FALSE(store.PasteEnabledFor(target));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChannelRuleTest,
    ::testing::Values(
        ChannelRuleCase{FolderKind::Channel, FolderKind::Collection, false, {}},
        ChannelRuleCase{FolderKind::Channel, FolderKind::Collection, true, {}},
        ChannelRuleCase{FolderKind::Collection, FolderKind::Collection, false, {}},
        ChannelRuleCase{FolderKind::Collection, FolderKind::Channel, true, message::CollectionToChannel},
        ChannelRuleCase{FolderKind::Collection, FolderKind::Channel, false, message::CollectionToChannel},
        ChannelRuleCase{FolderKind::Channel, FolderKind::Channel, false, message::ChannelToChannel}));

// Cases run in one window and reuse the copy list. The clipboard is cleared each time, so only the
// current Copy counts.
TEST_F(PasteTest, OnlyTheCopyCommandOfOneItemPutsThePictureOnTheClipboard) {
    struct Case {
        QStringList selected;
        CopyPurpose purpose;
        bool picture;
    };
    PreviewItems& window = openWindow(source);
    const Case cases[] = {{{"b.gif"}, CopyPurpose::Command, true},
                          {{"b.gif"}, CopyPurpose::Drag, false},
                          {{"a.gif", "c.gif"}, CopyPurpose::Command, false}};
    for (const auto& c : cases) {
        clipboard.pictures.clear();
        select(window, c.selected);
        store.Copy(window, c.purpose);
        EXPECT_EQ(store.copyList().size(), c.selected.size());
        // singlePath is set only when one item is copied and is empty otherwise.
        EXPECT_EQ(store.copyList().singlePath(), c.selected.size() == 1 ? source + c.selected[0] : QString());
        ASSERT_EQ(clipboard.pictures.size(), c.picture ? 1u : 0u);
        if (c.picture) {
            EXPECT_EQ(clipboard.pictures[0].size(), QSize(468, 60));
        }
    }
}

// Paste is offered only when something is copied, the target is not the source folder, the target
// is not a channel and the one copied file still exists.
TEST_F(PasteTest, PasteIsOfferedOnlyWhereItCanWork) {
    PreviewItems& from = openWindow(source);
    PreviewItems& into = openWindow(target);
    PreviewItems& news = openWindow(channel("News"));
    EXPECT_FALSE(store.PasteEnabledFor(into)); // nothing copied yet

    select(from, {"a.gif"});
    store.Copy(from, CopyPurpose::Drag);
    EXPECT_TRUE(store.PasteEnabledFor(into));
    EXPECT_FALSE(store.PasteEnabledFor(from)); // its own folder
    EXPECT_FALSE(store.PasteEnabledFor(news)); // a channel

    QFile::rename(source + "a.gif", source + "gone.gif");
    EXPECT_FALSE(store.PasteEnabledFor(into)); // its one file is gone
    QFile::rename(source + "gone.gif", source + "a.gif");

    // Without a window on the source folder the list is given up.
    store.openPreviews().remove(*store.openPreviews().FindPreviewOf(source));
    EXPECT_FALSE(store.PasteEnabledFor(into));
    EXPECT_TRUE(store.copyList().empty());
}

} // namespace
