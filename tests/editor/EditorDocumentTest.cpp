/*
 * Drives EditorDocument against real collection folders through the EditorTest fixture. Each test
 * builds a document from setup(), edits the FieldsView fields directly as a user would, and
 * scripts dialog answers with dialogs.plan before the call that asks. Results are checked on disk
 * through readBack, bytes, leftovers and passwordOf, and through the callbacks the fixture
 * records. Opening another file, deleting and Save As all pass through the same
 * ask-then-save-or-drop step, so several tests check which question was asked and whether the
 * planned answer was consumed. PanelCaption is checked on its own as a function of its arguments.
 */
#include "EditorFixture.h"

#include "document/GifFile.h"
#include "editor/EditorMenuRules.h"
#include "editor/EditorMessages.h"

namespace cl::test {

namespace {

// The question names the file being left, and its separators are compared literally, so a change
// to the message layout shows up in SecondOpenAsksOnceAndNoDropsTheChanges.
const QString kChangedQuestion = QStringLiteral(
    "Content has changed in the Cardlinker:\n\r\n\ra.gif\n\r\n\rDo you want to save before continuing?");

} // namespace

TEST(PanelCaption, ShowsNameAndWholeKilobytes) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        bool picture, isNew;
        std::optional<qint64> size;
        QLocale locale;
        QString expected;
    } cases[] = {
        {false, false, 999, english, "Cardlinker"},
        {true, false, 999, english, "Cardlinker : a.gif : 1KB"},
        {true, false, 12345, english, "Cardlinker : a.gif : 12KB"},
        {true, false, 5'000'000, english, "Cardlinker : a.gif : 4,882KB"},
        {true, false, 5'000'000, german, "Cardlinker : a.gif : 4.882KB"},
        {true, false, std::nullopt, english, "Cardlinker : a.gif"},
        {true, true, 12345, english, "Cardlinker Editor - Untitled-1.gif"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelCaption(c.picture, c.isNew, "a.gif", c.size, c.locale), c.expected);
}

TEST_F(EditorTest, OpensACardlinkerOfACollectionOnly) {
    const QString travel = collection("Travel");
    const QString path = addCardlinker(travel, "a.gif");
    EditorDocument doc(setup(), view);

    TempDir elsewhere;
    // The copy has the bytes of a valid cardlinker, so Outside can come only from where it lies,
    // not from its content.
    writeFile(elsewhere / "b.gif", readFile(toFsPath(path)));
    EXPECT_EQ(doc.OpenCardlinker(QString::fromStdString((elsewhere / "b.gif").string())),
              OpenResult::Outside);
    EXPECT_FALSE(doc.loaded());

    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    EXPECT_EQ(view.siteName, "Site");
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(view.lastModified.isEmpty());
    EXPECT_EQ(doc.displayName(), "a.gif");
    // Opening the file already shown is reported and does not reload it.
    EXPECT_EQ(doc.OpenCardlinker(path), OpenResult::AlreadyOpen);

    // A missing file also unloads the document that was open and disables the fields, besides
    // telling the user.
    EXPECT_EQ(doc.OpenCardlinker(travel + "gone.gif"), OpenResult::Missing);
    EXPECT_EQ(dialogs.texts().last(), editor_message::FileMissing);
    EXPECT_FALSE(doc.loaded());
    EXPECT_FALSE(view.enabled);
}

TEST_F(EditorTest, SecondOpenAsksOnceAndNoDropsTheChanges) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    const QString b = addCardlinker(travel, "b.gif");
    const std::string before = bytes(a);
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    view.siteName = "Edited";
    // The document sees the edited field only once CheckForChanges compares the view with the
    // record.
    doc.CheckForChanges();
    EXPECT_TRUE(doc.changed());

    dialogs.plan({answer::No});
    // No drops the edits: a keeps its bytes and changed() clears. Reopening a then shows the
    // stored Site with no further question, since nothing was edited after that.
    ASSERT_EQ(doc.OpenCardlinker(b), OpenResult::Opened);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, kChangedQuestion);
    EXPECT_EQ(dialogs.asked[0].buttons, (QStringList{answer::Yes, answer::No}));
    EXPECT_EQ(bytes(a), before);
    EXPECT_FALSE(doc.changed());
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    EXPECT_EQ(view.siteName, "Site");
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST_F(EditorTest, YesToTheQuestionSavesBeforeMovingOn) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    const QString b = addCardlinker(travel, "b.gif");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    view.siteName = "Edited";
    dialogs.plan({answer::Yes});
    // CheckForChanges is not called in this test, so the open itself compares the fields before
    // leaving a. Yes writes them to a before b is opened.
    ASSERT_EQ(doc.OpenCardlinker(b), OpenResult::Opened);
    EXPECT_EQ(readBack(a).record.siteName, "Edited");
}

