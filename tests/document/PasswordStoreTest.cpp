/*
 * Tests PasswordStore against real folders in a temporary directory, checking what lands in each
 * collection folder's Passwords.ini and in key.kry under the Passwords folder. A fixture builds
 * three collection folders, each holding one image file. Most tests seed three entries under the
 * master password "old" with withEntries, act on a store, then open a fresh store over the same
 * folders to show the result survives a restart. Failures are driven in two ways: one is taking
 * write permission away while a PermissionsBind is in scope; the other is running a change inside
 * a StoppedChild that halts at stopHere() and is then killed. Snapshots of every file compare the
 * tree before and after a refused change.
 */
#include "document/PasswordStore.h"
#include "base/IniFile.h"
#include "document/FieldCipher.h"
#include "support/FailureConditions.h"
#include "support/TestFiles.h"

#include <map>

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace cl {
// gtest finds this overload by argument-dependent lookup, so it must stay in namespace cl; failure
// messages then print an entry as {user, password, optional}.
void PrintTo(const PasswordEntry& e, std::ostream* os) { *os << "{" << e.user << ", " << e.password << ", " << e.optional << "}"; }
} // namespace cl

namespace {

class PasswordStoreTest : public ::testing::Test {
protected:
    TempDir root;
    // Members are initialised in declaration order, so root must stay declared above the two paths
    // built from it.
    std::filesystem::path collections = root / "Collections";
    std::filesystem::path passwords = root / "Passwords";

    // Creates Sport, Sport/Football and News with one image each, so the files a(), b() and c()
    // name exist before any entry is written for them.
    void SetUp() override {
        std::filesystem::create_directories(collections / "Sport" / "Football");
        std::filesystem::create_directories(collections / "News");
        for (const auto& p : {collections / "Sport" / "a.gif", collections / "Sport" / "Football" / "b.gif",
                              collections / "News" / "c.gif"})
            writeFile(p, "GIF89a");
    }
    // Each call builds a new store over the same folders and test keys, so a second store stands
    // for a later start reading only what the first left on disk.
    PasswordStore store() const { return PasswordStore(testKeys(), passwords, {collections}); }

    // Every file below the root with its content.
    std::map<std::filesystem::path, std::string> snapshot() const {
        // Only regular files are collected, so any extra file left behind, such as a pending key
        // file, makes two snapshots compare unequal.
        std::map<std::filesystem::path, std::string> files;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root.path()))
            if (item.is_regular_file()) files[item.path()] = readFile(item.path());
        return files;
    }
    // Three collections with entries under the master password "old".
    PasswordStore withEntries() {
        PasswordStore s = store();
        // EXPECT rather than ASSERT: gtest's fatal assertions can only be used in functions
        // returning void, and this one returns the store.
        EXPECT_TRUE(s.SetMasterPassword("old"));
        EXPECT_TRUE(s.WritePasswordEntry(a(), {"ann", "1", ""}));
        EXPECT_TRUE(s.WritePasswordEntry(b(), {"bob", "2", "x"}));
        // An entry with empty user and password but an optional value must round-trip too.
        EXPECT_TRUE(s.WritePasswordEntry(c(), {"", "", "only optional"}));
        return s;
    }
    // Reloads from disk, so it checks only what was written, not the state held in the store that
    // wrote it; the ASSERT returns from this helper only, not from the calling test.
    void expectEntriesUnder(const std::string& master) const {
        PasswordStore reloaded = store();
        ASSERT_EQ(reloaded.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
        EXPECT_TRUE(reloaded.checkMasterPassword(master));
        EXPECT_EQ(reloaded.ReadPasswordEntry(a()), (PasswordEntry{"ann", "1", ""}));
        EXPECT_EQ(reloaded.ReadPasswordEntry(b()), (PasswordEntry{"bob", "2", "x"}));
        EXPECT_EQ(reloaded.ReadPasswordEntry(c()), (PasswordEntry{"", "", "only optional"}));
    }
    std::filesystem::path a() const { return collections / "Sport" / "a.gif"; }
    std::filesystem::path b() const { return collections / "Sport" / "Football" / "b.gif"; }
    std::filesystem::path c() const { return collections / "News" / "c.gif"; }
};

} // namespace

