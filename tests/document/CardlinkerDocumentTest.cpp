/*
 * Exercises CardlinkerDocument and the save functions end to end on real files in a temporary
 * folder. A GIF picture becomes a document, gets a record and attachments, is saved with
 * SaveCardlinkerFile and opened again so that fields and extracted attachment bytes can be
 * compared. A save names a source file and a destination, and a later save reads stored
 * attachments out of the source while it writes the destination. Other tests make saves fail, or
 * stop and kill them through StoppedChild, and then check that the old file and the folder listing
 * are exactly as before. The password tests drive DecidePasswordAction and SavePasswordEntry
 * against a Passwords.ini beside the cardlinker.
 */
#include "document/CardlinkerDocument.h"
#include "base/Text.h"
#include "document/FieldCipher.h"
#include "support/FailureConditions.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

// Each test gets its own TempDir and one FieldCipher built from the test record key, and every
// save and open in these tests goes through that same cipher.
class CardlinkerDocumentTest : public ::testing::Test {
protected:
    TempDir dir;
    FieldCipher cipher{testKeys().recordKey};

    // A saved cardlinker with one stored attachment.
    std::filesystem::path savedCardlinker() {
        // EXPECT is used in this helper rather than ASSERT because gtest's ASSERT macros only work
        // in functions that return void.
        auto doc = CardlinkerDocument::fromGifData(makeGif(468, 60));
        EXPECT_TRUE(doc);
        doc->record.siteName = "First";
        writeFile(dir / "notes.txt", "stored notes");
        // addPending only records the file, and its bytes are read during the save. Later saves
        // copy them out of the saved cardlinker, which is why the first test can delete notes.txt
        // before saving again.
        EXPECT_TRUE(doc->attachments.addPending(dir / "notes.txt"));
        const auto path = dir / "site.gif";
        SaveOptions options;
        // isNew together with nowText makes the save stamp the record's created field with
        // "today", which the first test reads back.
        options.isNew = true;
        options.nowText = "today";
        // The empty source path says there is no earlier file to copy stored attachments from.
        EXPECT_EQ(SaveCardlinkerFile(*doc, {}, path, options, cipher), SaveStatus::Saved);
        return path;
    }

    // The names are sorted so that two listings compare equal whatever order directory_iterator
    // yields them in. The tests use this to spot temporary files left behind.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(CardlinkerDocumentTest, SaveWritesPictureSlotsAndContainer) {
    const auto path = savedCardlinker();
    auto doc = CardlinkerDocument::open(path, cipher);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->status, CardlinkerStatus::Cardlinker);
    EXPECT_EQ(doc->record.siteName, "First");
    EXPECT_EQ(doc->record.created, "today");
    ASSERT_EQ(doc->attachments.size(), 1u);
    // ExtractAttachment takes the cardlinker path, an attachment list, a position in that list and
    // an output file.
    ASSERT_TRUE(ExtractAttachment(path, doc->attachments, 0, dir / "out.txt"));
    EXPECT_EQ(readFile(dir / "out.txt"), "stored notes");

    // Change a field and add a second attachment: the first one is carried over from the old file.
    std::filesystem::remove(dir / "notes.txt");
    doc->record.siteName = "Second";
    writeFile(dir / "more.txt", "more");
    ASSERT_TRUE(doc->attachments.addPending(dir / "more.txt"));
    // Source and destination are the same path, so the stored attachment is read out of the old
    // file while the new one is written. Default options leave isNew off, so created stays
    // "today".
    ASSERT_EQ(SaveCardlinkerFile(*doc, path, path, {}, cipher), SaveStatus::Saved);
    auto again = CardlinkerDocument::open(path, cipher);
    EXPECT_EQ(again->record.siteName, "Second");
    EXPECT_EQ(again->record.created, "today");
    ASSERT_EQ(again->attachments.size(), 2u);
    // The list held in memory after the save must read the same as the list loaded back from disk.
    EXPECT_EQ(again->attachments.lines(), doc->attachments.lines());
    ASSERT_TRUE(ExtractAttachment(path, again->attachments, 0, dir / "a.out"));
    ASSERT_TRUE(ExtractAttachment(path, again->attachments, 1, dir / "b.out"));
    EXPECT_EQ(readFile(dir / "a.out"), "stored notes");
    EXPECT_EQ(readFile(dir / "b.out"), "more");
}

