/*
 * Tests the dial dialog (TDialForm) on the fixture's InternetConnection against the scripted
 * nmcli. Each test builds a form, starts its session, shows it and clicks its buttons with real
 * mouse events. It then checks the entry list, the status line, the fake's active connections and
 * the questions recorded by ScriptedDialogs. Answers queued in dialogs.answers are used in order;
 * once they run out, the scripted dialogs answer OK when OK is offered and an empty string
 * otherwise.
 */
#include "browser/connection/DialDialog.h"
#include "ConnectionFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace cl;
using namespace cl::test;

namespace {

// The exact text asked after a dial succeeds, compared against the recorded questions.
const QString kAutomaticQuestion = "You may have Cardlinker connect you automatically next time. Would you "
                                   "like to make this your default way of connecting to the Internet?";

class DialDialogTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        // The ethernet entry is never listed; the first test expects only "Mobile" and "DSL", so
        // the list shows the gsm and pppoe kinds only.
        fake.addConnection("Office", "802-3-ethernet");
        fake.addConnection("DSL", "pppoe");
        // DialForUse calls this to open a real form and uses its result, so the last test goes
        // through the real dialog.
        connection.setDialDialog([this] { return OpenDialDialog(connection); });
    }

    // A real mouse click runs the button's clicked handling as a user's click would, not just its
    // slot.
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Returns the entry texts in row order, so a test can compare the order as well as the names.
    static QStringList listed(const TDialForm& form) {
        QStringList names;
        for (int i = 0; i < form.entryList()->count(); ++i)
            names << form.entryList()->item(i)->text();
        return names;
    }
};

} // namespace

TEST_F(DialDialogTest, ConnectDialsTheChosenEntryAndTheDialogCloses) {
    // With a default entry set, the form preselects it: "DSL" is row 1 after "Mobile".
    settings.defaultPhoneBookNumber = "DSL";
    TDialForm form(connection);
    form.session().start();
    form.show();
    EXPECT_EQ(listed(form), QStringList({"Mobile", "DSL"}));
    EXPECT_EQ(form.entryList()->currentRow(), 1);
    EXPECT_EQ(form.statusLine()->text(), "Idle");

    // "No" answers the automatic-connect question; the assertions below expect it to leave
    // askBeforeConnectingModem at "Yes".
    dialogs.answers = {answer::No};
    click(form.connectButton());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.session().dialCancelled());
    EXPECT_EQ(fake.active(), QStringList({"DSL:activated"}));
    EXPECT_TRUE(connection.hasOwnConnection());
    EXPECT_TRUE(connection.indicatorOn());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, kAutomaticQuestion);
    EXPECT_EQ(dialogs.asked[0].hint, "howToModem");
    EXPECT_EQ(settings.askBeforeConnectingModem, "Yes");
}

// With no default there is no current row and Connect is disabled until an entry is clicked;
// closing then cancels without any "connection up" call.
TEST_F(DialDialogTest, ChoosingAnEntryMakesItTheDefault) {
    TDialForm form(connection);
    form.session().start();
    form.show();
    // The focus lands on a button, not on the list, which would choose its first entry by itself.
    form.activateWindow();
    // Waits until the window really has focus, otherwise the focus check would run before focus is
    // placed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.entryList()->hasFocus());
    EXPECT_EQ(form.entryList()->currentRow(), -1);
    EXPECT_EQ(settings.defaultPhoneBookNumber, "");
    EXPECT_FALSE(form.connectButton()->isEnabled());
    // visualItemRect is in viewport coordinates, hence the click goes to the viewport at the
    // rectangle's centre.
    const QRect mobile = form.entryList()->visualItemRect(form.entryList()->item(0));
    QTest::mouseClick(form.entryList()->viewport(), Qt::LeftButton, {}, mobile.center());
    EXPECT_EQ(settings.defaultPhoneBookNumber, "Mobile");
    EXPECT_TRUE(form.connectButton()->isEnabled());
    click(form.closeButton());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.session().dialCancelled());
    EXPECT_TRUE(fake.callsOf({"connection", "up"}).isEmpty());
}

TEST_F(DialDialogTest, AFailedDialKeepsTheDialogOpenWithItsReason) {
    // Each way the fake can fail a dial, with the single message the user must see for it.
    const struct {
        const char* how;
        const char* message; // empty: only the status line tells
    } cases[] = {
        {"fail", "Your modem has reported an error"},
        {"no-device", "Hardware failure"},
        {"timeout", "Timed out waiting for a valid response from the remote PPP peer"},
    };
    for (const auto& c : cases) {
        // The same connection and dialogs serve every case, so the record is cleared to count one
        // question per case.
        dialogs.asked.clear();
        fake.setDial("Mobile", c.how);
        settings.defaultPhoneBookNumber = "Mobile";
        TDialForm form(connection);
        form.session().start();
        form.show();
        click(form.connectButton());
        EXPECT_TRUE(form.isVisible()) << c.how;
        EXPECT_EQ(form.connectButton()->text(), "Connect");
        EXPECT_TRUE(form.connectButton()->isEnabled());
        EXPECT_TRUE(form.entryList()->isEnabled());
        EXPECT_FALSE(form.statusLine()->text().isEmpty());
        EXPECT_NE(form.statusLine()->text(), "Idle");
        ASSERT_EQ(dialogs.asked.size(), 1u) << c.how;
        EXPECT_EQ(dialogs.asked[0].text, c.message);
        EXPECT_EQ(dialogs.asked[0].alignment, Alignment::Left);
        // Closing the form after a failed dial still counts as a cancelled dial.
        click(form.closeButton());
        EXPECT_TRUE(form.session().dialCancelled());
    }
    EXPECT_TRUE(fake.active().isEmpty());
    EXPECT_FALSE(connection.hasOwnConnection());
}