TEST_F(EditorTest, ASaveWithNothingChangedWritesNothing) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    // Moved two days back, so any rewrite of the file would show as a newer timestamp.
    setModified(a, QDateTime::currentDateTime().addDays(-2));
    const QDateTime stamp = QFileInfo(a).lastModified();
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    EXPECT_EQ(doc.SaveCardlinker(), SaveOutcome::NothingToSave);
    EXPECT_EQ(QFileInfo(a).lastModified(), stamp);
    // Neither the ownChangeComing nor the saved callback runs when nothing is written.
    EXPECT_TRUE(ownChanges.isEmpty());
    EXPECT_TRUE(savedFiles.isEmpty());
}

// What is typed (bars, markers, brackets, line breaks, long and non-Latin text) is what is read
// back; the attachments stay byte for byte and the folder holds nothing else afterwards.
TEST_F(EditorTest, SavedFieldsReadBackAndAttachmentsStayByteForByte) {
    const QString travel = collection("Travel");
    // 70000 bytes, more than 16 bits can count, filled with i*7 mod 251. Byte 40, for instance, is
    // 280 mod 251 = 29, so zero and high byte values both occur.
    std::string content(70000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    const QString plain = addCardlinker(travel, "plain.gif");
    const QString attached = addWithAttachment(travel, "attached.gif", content);
    const std::string hostile =
        "|x|x| ] |z|z| \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE6\x97\xA5\xE6\x9C\xAC";
    const std::string longText(10000, 'w');

    // Each pass uses a fresh document but the same view, so the fields are set again before every
    // save.
    for (const QString& path : {plain, attached}) {
        SCOPED_TRACE(path.toStdString());
        EditorDocument doc(setup(), view);
        ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
        view.siteName = hostile;
        view.siteAddress = "http://example.com/?a=|b|";
        view.email = "someone@example.com";
        view.description = "line one\r\nline two\r\n" + longText;
        ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
        EXPECT_FALSE(doc.changed());

        const CardlinkerRead read = readBack(path);
        EXPECT_EQ(read.status, CardlinkerStatus::Cardlinker);
        EXPECT_EQ(read.record.siteName, view.siteName); // what the fields show after the save
        EXPECT_EQ(read.record.emailAddress, "someone@example.com");
        // Every line of a text slot ends with a line break once stored.
        EXPECT_EQ(read.record.description, "line one\r\nline two\r\n" + longText + "\r\n");
        // The rewritten file must still parse as a complete GIF that Qt decodes at 468 by 60.
        EXPECT_EQ(measureGif(bytes(path)).status, GifParseStatus::Complete);
        EXPECT_EQ(QImage(path).size(), QSize(468, 60));
        // ownChangeComing is told of each path the document is about to write.
        EXPECT_EQ(ownChanges.last(), path);
    }
    // The attachment was added before the loop. After the field saves it is still the single
    // entry, and it extracts to the exact 70000 bytes.
    const AttachmentIndex index = ReadAttachmentIndex(toFsPath(attached));
    ASSERT_EQ(index.size(), 1u);
    const auto extracted = home / "extracted.bin";
    ASSERT_TRUE(ExtractAttachment(toFsPath(attached), index, 0, extracted));
    EXPECT_EQ(readFile(extracted), content);
    // Only the two cardlinkers remain, so neither save leaves a temporary or hidden file behind.
    EXPECT_EQ(leftovers(travel), (QStringList{"attached.gif", "plain.gif"}));
}

TEST_F(EditorTest, NotACardlinkerIsConvertedOnlyWhenTheUserAgrees) {
    const QString travel = collection("Travel");
    const QString card = addCardlinker(travel, "a.gif");
    const QString picture = addFile(travel, "picture.gif", makeGif(100, 40));
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(card), OpenResult::Opened);

    dialogs.plan({answer::No});
    EXPECT_EQ(doc.OpenCardlinker(picture), OpenResult::ConversionRefused);
    EXPECT_EQ(dialogs.asked.back().text, editor_message::ConvertQuestion());
    // Refusing unloads the document but still remembers the collection cardlinker opened before.
    EXPECT_FALSE(doc.loaded());
    EXPECT_EQ(doc.lastCollectionCardlinker(), card);

    dialogs.plan({answer::Yes});
    // Agreeing opens the plain picture, and the conversion reaches disk only with the save.
    ASSERT_EQ(doc.OpenCardlinker(picture), OpenResult::Opened);
    view.siteName = "Converted";
    ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
    const CardlinkerRead read = readBack(picture);
    EXPECT_EQ(read.status, CardlinkerStatus::Cardlinker);
    EXPECT_EQ(read.record.siteName, "Converted");
    EXPECT_EQ(read.record.language, "English -- EN"); // the preferences' defaults fill empty fields
    // The save also gives the converted file a creation entry.
    EXPECT_FALSE(read.record.created.empty());
}