TEST_F(CardlinkerDocumentTest, AFailedSaveLeavesTheOldFileAsItWas) {
    const auto path = savedCardlinker();
    const std::string before = readFile(path);
    const auto namesBefore = folderNames();

    // The file to attach vanishes before the save: the write fails halfway through the container.
    auto vanished = CardlinkerDocument::open(path, cipher);
    vanished->record.siteName = "Changed";
    writeFile(dir / "gone.txt", "soon gone");
    ASSERT_TRUE(vanished->attachments.addPending(dir / "gone.txt"));
    // Because the file is removed after addPending, the save only finds it missing while it is
    // copying attachment data.
    std::filesystem::remove(dir / "gone.txt");
    EXPECT_EQ(SaveCardlinkerFile(*vanished, path, path, {}, cipher), SaveStatus::Failed);
    // A failed save leaves the in-memory record as it was, created included.
    EXPECT_EQ(vanished->record.created, "today");
    EXPECT_EQ(vanished->attachments.entry(1).storage, "D"); // the document is unchanged too

    // The source of a stored attachment is shorter than its index says.
    auto shortSource = CardlinkerDocument::open(path, cipher);
    // The truncated copy serves only as the source. The destination is still the real file, so the
    // check below shows the target is untouched by this failure too.
    writeFile(dir / "truncated.gif", before.substr(0, before.size() - 4));
    EXPECT_EQ(SaveCardlinkerFile(*shortSource, dir / "truncated.gif", path, {}, cipher), SaveStatus::Failed);

    EXPECT_EQ(readFile(path), before);
    // truncated.gif was made by the test itself and is removed before the listings are compared,
    // so only files left by the failed saves would show.
    std::filesystem::remove(dir / "truncated.gif");
    auto namesAfter = folderNames();
    EXPECT_EQ(namesAfter, namesBefore); // no half-written file left behind
}

TEST_F(CardlinkerDocumentTest, RefusesPicturesThatAreNoCompleteGif) {
    std::string error;
    // A PNG signature fails the GIF check and fills the optional error text.
    EXPECT_FALSE(CardlinkerDocument::fromGifData("\x89PNG....", &error));
    EXPECT_EQ(error, "not a GIF picture");
    const std::string gif = makeGif(20, 20);
    // Cutting the last five bytes leaves the GIF incomplete, and fromGifData refuses that too.
    EXPECT_FALSE(CardlinkerDocument::fromGifData(gif.substr(0, gif.size() - 5), &error));
    // open reports a missing file in the same way, through a false result.
    EXPECT_FALSE(CardlinkerDocument::open(dir / "missing.gif", cipher, &error));
}

TEST_F(CardlinkerDocumentTest, PasswordEntryFollowsTheSaveRules) {
    TempDir passwords;
    // withMaster gets a master password. withoutMaster is built on a different folder and never
    // gets one.
    PasswordStore withMaster(testKeys(), passwords.path(), {dir.path()});
    ASSERT_TRUE(withMaster.SetMasterPassword("master"));
    PasswordStore withoutMaster(testKeys(), passwords / "none", {dir.path()});
    const auto path = savedCardlinker();

    // Each case is one input to DecidePasswordAction plus the action expected. As the case names
    // show, entry holds the user, the password and the optional text, in that order.
    struct Case {
        const char* what;
        const PasswordStore* store;
        PasswordEntry entry;
        bool changed;
        bool saveAs;
        bool iniExists;
        PasswordAction expected;
    };
    // Read off the table: a user or a password gives Write. Optional text alone gives Write only
    // when it changed and there is a master, or on save as. All empty gives Remove only when
    // Passwords.ini exists and there is a master or it is a save as. Every other case is Keep.
    const Case cases[] = {
        {"user given", &withMaster, {"u", "", ""}, false, false, false, PasswordAction::Write},
        {"password given, no master", &withoutMaster, {"", "p", ""}, false, false, false, PasswordAction::Write},
        {"optional only, changed", &withMaster, {"", "", "o"}, true, false, false, PasswordAction::Write},
        {"optional only, unchanged", &withMaster, {"", "", "o"}, false, false, false, PasswordAction::Keep},
        {"optional only, no master", &withoutMaster, {"", "", "o"}, true, false, false, PasswordAction::Keep},
        {"all empty with a file", &withMaster, {}, false, false, true, PasswordAction::Remove},
        {"all empty without a file", &withMaster, {}, false, false, false, PasswordAction::Keep},
        {"all empty, no master", &withoutMaster, {}, false, false, true, PasswordAction::Keep},
        {"save as, optional only", &withoutMaster, {"", "", "o"}, false, true, false, PasswordAction::Write},
        {"save as, all empty with a file", &withoutMaster, {}, false, true, true, PasswordAction::Remove},
    };
    for (const auto& c : cases) {
        // Each case starts without Passwords.ini. When one is wanted it holds only another
        // picture's section, so just its existence matters.
        std::filesystem::remove(dir / "Passwords.ini");
        if (c.iniExists) writeFile(dir / "Passwords.ini", "[other.gif]\r\nPassword=00\r\n");
        // The ini file that counts is the one in the cardlinker's own folder, which is dir.
        EXPECT_EQ(DecidePasswordAction({c.store, c.entry, c.changed, c.saveAs}, path), c.expected) << c.what;
    }

    // Saving the password part leaves the cardlinker file alone.
    std::filesystem::remove(dir / "Passwords.ini");
    const std::string before = readFile(path);
    // SavePasswordEntry writes to the store only, so the cardlinker's bytes must stay the same.
    const PasswordSaveResult saved =
        SavePasswordEntry({&withMaster, {"ann", "secret", ""}, true, false}, path);
    EXPECT_EQ(saved.action, PasswordAction::Write);
    EXPECT_TRUE(saved.stored);
    EXPECT_EQ(readFile(path), before);
    // Reading back through the store returns the entry that was just saved.
    EXPECT_EQ(withMaster.ReadPasswordEntry(path), (PasswordEntry{"ann", "secret", ""}));
}

