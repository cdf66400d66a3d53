/*
 * Drives the Password page of the preferences window through a master password's life: setting one
 * where none exists, refusing a wrong unlock or a mismatched confirmation, changing it, failing on
 * a read-only collection, and storing the prompt mode on OK. Each test works the page's single
 * entry with typed text and Enter, then checks the page's labels, the texts the ScriptedDialogs
 * object recorded, the bytes of the master file and the entries a freshly built PasswordStore
 * reads back. Entries are written only after a master exists, so reading them back shows which
 * master they are kept under.
 */
#include "PrefsFixture.h"
#include "support/FailureConditions.h"

#include <QLabel>
#include <QLineEdit>

using namespace cl;
using namespace cl::test;

namespace {

class MasterPasswordTest : public PrefsFixture {
protected:
    // Three entries in three collection folders, one of them nested, holding a bracket and an
    // equals sign, non-Latin text and empty fields, so a read-back checks such values in every
    // collection a change has to visit.
    const std::vector<std::pair<const char*, PasswordEntry>> entries{
        {"Sport/a.gif", {"ann", "1]x=y", ""}},
        {"Sport/Football/c.gif", {"carl", "東京", "42"}},
        {"News/d.gif", {"", "", "only optional"}},
    };

    // Types a text into the page's entry and confirms it with Enter.
    void enter(const QString& text) {
        // An ASSERT inside a void helper returns only from the helper: a hidden entry stops the
        // typing, but the calling test goes on and fails on its later checks.
        ASSERT_TRUE(window->masterEntry()->isVisible());
        typeInto(window->masterEntry(), text);
        QTest::keyClick(window->masterEntry(), Qt::Key_Return);
    }
    // Types the text twice, as the new password and as its confirmation; this fits only a store
    // without a master, since with one the page first asks to unlock (see the change test).
    void setMaster(const QString& text) {
        clickOn(window->masterSettingsButton());
        enter(text);
        enter(text);
    }
    // Needs a master beforehand; each write is asserted, so a failing write ends the helper at
    // that entry.
    void writeEntries() {
        for (const auto& [file, entry] : entries)
            ASSERT_TRUE(passwords->WritePasswordEntry(cardlinker(file), entry));
    }
    // A second store over the same passwords folder, given only the collections root, reads from
    // disk rather than from the fixture's store in memory; the master must load and check, and
    // every entry must equal what was written.
    void expectEntriesUnder(const std::string& master) {
        PasswordStore reloaded(testKeys(), folders.passwordsFolder, {folders.CollectionsRoot});
        ASSERT_EQ(reloaded.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
        EXPECT_TRUE(reloaded.checkMasterPassword(master));
        for (const auto& [file, entry] : entries)
            EXPECT_EQ(reloaded.ReadPasswordEntry(cardlinker(file)), entry) << file;
    }
};

TEST_F(MasterPasswordTest, WithoutAMasterPasswordThePageSaysSoAndSetsOne) {
    open(pref_page::Password);
    // Before any master exists, the page shows the Missing notice, disables the mode group and
    // hides the entry until the settings button is clicked.
    EXPECT_EQ(window->masterNotice()->text(), master_text::Missing);
    EXPECT_FALSE(window->modeGroup()->isEnabled());
    EXPECT_FALSE(window->masterEntry()->isVisible());
    clickOn(window->masterSettingsButton());
    EXPECT_FALSE(window->masterSettingsButton()->isVisible());
    EXPECT_EQ(window->masterLabel()->text(), master_text::NewLabel);
    enter(QStringLiteral("first"));
    EXPECT_EQ(window->masterLabel()->text(), master_text::ConfirmLabel);
    enter(QStringLiteral("first"));
    // The confirming Enter must show exactly one dialog, the success message; dialogs.texts lists
    // every text asked so far.
    ASSERT_EQ(dialogs.texts(), QStringList{master_text::Success});
    EXPECT_TRUE(passwords->masterExists());
    EXPECT_TRUE(window->masterSettingsButton()->isVisible());
    EXPECT_TRUE(window->modeGroup()->isEnabled());
    EXPECT_FALSE(window->masterNotice()->isVisible());
    // Alone in its row, the button keeps its own width.
    EXPECT_LE(window->masterSettingsButton()->width(), window->masterSettingsButton()->sizeHint().width());
    writeEntries();
    expectEntriesUnder("first");
}

TEST_F(MasterPasswordTest, AMismatchOrAWrongMasterPasswordStoresNothing) {
    open(pref_page::Password);
    setMaster(QStringLiteral("first"));
    writeEntries();
    // The master file's bytes are kept so the last checks can prove that neither the wrong unlock
    // nor either mismatch rewrote it.
    const std::string keyFile = readFile(passwords->masterFile());
    // Locking makes the reopened page ask to unlock before it offers a new password.
    window->masterPage().lock();
    open(pref_page::Password);
    clickOn(window->masterSettingsButton());
    EXPECT_EQ(window->masterLabel()->text(), master_text::UnlockLabel);
    // A wrong unlock shows Wrong, keeps the unlock label and empties the entry for another try.
    enter(QStringLiteral("wrong"));
    EXPECT_EQ(dialogs.asked.back().text, master_text::Wrong);
    EXPECT_EQ(window->masterLabel()->text(), master_text::UnlockLabel);
    EXPECT_TRUE(window->masterEntry()->text().isEmpty());
    // After the right unlock, "second" and "sec0nd" differ in one character; the mismatch sends
    // the page back to NewLabel.
    enter(QStringLiteral("first"));
    enter(QStringLiteral("second"));
    enter(QStringLiteral("sec0nd"));
    EXPECT_EQ(dialogs.asked.back().text, master_text::Mismatch);
    EXPECT_EQ(window->masterLabel()->text(), master_text::NewLabel);
    // Two empty entries equal each other, yet the page must still report a mismatch, so an empty
    // master is never accepted.
    enter(QString());
    enter(QString());
    EXPECT_EQ(dialogs.asked.back().text, master_text::Mismatch);
    EXPECT_EQ(readFile(passwords->masterFile()), keyFile);
    expectEntriesUnder("first");
}

TEST_F(MasterPasswordTest, ChangingTheMasterPasswordKeepsEveryEntryOfEveryCollection) {
    open(pref_page::Password);
    setMaster(QStringLiteral("first"));
    writeEntries();
    open(pref_page::Password);
    // With a master already set, the page takes three entries: the old master to unlock, then the
    // new one and its confirmation.
    clickOn(window->masterSettingsButton());
    enter(QStringLiteral("first"));
    enter(QStringLiteral("second"));
    enter(QStringLiteral("second"));
    EXPECT_EQ(dialogs.asked.back().text, master_text::Success);
    // Every entry of every collection must read back under the new master, so the change carries
    // each collection's entries over.
    expectEntriesUnder("second");
}

TEST_F(MasterPasswordTest, AReadOnlyCollectionStopsTheChangeAndNamesItsFile) {
    open(pref_page::Password);
    setMaster(QStringLiteral("first"));
    writeEntries();
    const std::string keyFile = readFile(passwords->masterFile());
    const auto football = folders.CollectionsRoot / "Sport" / "Football";
    // Removing the owner's write bit on Football makes that collection unwritable during the
    // change; the bit is added back after the block, before any check.
    std::filesystem::permissions(football, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    {
        // The change runs only while asAUser lives.
        PermissionsBind asAUser;
        open(pref_page::Password);
        clickOn(window->masterSettingsButton());
        enter(QStringLiteral("first"));
        enter(QStringLiteral("second"));
        enter(QStringLiteral("second"));
    }
    std::filesystem::permissions(football, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // The last dialog must begin "Error writing to " and name the Football folder.
    const QString told = dialogs.asked.back().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Error writing to "))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Football"))) << told.toStdString();
    EXPECT_EQ(window->masterLabel()->text(), master_text::NewLabel); // the user may try again
    // A failed change must leave the master file as it was, every entry readable under "first",
    // and no name containing ".tmp" anywhere under home.
    EXPECT_EQ(readFile(passwords->masterFile()), keyFile);
    expectEntriesUnder("first");
    for (const auto& item : std::filesystem::recursive_directory_iterator(home.path()))
        EXPECT_EQ(item.path().filename().string().find(".tmp"), std::string::npos) << item.path();
}

TEST_F(MasterPasswordTest, TheModeIsWrittenWithTheMasterPasswordOnOk) {
    open(pref_page::Password);
    setMaster(QStringLiteral("first"));
    // A newly set master starts in always-prompt mode.
    EXPECT_TRUE(passwords->alwaysPrompt());
    control<QRadioButton>(QStringLiteral("Prompt only for first password"))->click();
    // OK writes the chosen mode with the master; a reloaded store reports "No" for prompting only
    // for the first password.
    pressOk();
    PasswordStore reloaded(testKeys(), folders.passwordsFolder, {folders.CollectionsRoot});
    ASSERT_EQ(reloaded.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
    EXPECT_EQ(reloaded.mode(), "No");
    open(pref_page::Password);
    // Once the mode is saved as "No", the reopened page is expected to disable the always-prompt
    // button.
    EXPECT_FALSE(control<QRadioButton>(QStringLiteral("Always prompt for master password"))->isEnabled());
}

TEST_F(MasterPasswordTest, AChangeOfTheModeAloneLeavesTheCollectionsAlone) {
    open(pref_page::Password);
    setMaster(QStringLiteral("first"));
    writeEntries();
    const auto football = folders.CollectionsRoot / "Sport" / "Football";
    // Football's Passwords.ini is kept byte for byte and its folder made unwritable, so an OK that
    // changed only the mode must succeed without touching any collection.
    const std::string entriesBefore = readFile(football / "Passwords.ini");
    control<QRadioButton>(QStringLiteral("Prompt only for first password"))->click();
    std::filesystem::permissions(football, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    {
        PermissionsBind asAUser;
        pressOk();
    }
    std::filesystem::permissions(football, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // The OK must show only the success message and close the window.
    EXPECT_EQ(dialogs.texts(), QStringList{master_text::Success});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readFile(football / "Passwords.ini"), entriesBefore);
    PasswordStore reloaded(testKeys(), folders.passwordsFolder, {folders.CollectionsRoot});
    ASSERT_EQ(reloaded.LoadMasterPassword(), PasswordStore::LoadResult::Loaded);
    EXPECT_EQ(reloaded.mode(), "No");
    expectEntriesUnder("first");
}

} // namespace