TEST_F(EditorTest, ANewCardlinkerIsWrittenOnlyBySaveAs) {
    const QString travel = collection("Travel");
    EditorDocument doc(setup(), view);
    ASSERT_TRUE(doc.CreateNewCardlinker());
    EXPECT_TRUE(doc.isNew());
    EXPECT_EQ(doc.panelCaption(), "Cardlinker Editor - Untitled-1.gif");
    view.siteName = "Brand new";
    doc.CheckForChanges();
    EXPECT_TRUE(doc.changed());
    EditorFacts facts;
    facts.changed = doc.changed();
    facts.isNew = doc.isNew();
    facts.pictureShown = doc.pictureShown();
    // The menu rules keep Save off for a new document even when it has changed. SaveCardlinker
    // then returns NothingToSave and writes nothing.
    EXPECT_FALSE(DecideEditorEnabling(facts).save);
    EXPECT_TRUE(DecideEditorEnabling(facts).saveAs);
    EXPECT_EQ(doc.SaveCardlinker(), SaveOutcome::NothingToSave);
    EXPECT_TRUE(leftovers(travel).isEmpty());

    saveAsAnswer = std::nullopt;
    // A nullopt answer from the Save As dialog cancels, and the folder stays empty.
    EXPECT_EQ(doc.SaveCardlinkerAs(), SaveOutcome::Cancelled);
    EXPECT_TRUE(leftovers(travel).isEmpty());

    saveAsAnswer = travel + "new.gif";
    ASSERT_EQ(doc.SaveCardlinkerAs(), SaveOutcome::Saved);
    // After Save As the document is bound to the chosen path and is no longer new. The creator
    // comes from the setup's defaultCreator.
    EXPECT_FALSE(doc.isNew());
    EXPECT_EQ(doc.currentPath(), travel + "new.gif");
    const CardlinkerRead read = readBack(travel + "new.gif");
    EXPECT_EQ(read.record.siteName, "Brand new");
    EXPECT_EQ(read.record.language, "English -- EN");
    EXPECT_EQ(read.record.creator, "me@example.com");
    EXPECT_EQ(leftovers(travel), QStringList{"new.gif"});
}