TEST_F(DialDialogTest, WithoutNetworkManagerTheStatusLineSaysWhy) {
    // The fake answers as if NetworkManager were down: the list stays empty and the status line
    // gives the reason.
    fake.setRunning(false);
    TDialForm form(connection);
    form.session().start();
    form.show();
    EXPECT_EQ(form.entryList()->count(), 0);
    EXPECT_TRUE(form.statusLine()->text().contains("NetworkManager is not running"));
}

TEST_F(DialDialogTest, CancelAbandonsTheDialInProgress) {
    // "hang" leaves the dial at "activating", so the form stays in its dialling state until
    // cancelled.
    fake.setDial("Mobile", "hang");
    settings.defaultPhoneBookNumber = "Mobile";
    TDialForm form(connection);
    form.session().start();
    form.show();
    QTimer watch;
    // The Connect click below returns only when the dial ends; meanwhile the fixture's wait lets
    // the event loop run, so this 20 ms poll fires, sees the dial activating and clicks the same
    // button, now labelled "Cancel".
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!fake.active().contains("Mobile:activating")) return;
        watch.stop();
        EXPECT_EQ(form.connectButton()->text(), "Cancel");
        EXPECT_FALSE(form.entryList()->isEnabled());
        click(form.connectButton());
    });
    watch.start(20);
    click(form.connectButton());
    EXPECT_EQ(form.connectButton()->text(), "Connect");
    EXPECT_TRUE(form.session().dialCancelled());
    EXPECT_TRUE(fake.active().isEmpty());
    EXPECT_FALSE(connection.hasOwnConnection());
    EXPECT_EQ(form.statusLine()->text(), "Idle");
    EXPECT_TRUE(form.entryList()->isEnabled());
    // "Connect" dials anew, and the dial counts again.
    fake.setDial("Mobile", "ok");
    click(form.connectButton());
    EXPECT_EQ(fake.active(), QStringList({"Mobile:activated"}));
    EXPECT_FALSE(form.session().dialCancelled());
    EXPECT_TRUE(connection.hasOwnConnection());
}

TEST_F(DialDialogTest, AnEmptyPhoneBookEndsTheDialog) {
    // This connection sees a phone book without entries; with both "ask" settings at "No",
    // DialForUse goes straight to the dialog, which only reports the empty book and fails.
    FakeNmcli empty; // a phone book without any entry
    NmcliDialUp emptyDialUp;
    InternetConnection bare{ConnectionServices{emptyDialUp, settings, dialogs, [](int) {}, {}, {}}};
    settings.askBeforeConnectingModem = "No";
    settings.alwaysAskPhoneBookEntry = "No";
    bare.setDialDialog([&] { return OpenDialDialog(bare); });
    EXPECT_FALSE(bare.DialForUse("unused"));
    EXPECT_EQ(dialogs.texts(), QStringList({"There is no entry to connect to! Aborting..."}));
}

// DialForUse shows the form modally and returns only after it closes, so a polling timer stands in
// for the user pressing Connect.
TEST_F(DialDialogTest, AnsweringYesMakesTheNextLaunchDialWithoutAsking) {
    const QString question = LaunchDialQuestion("http://example.org/");
    settings.defaultPhoneBookNumber = "Mobile";
    // The first launch: asked, then the dialog waits for "Connect".
    QTimer pressConnect;
    // qobject_cast gives null for any other modal widget, such as no widget at all, so the timer
    // keeps polling until the form shows.
    QObject::connect(&pressConnect, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<TDialForm*>(QApplication::activeModalWidget());
            form && form->isVisible()) {
            pressConnect.stop();
            click(form->connectButton());
        }
    });
    pressConnect.start(20);
    // The first "Yes" answers the launch question, the second the automatic-connect question,
    // which switches all three ask settings to "No".
    dialogs.answers = {answer::Yes, answer::Yes};
    ASSERT_TRUE(connection.DialForUse(question));
    EXPECT_EQ(dialogs.texts(), QStringList({question, kAutomaticQuestion}));
    EXPECT_EQ(settings.askBeforeConnectingModem, "No");
    EXPECT_EQ(settings.alwaysAskPhoneBookEntry, "No");
    EXPECT_EQ(settings.howToModem, "No");

    connection.HangUp();
    EXPECT_TRUE(fake.active().isEmpty());
    // The next launch: no question, and the dialog connects by itself.
    dialogs.asked.clear();
    ASSERT_TRUE(connection.DialForUse(question));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(fake.active(), QStringList({"Mobile:activated"}));
    // Two "up" calls: the dial clicked in by the timer and the one the form made by itself on the
    // second launch.
    EXPECT_EQ(fake.callsOf({"connection", "up"}).size(), 2);
}