TEST_F(CardlinkerDocumentTest, ACardlinkerThatCannotKeepItsPasswordIsStillSaved) {
    TempDir passwords;
    PasswordStore store(testKeys(), passwords.path(), {dir.path()});
    ASSERT_TRUE(store.SetMasterPassword("master"));
    const struct {
        const char* name;
        bool readOnlyPasswords; // the folder's Passwords.ini cannot be written
        const char* told;       // a part of the message
    } cases[] = {
        {"fan]club.gif", false, "contains \"]\""},
        {"two\nlines.gif", false, "line break"},
        {" spaced.gif", false, "begins or ends with a space"},
        {"plain.gif", true, "Passwords.ini."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "Passwords.ini");
        if (c.readOnlyPasswords) {
            writeFile(dir / "Passwords.ini", "[other.gif]\r\nPassword=00\r\n");
            // Only owner read permission is left, so writing the ini file fails.
            std::filesystem::permissions(dir / "Passwords.ini", std::filesystem::perms::owner_read);
        }
        auto doc = CardlinkerDocument::fromGifData(makeGif(468, 60));
        doc->record.siteName = "Saved";
        const auto path = dir / c.name;
        SaveOptions options;
        options.isNew = true;
        // The cardlinker save has to succeed in every case before the password part is tried.
        ASSERT_EQ(SaveCardlinkerFile(*doc, {}, path, options, cipher), SaveStatus::Saved);
        const PasswordSaveResult result =
            SavePasswordEntry({&store, {"ann", "secret", ""}, true, false}, path);

        EXPECT_EQ(ReadCardlinker(path, cipher).record.siteName, "Saved");
        EXPECT_EQ(result.action, PasswordAction::Write);
        // Action Write with stored false means the entry was meant to be written but could not be.
        EXPECT_FALSE(result.stored);
        EXPECT_TRUE(
            result.message.starts_with("The Cardlinker was saved, but its user and password information "
                                       "could not be stored in " +
                                       (dir / "Passwords.ini").string()))
            << result.message;
        // The message also names the reason, which the told text matches.
        EXPECT_NE(result.message.find(c.told), std::string::npos) << result.message;
        // Nothing reached the store for this path.
        EXPECT_EQ(store.ReadPasswordEntry(path), PasswordEntry{});
        // Each case removes its cardlinker so that the next one starts from the same folder
        // contents.
        std::filesystem::remove(path);
    }
}

// Texts a user may type into any field, which once stood for the container's markers.
TEST_F(CardlinkerDocumentTest, MarkerTextsInFieldsNeverPassForTheContainer) {
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"description", "|z|z|"},
        {"comments", "|x|x|"},
        {"linkPage", "see |X|x| here\r\n|Z|Z|"},
        {"comments", "|x|x| fake | N | 000000001 | 5 |  | S | 000000001 | \r\n|z|z|"},
        {"siteName", "|z|z||x|x|"},
    };
    writeFile(dir / "one.txt", "first attachment");
    // The length 12 is given because the literal holds NUL bytes, which would otherwise end the
    // string early. The binary data also repeats the marker texts.
    writeFile(dir / "two.bin", std::string("\0|z|z|\0|x|x|", 12));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto doc = CardlinkerDocument::fromGifData(makeGif(468, 60));
        // setField reaches the field by the name given in the case.
        ASSERT_TRUE(doc->record.setField(c.field, c.text));
        ASSERT_TRUE(doc->attachments.addPending(dir / "one.txt"));
        ASSERT_TRUE(doc->attachments.addPending(dir / "two.bin"));
        const auto path = dir / "hostile.gif";
        SaveOptions options;
        options.isNew = true;
        ASSERT_EQ(SaveCardlinkerFile(*doc, {}, path, options, cipher), SaveStatus::Saved);

        // Saved again from itself, as every later edit does: nothing is lost.
        auto again = CardlinkerDocument::open(path, cipher);
        ASSERT_TRUE(again);
        EXPECT_EQ(trimmed(again->record.field(c.field).value_or("")),
                  c.text); // multi-line fields end with CR LF
        // The second save reads the container back out of the file it replaces, so both the fields
        // and the attachment data pass through the reader twice.
        ASSERT_EQ(SaveCardlinkerFile(*again, path, path, {}, cipher), SaveStatus::Saved);

        // ReadAttachmentIndex reads the index straight from the file, not from the document.
        const AttachmentIndex index = ReadAttachmentIndex(path);
        ASSERT_EQ(index.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const std::string name = index.entry(i).name;
            ASSERT_TRUE(ExtractAttachment(path, index, i, dir / "out")) << name;
            // Index names are the original file names, so each extracted file is compared with its
            // own source in dir.
            EXPECT_EQ(readFile(dir / "out"), readFile(dir / name)) << name;
        }
    }
}