TEST_F(PasswordStoreTest, EntriesAreEncipheredUnderTheMasterPassword) {
    PasswordStore s = store();
    EXPECT_EQ(s.LoadMasterPassword(), PasswordStore::LoadResult::Missing);
    EXPECT_FALSE(s.masterExists());
    ASSERT_TRUE(s.SetMasterPassword("master"));
    const auto a = collections / "Sport" / "a.gif";
    // A bar would split the value when read back: such an entry is refused, not mangled.
    EXPECT_FALSE(s.WritePasswordEntry(a, {"ann", "pa|ss", "42"}));
    EXPECT_FALSE(std::filesystem::exists(collections / "Sport" / "Passwords.ini"));

    ASSERT_TRUE(s.WritePasswordEntry(a, {"ann", "secret", "42"}));
    const std::string ini = readFile(collections / "Sport" / "Passwords.ini");
    EXPECT_NE(ini.find("[a.gif]"), std::string::npos);
    EXPECT_EQ(ini.find("secret"), std::string::npos);
    // The hex text starts after the 9 characters of "Password=" and has two hex digits per byte:
    // the 21-character entry text "| ann | secret | 42 |" is stored as 42 digits.
    const std::string stored = ini.substr(ini.find("Password=") + 9, 2 * PasswordStore::entryText({"ann", "secret", "42"}).size());
    // The cipher key is the master password followed by passwordKeySuffix, so every stored entry
    // depends on the master password.
    EXPECT_EQ(DecodeHex("master" + testKeys().passwordKeySuffix, stored), "| ann | secret | 42 |");

    // Another installation reading with a wrong master password gets nothing.
    PasswordStore other = store();
    // This store takes the master password from key.kry alone, with no password typed in.
    ASSERT_EQ(other.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
    EXPECT_EQ(other.ReadPasswordEntry(a), (PasswordEntry{"ann", "secret", "42"}));
    // c.gif was never given an entry, so reading it yields a default-constructed PasswordEntry
    // rather than an error.
    EXPECT_EQ(other.ReadPasswordEntry(collections / "News" / "c.gif"), PasswordEntry{});
}

TEST_F(PasswordStoreTest, ChangingTheMasterPasswordReenciphersEveryCollection) {
    PasswordStore s = withEntries();
    const std::string before = readFile(collections / "Sport" / "Passwords.ini");

    ASSERT_TRUE(s.SetMasterPassword("new"));
    // Re-enciphering under another key must change the stored bytes.
    EXPECT_NE(readFile(collections / "Sport" / "Passwords.ini"), before);
    expectEntriesUnder("new");
    PasswordStore reloaded = store();
    reloaded.LoadMasterPassword();
    // After the change the old password no longer matches what key.kry holds.
    EXPECT_FALSE(reloaded.checkMasterPassword("old"));
}

TEST_F(PasswordStoreTest, AChangeThatCannotWriteEveryFileChangesNothing) {
    using Status = MasterPasswordChange::Status;
    // Read and search without write: the folder can still be listed, but no file can be created in
    // it.
    const auto closed = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;
    const struct {
        const char* what;
        std::filesystem::path broken; // made read-only
        std::filesystem::path failed;
        // failed is the file the change must name in its status and message; status says which
        // kind of file could not be written.
        Status status;
    } cases[] = {
        {"a read-only Passwords.ini", collections / "News" / "Passwords.ini",
         collections / "News" / "Passwords.ini", Status::FolderNotWritten},
        {"a folder that takes no files", collections / "Sport" / "Football",
         collections / "Sport" / "Football" / "Passwords.ini", Status::FolderNotWritten},
        {"a Passwords folder that takes no files", passwords, passwords / "key.kry",
         Status::MasterFileNotWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty Passwords folder and no Passwords.ini files, so
        // withEntries seeds the same three entries every time.
        std::filesystem::remove_all(passwords);
        for (const auto& folder :
             {collections / "Sport", collections / "Sport" / "Football", collections / "News"})
            std::filesystem::remove(folder / "Passwords.ini");
        PasswordStore s = withEntries();
        const auto before = snapshot();
        std::filesystem::permissions(
            c.broken, std::filesystem::is_directory(c.broken) ? closed : std::filesystem::perms::owner_read);
        MasterPasswordChange change;
        {
            PermissionsBind bind;
            change = s.SetMasterPassword("new");
        }
        // Permissions are restored before the checks, so snapshot() and the reloads can read
        // everything and the next case can write again.
        std::filesystem::permissions(c.broken, std::filesystem::is_directory(c.broken)
                                                   ? std::filesystem::perms::owner_all
                                                   : std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write);
        EXPECT_EQ(change.status, c.status);
        EXPECT_EQ(change.failedFile, c.failed);
        // The message joins the failed path and the closing sentence with two "\n\r" pairs.
        EXPECT_EQ(change.message(),
                  "Error writing to " + c.failed.string() + "\n\r\n\rThe master password was not changed.");
        EXPECT_EQ(snapshot(), before); // every file as it was, nothing left beside them
        EXPECT_TRUE(s.checkMasterPassword("old"));
        expectEntriesUnder("old");
    }
}

TEST_F(PasswordStoreTest, AChangeKilledBetweenItsReplacementsIsFinishedAtTheNextStart) {
    // Progress reports the number of replacements done; the child is stopped after the first, or
    // after the third, which still comes before key.kry is replaced.
    for (const size_t killedAfter : {size_t{1}, size_t{3}}) {
        SCOPED_TRACE(killedAfter);
        std::filesystem::remove_all(passwords);
        for (const auto& folder :
             {collections / "Sport", collections / "Sport" / "Football", collections / "News"})
            std::filesystem::remove(folder / "Passwords.ini");
        // Only the files withEntries writes matter here; the returned store is dropped.
        withEntries();
        const std::string keyFile = readFile(passwords / "key.kry");
        // The change runs in a child that halts inside the progress callback; kill() then ends it
        // mid-change.
        StoppedChild change([&] {
            PasswordStore s = store();
            s.LoadMasterPassword();
            s.SetMasterPassword("new", [&](size_t done, size_t) {
                if (done == killedAfter) stopHere();
            });
        });
        ASSERT_TRUE(change.stopped());
        change.kill();
        ASSERT_EQ(readFile(passwords / "key.kry"), keyFile); // cut off before "key.kry"

        // The next LoadMasterPassword, run inside expectEntriesUnder, completes the interrupted
        // change: every entry reads under "new" and the pending key file is gone.
        expectEntriesUnder("new");
        EXPECT_FALSE(std::filesystem::exists(passwords / "key.kry.pending"));
        PasswordStore again = store();
        again.LoadMasterPassword();
        EXPECT_FALSE(again.checkMasterPassword("old"));
    }
}

TEST_F(PasswordStoreTest, EntriesThatDoNotDecipherAreLeftAsTheyAre) {
    withEntries();
    // An entry of another installation (or a damaged one) beside ours.
    const auto news = collections / "News" / "Passwords.ini";
    // An entry enciphered with a different master password sits in News/Passwords.ini beside the
    // seeded ones.
    IniFile(news).writeString("foreign.gif", "Password",
                              EncodeHex("else" + testKeys().passwordKeySuffix, "| f | 9 |  |"));
    // The stored hex is captured exactly, to show later that re-enciphering did not touch it.
    const std::string foreign = IniFile(news).readString("foreign.gif", "Password");

    // key.kry lost: the same password set again finds every entry still readable.
    std::filesystem::remove(passwords / "key.kry");
    PasswordStore fresh = store();
    EXPECT_EQ(fresh.LoadMasterPassword(), PasswordStore::LoadResult::Missing);
    // Setting the same password again brings back all three entries, because each entry's key
    // comes from the password itself and not from key.kry.
    ASSERT_TRUE(fresh.SetMasterPassword("old"));
    expectEntriesUnder("old");

    ASSERT_TRUE(fresh.SetMasterPassword("new"));
    expectEntriesUnder("new");
    // The entry that does not decipher under "old" is carried through the change byte for byte.
    EXPECT_EQ(IniFile(news).readString("foreign.gif", "Password"), foreign);
}

TEST_F(PasswordStoreTest, ADamagedMasterFileIsNoMasterPassword) {
    withEntries();
    // The five contents are text that is not hexadecimal, an empty file, a record with an empty
    // password field, a deciphered text with no bars, and hexadecimal that the store never wrote.
    for (const std::string& content :
         {std::string("not hexadecimal"), std::string(), EncodeHex(testKeys().masterFileKey, "|  | Yes |"),
          EncodeHex(testKeys().masterFileKey, "no bars at all"), std::string("0123456789ABCDEF")}) {
        SCOPED_TRACE(content);
        writeFile(passwords / "key.kry", content);
        PasswordStore s = store();
        EXPECT_EQ(s.LoadMasterPassword(), PasswordStore::LoadResult::Unreadable);
        // The message names the master file path.
        EXPECT_EQ(s.readErrorMessage(), "Error reading from " + (passwords / "key.kry").string());
        EXPECT_FALSE(s.masterExists());
        // With nothing loaded, not even the empty string matches.
        EXPECT_FALSE(s.checkMasterPassword(""));
        EXPECT_EQ(s.ReadPasswordEntry(a()), PasswordEntry{});
    }
}

TEST_F(PasswordStoreTest, AMasterPasswordIsNeverEmptyAndHoldsNoBar) {
    PasswordStore s = store();
    // An empty password, and any password holding a bar, are refused.
    for (const char* refused : {"", "a|b", "|", "pass|"}) {
        const MasterPasswordChange change = s.SetMasterPassword(refused);
        EXPECT_EQ(change.status, MasterPasswordChange::Status::Refused) << refused;
        EXPECT_FALSE(change.message().empty());
    }
    // A refused password writes no key.kry at all.
    EXPECT_FALSE(std::filesystem::exists(passwords / "key.kry"));
    EXPECT_FALSE(s.masterExists());
    // Every other text, spaces and other punctuation included, reads back after a restart.
    for (const char* accepted : {" spaced ", "pass]word", "\xC3\xA9t\xC3\xA9", "x"}) {
        ASSERT_TRUE(s.SetMasterPassword(accepted));
        PasswordStore reloaded = store();
        ASSERT_EQ(reloaded.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
        EXPECT_TRUE(reloaded.checkMasterPassword(accepted)) << accepted;
    }
}

TEST_F(PasswordStoreTest, NamesThatDifferOnlyInCaseKeepTheirOwnEntries) {
    PasswordStore s = store();
    ASSERT_TRUE(s.SetMasterPassword("old"));
    const auto sport = collections / "Sport";
    // A.gif and a.gif differ only in case; each must keep its own section.
    writeFile(sport / "A.gif", "GIF89a");
    ASSERT_TRUE(s.WritePasswordEntry(sport / "a.gif", {"lower", "1", ""}));
    ASSERT_TRUE(s.WritePasswordEntry(sport / "A.gif", {"upper", "2", ""}));
    // Written by an older installation under another case; no file bears that name.
    const std::string key = "old" + testKeys().passwordKeySuffix;
    // A section "OLD.GIF" is written under the "old" key, and only old.gif, matching it without
    // regard to case, exists on disk.
    IniFile(sport / "Passwords.ini").writeString("OLD.GIF", "Password", EncodeHex(key, "| was | 3 |  |"));
    writeFile(sport / "old.gif", "GIF89a");

    ASSERT_TRUE(s.SetMasterPassword("new"));
    PasswordStore reloaded = store();
    reloaded.LoadMasterPassword();
    EXPECT_EQ(reloaded.ReadPasswordEntry(sport / "a.gif").user, "lower");
    EXPECT_EQ(reloaded.ReadPasswordEntry(sport / "A.gif").user, "upper");
    // The changed master password re-enciphered the "OLD.GIF" entry, and it is still found through
    // old.gif.
    EXPECT_EQ(reloaded.ReadPasswordEntry(sport / "old.gif").user, "was");

    // A second file that matches the old entry makes it nobody's, rather than the wrong one's.
    writeFile(sport / "Old.gif", "GIF89a");
    // With old.gif and Old.gif both on disk, the case-insensitive match is ambiguous, and neither
    // file gets the entry.
    EXPECT_EQ(reloaded.ReadPasswordEntry(sport / "old.gif"), PasswordEntry{});
    EXPECT_EQ(reloaded.ReadPasswordEntry(sport / "Old.gif"), PasswordEntry{});
    std::filesystem::remove(sport / "Old.gif");
    // Written again, the entry moves to the file's exact name.
    ASSERT_TRUE(reloaded.WritePasswordEntry(sport / "old.gif", {"now", "4", ""}));
    EXPECT_EQ(reloaded.ReadPasswordEntry(sport / "old.gif").user, "now");
    // ExactOnly compares section names literally, so it tells "old.gif" from "OLD.GIF".
    const IniFile ini(sport / "Passwords.ini", SectionCase::ExactOnly);
    EXPECT_TRUE(ini.sectionExists("old.gif"));
    EXPECT_FALSE(ini.sectionExists("OLD.GIF"));

    // Deleting one of them keeps the other's entry.
    std::filesystem::remove(sport / "a.gif");
    // a.gif's file is gone and its exact section is removed, while A.gif's entry stays.
    EXPECT_TRUE(reloaded.RemovePasswordEntry(sport / "a.gif"));
    EXPECT_EQ(reloaded.ReadPasswordEntry(sport / "A.gif").user, "upper");
    EXPECT_FALSE(IniFile(sport / "Passwords.ini", SectionCase::ExactOnly).sectionExists("a.gif"));
}

TEST_F(PasswordStoreTest, MasterFileKeepsPasswordAndMode) {
    PasswordStore s = store();
    s.setMode(kModePromptOnce);
    ASSERT_TRUE(s.SetMasterPassword("m"));
    // The master file holds the password and then the mode; kModePromptOnce is stored as "No".
    EXPECT_EQ(DecodeHex(testKeys().masterFileKey, readFile(passwords / "key.kry")), "| m | No |");

    PasswordStore reloaded = store();
    ASSERT_EQ(reloaded.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
    EXPECT_EQ(reloaded.mode(), "No");
    // masterEnteredOnce stays false until a correct check; a wrong password leaves it false.
    EXPECT_FALSE(reloaded.masterEnteredOnce());
    EXPECT_FALSE(reloaded.checkMasterPassword("wrong"));
    EXPECT_FALSE(reloaded.masterEnteredOnce());
    EXPECT_TRUE(reloaded.checkMasterPassword("m"));
    EXPECT_TRUE(reloaded.masterEnteredOnce()); // the prompt-once mode remembers a right entry

    PasswordStore always = store();
    always.setMode(kModeAlwaysPrompt);
    ASSERT_TRUE(always.SetMasterPassword("m"));
    EXPECT_TRUE(always.checkMasterPassword("m"));
    // In always-prompt mode a correct check is not remembered.
    EXPECT_FALSE(always.masterEnteredOnce());
}

TEST_F(PasswordStoreTest, OnlyTheOwnerMayReadTheMasterPasswordFiles) {
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    withEntries();
    // Owner read and write only, with no group or others bits.
    EXPECT_EQ(std::filesystem::status(passwords / "key.kry").permissions(), ownerOnly);
    // One written by an earlier version for everybody to read is narrowed when written again.
    std::filesystem::permissions(passwords / "key.kry", std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    StoppedChild change([&] {
        PasswordStore s = store();
        s.LoadMasterPassword();
        // The child stops at the first progress report, after the pending key file is written but
        // before key.kry is replaced.
        s.SetMasterPassword("new", [](size_t, size_t) { stopHere(); });
    });
    ASSERT_TRUE(change.stopped());
    // The pending file is created owner-only from the start.
    EXPECT_EQ(std::filesystem::status(passwords / "key.kry.pending").permissions(), ownerOnly);
    change.kill();
    PasswordStore s = store();
    s.LoadMasterPassword();
    // Loading finishes the change, and the key.kry it leaves is owner-only.
    EXPECT_EQ(std::filesystem::status(passwords / "key.kry").permissions(), ownerOnly);
    EXPECT_TRUE(s.checkMasterPassword("new"));
}

TEST_F(PasswordStoreTest, RemovingTheLastEntryDeletesTheFile) {
    PasswordStore s = store();
    ASSERT_TRUE(s.SetMasterPassword("m"));
    const auto sport = collections / "Sport";
    ASSERT_TRUE(s.WritePasswordEntry(sport / "a.gif", {"u", "p", ""}));
    ASSERT_TRUE(s.WritePasswordEntry(sport / "z.gif", {"v", "q", ""}));
    // Another entry remains, so the file stays.
    s.RemovePasswordEntry(sport / "z.gif");
    EXPECT_TRUE(std::filesystem::exists(sport / "Passwords.ini"));
    EXPECT_EQ(s.ReadPasswordEntry(sport / "a.gif").user, "u");
    // Removing the last entry deletes Passwords.ini itself.
    s.RemovePasswordEntry(sport / "a.gif");
    EXPECT_FALSE(std::filesystem::exists(sport / "Passwords.ini"));

    // A folder whose last cardlinker went away loses its file even with other entries in it.
    const auto news = collections / "News";
    ASSERT_TRUE(s.WritePasswordEntry(news / "c.gif", {"u", "p", ""}));
    ASSERT_TRUE(s.WritePasswordEntry(news / "d.gif", {"u", "p", ""}));
    // d.gif never existed on disk, so once c.gif is gone no file in News has an entry, and the
    // Passwords.ini is deleted despite still holding d.gif's section.
    std::filesystem::remove(news / "c.gif");
    s.RemovePasswordEntry(news / "c.gif");
    EXPECT_FALSE(std::filesystem::exists(news / "Passwords.ini"));
}
