// The bigger edit window, the rename dialog and the read-only text windows.

#include "FieldsFixture.h"

#include "editor/dialogs/BigEditWindow.h"
#include "editor/dialogs/RenameAttachmentDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTimer>

namespace cl::test {
namespace {

// Runs `step` on the modal window once it is up.
template <typename Window> void whenModalShows(std::function<void(Window*)> step) {
    // A zero timer runs the step from the event loop, which next runs inside the modal loop
    // started by the click that follows. That is why this helper is called before the click, which
    // does not return until the window closes. The ASSERT only leaves the lambda.
    QTimer::singleShot(0, [step] {
        (void)QTest::qWaitFor([] { return qobject_cast<Window*>(QApplication::activeModalWidget()) != nullptr; });
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        step(window);
    });
}

TEST_F(FieldsFixture, BigEditWindowOkKeepsTheTextAndCancelLeavesTheFieldAsItWas) {
    CardlinkerRecord record;
    record.description = "First\r\n";
    fields->show(record, {});
    clickTab(window, 1);
    whenModalShows<BigEditWindow>([](BigEditWindow* edit) {
        // The stored CRLF shows as LF in the window, and on OK it is turned back, so "First\n"
        // plus the typed text is stored as "First\r\nsecond |x|x|".
        EXPECT_EQ(edit->text(), QStringLiteral("First\n"));
        QTest::keyClicks(edit->area(), QStringLiteral("second |x|x|"));
        QTest::mouseClick(edit->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(fields->description()->editButton, Qt::LeftButton);
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored.description, "First\r\nsecond |x|x|");
    // Cancel must not add to this count.
    const int editsAfterOk = edits;
    EXPECT_GT(editsAfterOk, 0);

    whenModalShows<BigEditWindow>([](BigEditWindow* edit) {
        QTest::keyClicks(edit->area(), QStringLiteral("dropped"));
        QTest::mouseClick(edit->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(fields->description()->editButton, Qt::LeftButton);
    // Reuses the record; storeInto overwrites the description.
    fields->storeInto(stored);
    EXPECT_EQ(stored.description, "First\r\nsecond |x|x|");
    EXPECT_EQ(edits, editsAfterOk);
}

TEST(BigEditWindow, EditMenuFollowsSelectionClipboardAndText) {
    QApplication::clipboard()->clear();
    BigEditWindow edit(QStringLiteral("Comments"), QString());
    // The menu state is worked out only when updateEditMenu runs. With no text and an empty
    // clipboard, all four actions are off.
    edit.updateEditMenu();
    EXPECT_FALSE(edit.copyAction()->isEnabled());
    EXPECT_FALSE(edit.deleteAction()->isEnabled());
    EXPECT_FALSE(edit.pasteAction()->isEnabled());
    EXPECT_FALSE(edit.selectAllAction()->isEnabled());

    edit.show();
    QTest::keyClicks(edit.area(), QStringLiteral("some text"));
    // Text with no selection enables Select All but not Copy or Delete.
    edit.updateEditMenu();
    EXPECT_TRUE(edit.selectAllAction()->isEnabled());
    EXPECT_FALSE(edit.copyAction()->isEnabled());
    edit.selectAllAction()->trigger();
    edit.updateEditMenu();
    EXPECT_TRUE(edit.copyAction()->isEnabled());
    EXPECT_TRUE(edit.deleteAction()->isEnabled());
    edit.copyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("some text"));
    edit.deleteAction()->trigger();
    EXPECT_TRUE(edit.text().isEmpty());
    edit.updateEditMenu();
    // Delete empties the field, but the clipboard still holds the copy, so Paste is on. Two pastes
    // of 9 characters leave the caret at 18.
    EXPECT_TRUE(edit.pasteAction()->isEnabled());
    edit.pasteAction()->trigger();
    edit.pasteAction()->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("some textsome text"));
    EXPECT_EQ(edit.area()->textCursor().position(), 18) << "the caret stays behind the pasted text";
}

struct RenameCase {
    const char* current;
    const char* typed;
    const char* expected;
};

TEST(AttachmentRename, TheOldExtensionStaysUnlessTheNewNameHasIt) {
    // The current name's last extension is added in lower case unless the typed name already ends
    // with it exactly. So "tune.MP3" gets a second extension, "archive.tar.gz" passes on only gz,
    // and a name without an extension adds nothing.
    const RenameCase cases[] = {
        {"song.MP3", "tune", "tune.mp3"},
        {"song.mp3", "tune.mp3", "tune.mp3"},
        {"song.mp3", "tune.MP3", "tune.MP3.mp3"}, // the typed extension compares as typed
        {"notes.txt", "notes.doc", "notes.doc.txt"},
        {"README", "readme", "readme"},
        {"archive.tar.gz", "backup", "backup.gz"},
    };
    for (const RenameCase& c : cases)
        EXPECT_EQ(AttachmentRename(QString::fromLatin1(c.current)).finalName(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.expected))
            << c.current << " -> " << c.typed;
}

TEST(AttachmentRename, ReservedNamesAreOfferedToTheirTypeOnly) {
    const AttachmentRename pdf(QStringLiteral("Brochure.PDF"));
    // A reserved entry is enabled only for a file of the same type, with case ignored (.PDF
    // matches .pdf). A file without an extension gets none.
    EXPECT_TRUE(pdf.entryEnabled(QStringLiteral("Site description - offline.pdf")));
    EXPECT_FALSE(pdf.entryEnabled(QStringLiteral("Site sound.mp3")));
    const AttachmentRename wav(QStringLiteral("jingle.wav"));
    EXPECT_TRUE(wav.entryEnabled(QStringLiteral("Site sound..wav")));
    // The entry's double dot becomes a single one in the name that is used.
    EXPECT_EQ(AttachmentRename::NameForEntry(QStringLiteral("Site sound..wav")),
              QStringLiteral("Site sound.wav"));
    EXPECT_FALSE(
        AttachmentRename(QStringLiteral("noextension")).entryEnabled(QStringLiteral("Site sound.mp3")));
}

TEST(AttachmentRename, NamesThatWouldBreakTheIndexAreRefused) {
    // Refused: empty or blank names, and names with a bar, a slash, a backslash or "..". Non-ASCII
    // letters, a lone bracket and inner spaces are allowed.
    for (const char* bad : {"", "  ", "a|b", "|x|x|", "../evil", "dir/file", "back\\slash", ".."})
        EXPECT_FALSE(AttachmentRename::Acceptable(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"Site sound.mp3", "]", "Ωμέγα.txt", "a b c"})
        EXPECT_TRUE(AttachmentRename::Acceptable(QString::fromUtf8(good))) << good;
}

TEST(RenameAttachmentDialog, EnterGivesTheTypedNameWithTheExtension) {
    RenameAttachmentDialog dialog(QStringLiteral("Track 01.mp3"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Ctrl+A selects the old name so that typing replaces it; Return accepts, and .mp3 is added
    // back.
    QTest::keyClick(dialog.nameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.nameField(), QStringLiteral("Opening"));
    QTest::keyClick(dialog.nameField(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.newName(), QStringLiteral("Opening.mp3"));
}

TEST(RenameAttachmentDialog, TheMenuPutsAReservedNameIntoTheFieldAndABarDisablesOk) {
    RenameAttachmentDialog dialog(QStringLiteral("Track 01.mp3"));
    // The menu's first action is its caption, and for an .mp3 file only the mp3 reserved name is
    // enabled. Choosing it fills the field, and a typed bar then disables OK.
    QMenu* menu = dialog.menuButton()->menu();
    QStringList enabled;
    for (QAction* action : menu->actions())
        if (action->isEnabled() && !action->isSeparator()) enabled << action->text();
    EXPECT_EQ(enabled, QStringList{QStringLiteral("Site sound.mp3")});
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Change Name To:"));
    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String("Site sound.mp3")) action->trigger();
    EXPECT_EQ(dialog.nameField()->text(), QStringLiteral("Site sound.mp3"));
    QTest::keyClicks(dialog.nameField(), QStringLiteral("|"));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
}

// The Cc button hands the list to the list editor and keeps what comes back; a cancelled edit keeps
// the list.
TEST(AddressListEditing, TheCcButtonEditsTheListThroughTheGivenEditor) {
    Settings settings;
    RecordedDialogs dialogs;
    QStringList asked;
    bool accept = true;
    // The list editor appends an address even when it declines, so the first click shows that a
    // declined edit is thrown away.
    FieldTabs fields(FieldTabsServices{settings, dialogs, {},
                                       [&](const QString& caption, QString& list) {
                                           asked << caption + QStringLiteral(": ") + list;
                                           list += QStringLiteral(", second@example.com");
                                           return accept;
                                       },
                                       {}});
    QTabWidget window;
    window.addTab(fields.page(FieldPage::AddressInfo), QStringLiteral("Address Info"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CardlinkerRecord record;
    record.ccEnabled = "1";
    record.ccList = "first@example.com";
    fields.show(record, {});
    accept = false;
    QTest::mouseClick(fields.address()->ccButton, Qt::LeftButton);
    CardlinkerRecord stored;
    fields.storeInto(stored);
    EXPECT_EQ(stored.ccList, "first@example.com");
    accept = true;
    QTest::mouseClick(fields.address()->ccButton, Qt::LeftButton);
    fields.storeInto(stored);
    EXPECT_EQ(stored.ccList, "first@example.com, second@example.com");
    // Both calls show the caption and the stored list, because the declined edit left the list as
    // it was.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Cc: first@example.com"), QStringLiteral("Cc: first@example.com")}));
    // Takes the same step as the fixture's TearDown, clearing the tabs while fields still exists.
    window.clear();
}

} // namespace
} // namespace cl::test
