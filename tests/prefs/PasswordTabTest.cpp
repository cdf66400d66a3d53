/*
 * Tests the password tab shown for one cardlinker: it stays disabled without a master, refuses a
 * cardlinker that was never set, unlocks with the right master to show the entry and its copy
 * buttons, and asks again on the next cardlinker or not according to the store's mode. SetUp gives
 * the fixture's store the master "right" and two entries; each test builds its own tab over a
 * store and the fixture's ScriptedDialogs.
 */
#include "prefs/passwords/PasswordTab.h"
#include "prefs/passwords/MasterPasswordPage.h"
#include "PrefsFixture.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace cl;
using namespace cl::test;

namespace {

class PasswordTabTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        ASSERT_TRUE(passwords->SetMasterPassword("right"));
        ASSERT_TRUE(passwords->WritePasswordEntry(cardlinker("Sport/a.gif"), {"ann", "pw", ""}));
        ASSERT_TRUE(passwords->WritePasswordEntry(cardlinker("News/d.gif"), {"dan", "", "7"}));
    }
    // Clicks the access button, which must reveal the master field, then types the master and
    // confirms with Enter.
    void unlock(TpasswordTab& tab, const QString& master) {
        clickOn(tab.accessButton());
        ASSERT_TRUE(tab.masterField()->isVisible());
        typeInto(tab.masterField(), master);
        QTest::keyClick(tab.masterField(), Qt::Key_Return);
    }
};

TEST_F(PasswordTabTest, WithoutAMasterPasswordTheAccessButtonIsOffUntilTheSettingsSetOne) {
    // The "elsewhere" folder holds no master file, so the tab starts with access disabled and the
    // NoMaster notice.
    PasswordStore none(testKeys(), home / "elsewhere", {folders.CollectionsRoot});
    TpasswordTab tab(none, dialogs);
    tab.setCardlinker(cardlinker("Sport/a.gif"));
    tab.show();
    EXPECT_FALSE(tab.accessButton()->isEnabled());
    EXPECT_EQ(tab.notice()->text(), password_tab_text::NoMaster);
    // The preferences, shown modally from the tab's "Settings", set one.
    tab.openPasswordSettings = [&] { ASSERT_TRUE(none.SetMasterPassword("new")); };
    clickOn(tab.settingsButton());
    EXPECT_TRUE(tab.accessButton()->isEnabled());
    EXPECT_FALSE(tab.notice()->isVisible());
}

TEST_F(PasswordTabTest, AnUnsavedCardlinkerCannotHaveAPassword) {
    // Without setCardlinker the tab has no cardlinker to key an entry by, so access shows only
    // NotSaved and no master field.
    TpasswordTab tab(*passwords, dialogs);
    tab.show();
    clickOn(tab.accessButton());
    EXPECT_EQ(dialogs.texts(), QStringList{password_tab_text::NotSaved});
    EXPECT_FALSE(tab.masterField()->isVisible());
}

TEST_F(PasswordTabTest, TheRightMasterPasswordOpensTheFieldsWithTheirCopyButtons) {
    TpasswordTab tab(*passwords, dialogs);
    tab.setCardlinker(cardlinker("Sport/a.gif"));
    tab.show();
    // A wrong master shows Wrong and keeps the fields hidden, while the master field stays for
    // another try.
    unlock(tab, QStringLiteral("wrong"));
    EXPECT_EQ(dialogs.texts(), QStringList{master_text::Wrong});
    EXPECT_FALSE(tab.field(0)->isVisible());
    typeInto(tab.masterField(), QStringLiteral("right"));
    QTest::keyClick(tab.masterField(), Qt::Key_Return);
    ASSERT_TRUE(tab.field(0)->isVisible());
    EXPECT_EQ(tab.entry(), (PasswordEntry{"ann", "pw", ""}));
    // Copy buttons show only for non-empty fields: the password "pw" gets one, the empty third
    // field does not.
    EXPECT_TRUE(tab.copyButton(1)->isVisible());
    EXPECT_FALSE(tab.copyButton(2)->isVisible());
    clickOn(tab.copyButton(1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pw"));
    // Moving to another cardlinker hides the fields and shows the access button again.
    tab.setCardlinker(cardlinker("News/d.gif")); // "always prompt": asks again
    EXPECT_FALSE(tab.field(0)->isVisible());
    EXPECT_TRUE(tab.accessButton()->isVisible());
}

TEST_F(PasswordTabTest, PromptOnlyOnceShowsTheNextCardlinkerAtOnce) {
    // Mode "No" prompts only once, so after one unlock the next cardlinker's entry shows at once.
    passwords->setMode("No");
    TpasswordTab tab(*passwords, dialogs);
    tab.setCardlinker(cardlinker("Sport/a.gif"));
    tab.show();
    unlock(tab, QStringLiteral("right"));
    tab.setCardlinker(cardlinker("News/d.gif"));
    EXPECT_TRUE(tab.field(0)->isVisible());
    EXPECT_EQ(tab.entry(), (PasswordEntry{"dan", "", "7"}));
}

} // namespace
