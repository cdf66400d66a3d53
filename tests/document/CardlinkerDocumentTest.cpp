#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

class CardlinkerDocumentTest : public ::testing::Test {
protected:
    TempDir dir;
    FieldCipher cipher{testKeys().recordKey};

    // A saved cardlinker with one stored attachment.
    std::filesystem::path savedCardlinker() {
        auto doc = CardlinkerDocument::fromGifData(makeGif(468, 60));
        EXPECT_TRUE(doc);
        doc->record.siteName = "First";
        writeFile(dir / "notes.txt", "stored notes");
        EXPECT_TRUE(doc->attachments.addPending(dir / "notes.txt"));
        const auto path = dir / "site.gif";
        SaveOptions options;
        options.isNew = true;
        options.nowText = "today";
        EXPECT_EQ(SaveCardlinkerFile(*doc, {}, path, options, cipher), SaveStatus::Saved);
        return path;
    }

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
    ASSERT_TRUE(ExtractAttachment(path, doc->attachments, 0, dir / "out.txt"));
    EXPECT_EQ(readFile(dir / "out.txt"), "stored notes");

    // Change a field and add a second attachment: the first one is carried over from the old file.
    std::filesystem::remove(dir / "notes.txt");
    doc->record.siteName = "Second";
    writeFile(dir / "more.txt", "more");
    ASSERT_TRUE(doc->attachments.addPending(dir / "more.txt"));
    ASSERT_EQ(SaveCardlinkerFile(*doc, path, path, {}, cipher), SaveStatus::Saved);
    auto again = CardlinkerDocument::open(path, cipher);
    EXPECT_EQ(again->record.siteName, "Second");
    EXPECT_EQ(again->record.created, "today");
    ASSERT_EQ(again->attachments.size(), 2u);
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
    std::filesystem::remove(dir / "gone.txt");
    EXPECT_EQ(SaveCardlinkerFile(*vanished, path, path, {}, cipher), SaveStatus::Failed);
    EXPECT_EQ(vanished->record.created, "today");
    EXPECT_EQ(vanished->attachments.entry(1).storage, "D"); // the document is unchanged too

    // The source of a stored attachment is shorter than its index says.
    auto shortSource = CardlinkerDocument::open(path, cipher);
    writeFile(dir / "truncated.gif", before.substr(0, before.size() - 4));
    EXPECT_EQ(SaveCardlinkerFile(*shortSource, dir / "truncated.gif", path, {}, cipher), SaveStatus::Failed);

    EXPECT_EQ(readFile(path), before);
    std::filesystem::remove(dir / "truncated.gif");
    auto namesAfter = folderNames();
    EXPECT_EQ(namesAfter, namesBefore); // no half-written file left behind
}

TEST_F(CardlinkerDocumentTest, RefusesPicturesThatAreNoCompleteGif) {
    std::string error;
    EXPECT_FALSE(CardlinkerDocument::fromGifData("\x89PNG....", &error));
    EXPECT_EQ(error, "not a GIF picture");
    const std::string gif = makeGif(20, 20);
    EXPECT_FALSE(CardlinkerDocument::fromGifData(gif.substr(0, gif.size() - 5), &error));
    EXPECT_FALSE(CardlinkerDocument::open(dir / "missing.gif", cipher, &error));
}

TEST_F(CardlinkerDocumentTest, PasswordEntryFollowsTheSaveRules) {
    TempDir passwords;
    PasswordStore withMaster(testKeys(), passwords.path(), {dir.path()});
    ASSERT_TRUE(withMaster.SetMasterPassword("master"));
    PasswordStore withoutMaster(testKeys(), passwords / "none", {dir.path()});
    const auto path = savedCardlinker();

    struct Case {
        const char* what;
        const PasswordStore* store;
        PasswordEntry entry;
        bool changed;
        bool saveAs;
        bool iniExists;
        PasswordAction expected;
    };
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
        std::filesystem::remove(dir / "Passwords.ini");
        if (c.iniExists) writeFile(dir / "Passwords.ini", "[other.gif]\r\nPassword=00\r\n");
        EXPECT_EQ(DecidePasswordAction({c.store, c.entry, c.changed, c.saveAs}, path), c.expected) << c.what;
    }

    // Saving only the password part leaves the cardlinker file alone.
    std::filesystem::remove(dir / "Passwords.ini");
    const std::string before = readFile(path);
    auto doc = CardlinkerDocument::open(path, cipher);
    SaveOptions options;
    options.contentChanged = false;
    options.password = PasswordUpdate{&withMaster, {"ann", "secret", ""}, true, false};
    ASSERT_EQ(SaveCardlinkerFile(*doc, path, path, options, cipher), SaveStatus::Saved);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(withMaster.ReadPasswordEntry(path), (PasswordEntry{"ann", "secret", ""}));
}