struct KilledSaveCase {
    const char* what;
    bool unnamedFiles; // the file system allows unnamed files
    double stopAt;     // the share of the attachment data written when the save is killed
};

// Reuses the parent fixture's folder, cipher and helpers, with one KilledSaveCase for each
// instance.
class KilledSaveTest : public CardlinkerDocumentTest, public ::testing::WithParamInterface<KilledSaveCase> {};

TEST_P(KilledSaveTest, LeavesTheOldFileAndNothingThatOutlivesTheNextSave) {
    const KilledSaveCase& c = GetParam();
    const auto path = savedCardlinker();
    const std::string before = readFile(path);
    // A big attachment makes the long copy that a kill may interrupt.
    writeFile(dir / "big.bin", std::string(3 << 20, 'b'));
    // The listing is taken after big.bin exists, so the comparison only looks for files that the
    // save leaves.
    const auto namesBefore = folderNames();

    StoppedChild save(
        [&] {
            auto doc = CardlinkerDocument::open(path, cipher);
            if (!doc || !doc->attachments.addPending(dir / "big.bin")) return;
            SaveOptions options;
            bool stopped = false;
            // Called as data is written. It stops the first time written reaches stopAt times
            // total: 0.0 stops at the first report, 0.5 at half of total, and 1.0 only once
            // everything is written. The stopped flag keeps it to a single stop.
            options.progress = [&](long long written, long long total) {
                if (!stopped && written >= static_cast<long long>(c.stopAt * static_cast<double>(total))) {
                    stopped = true;
                    stopHere();
                }
            };
            // Source and destination are the same path, as in a normal later save.
            SaveCardlinkerFile(*doc, path, path, options, cipher);
        },
        !c.unnamedFiles);
    // This is checked first, since without reaching the stop there is nothing to test.
    ASSERT_TRUE(save.stopped()) << "the save did not reach its stop";
    if (c.unnamedFiles) {
        // With unnamed files the work in progress has no name yet, so while the save is stopped
        // the folder must look as it did before.
        EXPECT_EQ(folderNames(), namesBefore) << "work in progress shows";
    }
    save.kill();

    // The kill must leave the old file the same byte for byte.
    EXPECT_EQ(readFile(path), before);
    // Without unnamed files the killed save leaves its temporary file, until the next save.
    EXPECT_EQ(folderNames().size(), namesBefore.size() + (c.unnamedFiles ? 0 : 1));
    auto doc = CardlinkerDocument::open(path, cipher);
    ASSERT_TRUE(doc);
    doc->record.siteName = "After the kill";
    // A normal save after the kill must clear any leftover, bringing the listing back to
    // namesBefore.
    ASSERT_EQ(SaveCardlinkerFile(*doc, path, path, {}, cipher), SaveStatus::Saved);
    EXPECT_EQ(folderNames(), namesBefore);
    EXPECT_EQ(ReadCardlinker(path, cipher).record.siteName, "After the kill");
    // The stored attachment from savedCardlinker still extracts, so the kill did not reach the old
    // file's data.
    ASSERT_TRUE(ExtractAttachment(path, ReadAttachmentIndex(path), 0, dir / "out.txt"));
    EXPECT_EQ(readFile(dir / "out.txt"), "stored notes");
}

// Three stop points for each kind of folder: before any data, halfway through the data, and after
// all of it.
INSTANTIATE_TEST_SUITE_P(Points, KilledSaveTest,
                         ::testing::Values(KilledSaveCase{"unnamed, before the data", true, 0.0},
                                           KilledSaveCase{"unnamed, in the long copy", true, 0.5},
                                           KilledSaveCase{"unnamed, all data written", true, 1.0},
                                           KilledSaveCase{"named, before the data", false, 0.0},
                                           KilledSaveCase{"named, in the long copy", false, 0.5},
                                           KilledSaveCase{"named, all data written", false, 1.0}));