TEST_F(EditorTest, LeavingANewCardlinkerAsksWhetherToSaveIt) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    EditorDocument doc(setup(), view);
    ASSERT_TRUE(doc.CreateNewCardlinker());
    dialogs.plan({answer::Yes});
    saveAsAnswer = std::nullopt; // the save is cancelled: the new cardlinker stays
    // Yes leads into Save As. Its dialog is cancelled, so the new document is kept and ChangesKept
    // is returned instead of opening a.
    EXPECT_EQ(doc.OpenCardlinker(a), OpenResult::ChangesKept);
    EXPECT_TRUE(doc.isNew());
    EXPECT_EQ(dialogs.asked.back().text, editor_message::NotSavedYet());

    // No discards the unsaved new document without writing anything, so only a remains.
    dialogs.plan({answer::No});
    EXPECT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    EXPECT_EQ(leftovers(travel), QStringList{"a.gif"});
}

TEST_F(EditorTest, SaveAsOutsideTheCollectionsIsRefused) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    TempDir elsewhere;
    saveAsAnswer = QString::fromStdString((elsewhere / "copy.gif").string());
    // A path in a temporary folder outside the collections root is turned down as a cancel, and no
    // file is made there.
    EXPECT_EQ(doc.SaveCardlinkerAs(), SaveOutcome::Cancelled);
    EXPECT_FALSE(exists(*saveAsAnswer));
}

TEST_F(EditorTest, SaveAsCarriesAttachmentsAndPassword) {
    const QString travel = collection("Travel");
    const QString other = collection("Other");
    const QString a = addWithAttachment(travel, "a.gif", "attached bytes");
    // The master password is checked first, as in each test here that stores a password entry.
    ASSERT_TRUE(passwords.checkMasterPassword("master"));
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    view.password = {"user", "secret", ""};
    saveAsAnswer = other + "b.gif";
    // Save As into another collection copies the attachment and carries the password entry. This
    // creates Passwords.ini in the target folder.
    ASSERT_EQ(doc.SaveCardlinkerAs(), SaveOutcome::Saved);
    const AttachmentIndex index = ReadAttachmentIndex(toFsPath(other + "b.gif"));
    ASSERT_EQ(index.size(), 1u);
    ASSERT_TRUE(ExtractAttachment(toFsPath(other + "b.gif"), index, 0, home / "out.txt"));
    EXPECT_EQ(readFile(home / "out.txt"), "attached bytes");
    EXPECT_EQ(passwordOf(other + "b.gif"), "secret");
    EXPECT_EQ(leftovers(other), (QStringList{"b.gif", "Passwords.ini"}));
}

TEST_F(EditorTest, AChangedPasswordIsSavedAndAskedAboutOnce) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    const QString b = addCardlinker(travel, "b.gif");
    ASSERT_TRUE(passwords.checkMasterPassword("master"));
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    view.password = {"me", "pw", ""};
    doc.CheckForChanges();
    // A password edit is tracked apart from the field changes: passwordChanged() is set while
    // changed() stays false.
    EXPECT_TRUE(doc.passwordChanged());
    EXPECT_FALSE(doc.changed());
    const std::string before = bytes(a);
    ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
    EXPECT_EQ(passwordOf(a), "pw");
    EXPECT_EQ(bytes(a), before); // only the entry was written

    view.password = {"me", "other", ""};
    // Leaving a after a second password edit asks about it. No keeps the stored pw, and the single
    // planned answer is consumed.
    dialogs.plan({answer::No});
    ASSERT_EQ(doc.OpenCardlinker(b), OpenResult::Opened);
    EXPECT_EQ(passwordOf(a), "pw");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(EditorTest, DeleteOpensTheNeighbourBeforeTheDeletedFile) {
    const QString travel = collection("Travel");
    for (const char* name : {"a.gif", "B.gif", "c.gif"})
        addCardlinker(travel, name);
    EditorDocument doc(setup(), view);
    // With c open, its neighbour in the listing a, B, c is B.
    ASSERT_EQ(doc.OpenCardlinker(travel + "c.gif"), OpenResult::Opened);

    dialogs.plan({answer::No});
    // No keeps the file and returns false. The question names only the file, with the same
    // separators as the change question.
    EXPECT_FALSE(doc.DeleteCardlinkerFile(travel + "c.gif"));
    EXPECT_TRUE(exists(travel + "c.gif"));
    EXPECT_EQ(dialogs.asked.back().text, "Are you sure you want to delete \n\r\n\rc.gif ?");

    dialogs.plan({answer::Yes});
    ASSERT_TRUE(doc.DeleteCardlinkerFile(travel + "c.gif"));
    EXPECT_FALSE(exists(travel + "c.gif"));
    EXPECT_EQ(doc.currentPath(), travel + "B.gif"); // names sorted without regard to case

    dialogs.plan({answer::Yes});
    ASSERT_TRUE(doc.DeleteCardlinkerFile(travel + "a.gif"));
    EXPECT_EQ(doc.currentPath(), travel + "B.gif"); // the first one: its successor takes its place
    // The listener records each deletion in order, whether or not the deleted file was the one
    // shown.
    EXPECT_EQ(listener.deleted, QStringList({travel + "c.gif", travel + "a.gif"}));
}

