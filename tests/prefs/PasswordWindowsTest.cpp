/*
 * Tests three small password windows on their own: the form that shows an entry masked or plain,
 * the clipboard helper that clears only its own copy, and the master prompt that limits wrong
 * tries.
 */
#include "prefs/passwords/ClipboardCopy.h"
#include "prefs/passwords/MasterPasswordPrompt.h"
#include "prefs/passwords/PasswordWindow.h"
#include "PrefsFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

using namespace cl;
using namespace cl::test;

namespace {

using PasswordWindowsTest = PrefsFixture;

TEST_F(PasswordWindowsTest, ThePasswordWindowMasksAndCopiesTheRealValue) {
    TpasswordsForm form;
    // With both flags true the password "pa55" shows as four asterisks, one per character, while
    // its copy button copies the real value.
    form.setEntry({"ann", "pa55", ""}, true, true);
    form.show();
    EXPECT_EQ(form.field(0)->text(), QStringLiteral("ann"));
    EXPECT_EQ(form.field(1)->text(), QStringLiteral("****"));
    EXPECT_FALSE(form.copyButton(2)->isVisible()); // nothing to copy
    clickOn(form.copyButton(1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pa55"));
    // With both flags false the password shows plain and the copy buttons are hidden.
    form.setEntry({"ann", "pa55", "x"}, false, false);
    EXPECT_EQ(form.field(1)->text(), QStringLiteral("pa55"));
    EXPECT_FALSE(form.copyButton(0)->isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.field(1)->text().isEmpty()); // nothing stays in the hidden window
}

TEST_F(PasswordWindowsTest, TheClipboardIsClearedOnlyWhileItHoldsTheCopiedValue) {
    ClipboardCopy copy;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The first copy is still on the clipboard, so clearing empties it; the second is replaced by
    // the user's text, which clearing must leave alone.
    copy.copy(QStringLiteral("secret"));
    copy.clearIfStillOurs();
    EXPECT_TRUE(clipboard->text().isEmpty());
    copy.copy(QStringLiteral("secret"));
    clipboard->setText(QStringLiteral("the user's own text"));
    copy.clearIfStillOurs();
    EXPECT_EQ(clipboard->text(), QStringLiteral("the user's own text"));
}

TEST_F(PasswordWindowsTest, ThePromptGivesUpAtTheFourthWrongEntry) {
    ASSERT_TRUE(passwords->SetMasterPassword("right"));
    // Each case gives the number of wrong entries, whether the right one follows, and whether the
    // prompt must end accepted: after three wrong tries "right" is still accepted, while the
    // fourth wrong one closes the prompt rejected, so the right entry is skipped.
    struct Case {
        int wrong;
        bool thenRight;
        bool accepted;
    };
    for (const Case c : {Case{3, true, true}, Case{4, true, false}}) {
        SCOPED_TRACE(c.wrong);
        TmasterPasswordPromptForm prompt(*passwords, dialogs);
        prompt.show();
        for (int i = 0; i < c.wrong; ++i) {
            typeInto(prompt.entry(), QStringLiteral("nope"));
            QTest::keyClick(prompt.entry(), Qt::Key_Return);
        }
        if (prompt.isVisible() && c.thenRight) {
            typeInto(prompt.entry(), QStringLiteral("right"));
            QTest::keyClick(prompt.entry(), Qt::Key_Return);
        }
        EXPECT_EQ(prompt.result() == QDialog::Accepted, c.accepted);
        EXPECT_FALSE(prompt.isVisible());
    }
}

} // namespace
