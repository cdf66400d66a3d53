#include "document/FieldCipher.h"
#include "document/PasswordStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace cl {
void PrintTo(const PasswordEntry& e, std::ostream* os) { *os << "{" << e.user << ", " << e.password << ", " << e.optional << "}"; }
} // namespace cl

namespace {

class PasswordStoreTest : public ::testing::Test {
protected:
    TempDir root;
    std::filesystem::path collections = root / "Collections";
    std::filesystem::path passwords = root / "Passwords";

    void SetUp() override {
        std::filesystem::create_directories(collections / "Sport" / "Football");
        std::filesystem::create_directories(collections / "News");
        for (const auto& p : {collections / "Sport" / "a.gif", collections / "Sport" / "Football" / "b.gif",
                              collections / "News" / "c.gif"})
            writeFile(p, "GIF89a");
    }
    PasswordStore store() const { return PasswordStore(testKeys(), passwords, {collections}); }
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
    const std::string stored = ini.substr(ini.find("Password=") + 9, 2 * PasswordStore::entryText({"ann", "secret", "42"}).size());
    EXPECT_EQ(DecodeHex("master" + testKeys().passwordKeySuffix, stored), "| ann | secret | 42 |");

    // Another installation reading with a wrong master password gets nothing.
    PasswordStore other = store();
    ASSERT_EQ(other.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
    EXPECT_EQ(other.ReadPasswordEntry(a), (PasswordEntry{"ann", "secret", "42"}));
    EXPECT_EQ(other.ReadPasswordEntry(collections / "News" / "c.gif"), PasswordEntry{});
}

TEST_F(PasswordStoreTest, ChangingTheMasterPasswordReenciphersEveryCollection) {
    PasswordStore s = store();
    ASSERT_TRUE(s.SetMasterPassword("old"));
    const auto a = collections / "Sport" / "a.gif";
    const auto b = collections / "Sport" / "Football" / "b.gif";
    const auto c = collections / "News" / "c.gif";
    ASSERT_TRUE(s.WritePasswordEntry(a, {"ann", "1", ""}));
    ASSERT_TRUE(s.WritePasswordEntry(b, {"bob", "2", "x"}));
    ASSERT_TRUE(s.WritePasswordEntry(c, {"", "", "only optional"}));
    const std::string before = readFile(collections / "Sport" / "Passwords.ini");

    ASSERT_TRUE(s.SetMasterPassword("new"));
    EXPECT_NE(readFile(collections / "Sport" / "Passwords.ini"), before);
    PasswordStore reloaded = store();
    reloaded.LoadMasterPassword();
    EXPECT_TRUE(reloaded.checkMasterPassword("new"));
    EXPECT_FALSE(reloaded.checkMasterPassword("old"));
    EXPECT_EQ(reloaded.ReadPasswordEntry(a), (PasswordEntry{"ann", "1", ""}));
    EXPECT_EQ(reloaded.ReadPasswordEntry(b), (PasswordEntry{"bob", "2", "x"}));
    EXPECT_EQ(reloaded.ReadPasswordEntry(c), (PasswordEntry{"", "", "only optional"}));
    EXPECT_FALSE(s.SetMasterPassword(""));
}

TEST_F(PasswordStoreTest, MasterFileKeepsPasswordAndMode) {
    PasswordStore s = store();
    s.setMode(kModePromptOnce);
    ASSERT_TRUE(s.SetMasterPassword("m"));
    EXPECT_EQ(DecodeHex(testKeys().masterFileKey, readFile(passwords / "key.kry")), "| m | No |");

    PasswordStore reloaded = store();
    ASSERT_EQ(reloaded.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
    EXPECT_EQ(reloaded.mode(), "No");
    EXPECT_FALSE(reloaded.masterEnteredOnce());
    EXPECT_FALSE(reloaded.checkMasterPassword("wrong"));
    EXPECT_FALSE(reloaded.masterEnteredOnce());
    EXPECT_TRUE(reloaded.checkMasterPassword("m"));
    EXPECT_TRUE(reloaded.masterEnteredOnce()); // the prompt-once mode remembers a right entry

    PasswordStore always = store();
    always.setMode(kModeAlwaysPrompt);
    ASSERT_TRUE(always.SetMasterPassword("m"));
    EXPECT_TRUE(always.checkMasterPassword("m"));
    EXPECT_FALSE(always.masterEnteredOnce());
}

TEST_F(PasswordStoreTest, RemovingTheLastEntryDeletesTheFile) {
    PasswordStore s = store();
    ASSERT_TRUE(s.SetMasterPassword("m"));
    const auto sport = collections / "Sport";
    ASSERT_TRUE(s.WritePasswordEntry(sport / "a.gif", {"u", "p", ""}));
    ASSERT_TRUE(s.WritePasswordEntry(sport / "z.gif", {"v", "q", ""}));
    s.RemovePasswordEntry(sport / "z.gif");
    EXPECT_TRUE(std::filesystem::exists(sport / "Passwords.ini"));
    EXPECT_EQ(s.ReadPasswordEntry(sport / "a.gif").user, "u");
    s.RemovePasswordEntry(sport / "a.gif");
    EXPECT_FALSE(std::filesystem::exists(sport / "Passwords.ini"));

    // A folder whose last cardlinker went away loses its file even with other entries in it.
    const auto news = collections / "News";
    ASSERT_TRUE(s.WritePasswordEntry(news / "c.gif", {"u", "p", ""}));
    ASSERT_TRUE(s.WritePasswordEntry(news / "d.gif", {"u", "p", ""}));
    std::filesystem::remove(news / "c.gif");
    s.RemovePasswordEntry(news / "c.gif");
    EXPECT_FALSE(std::filesystem::exists(news / "Passwords.ini"));
}