TEST_F(EditorTest, DeletingTheOnlyCardlinkerLeavesNothingShown) {
    const QString travel = collection("Travel");
    const QString only = addCardlinker(travel, "only.gif");
    // The entry puts a password file in the folder, and it has to vanish along with the file.
    givePassword(only, "secret");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(only), OpenResult::Opened);
    // This edit is never saved, because deleting the open file discards it.
    view.siteName = "unsaved";
    dialogs.plan({answer::Yes});
    ASSERT_TRUE(doc.DeleteCardlinkerFile(only));
    EXPECT_FALSE(doc.loaded());
    EXPECT_FALSE(doc.pictureShown());
    EXPECT_FALSE(view.enabled);
    // With nothing shown the caption falls back to the bare program name, as in the PanelCaption
    // cases.
    EXPECT_EQ(doc.panelCaption(), "Cardlinker");
    EXPECT_TRUE(leftovers(travel).isEmpty()); // the password file went with its last entry
    EXPECT_TRUE(dialogs.allAnswersUsed());    // no question about the dropped changes
}

// The folder of the open cardlinker vanished: the save fails, the user is told, the edits stay.
TEST_F(EditorTest, AFailedSaveKeepsTheEditsAndSaysSo) {
    const QString travel = collection("Travel");
    const QString other = collection("Other");
    const QString a = addCardlinker(travel, "a.gif");
    const QString b = addCardlinker(other, "b.gif");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(a), OpenResult::Opened);
    view.siteName = "Kept";
    // Removing the folder makes the save of a fail when the document leaves it.
    ASSERT_TRUE(QDir(travel).removeRecursively());
    dialogs.plan({answer::Yes});
    // Yes tries the save, which fails and reports CannotSave with a's path. The document stays on
    // a instead of opening b.
    EXPECT_EQ(doc.OpenCardlinker(b), OpenResult::ChangesKept);
    EXPECT_EQ(dialogs.texts().last(), editor_message::CannotSave(a));
    EXPECT_EQ(doc.currentPath(), a);
    EXPECT_EQ(view.siteName, "Kept");
    doc.CheckForChanges();
    EXPECT_TRUE(doc.changed());
    // b's folder is untouched, since b was never opened.
    EXPECT_EQ(leftovers(other), QStringList{"b.gif"});
}

// Names with the characters that the stored texts and password sections give a meaning to.
TEST_F(EditorTest, HostileFileNamesOpenSaveAndDelete) {
    const QString travel = collection("Travel");
    ASSERT_TRUE(passwords.checkMasterPassword("master"));
    // Each name is saved with both the fields and a password entry, then deleted, so its password
    // section is written and removed as well.
    for (const char* name : {"|x|x|.gif", "a]b.gif", "z|z|z.gif"}) {
        SCOPED_TRACE(name);
        const QString path = addCardlinker(travel, name);
        EditorDocument doc(setup(), view);
        ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
        view.siteName = "renamed";
        view.password = {"user", "secret", ""};
        ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
        EXPECT_EQ(readBack(path).record.siteName, "renamed");
        dialogs.plan({answer::Yes});
        ASSERT_TRUE(doc.DeleteCardlinkerFile(path));
        EXPECT_FALSE(exists(path));
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    // After all three deletions the password file is gone too.
    EXPECT_TRUE(leftovers(travel).isEmpty());
}

} // namespace cl::test
