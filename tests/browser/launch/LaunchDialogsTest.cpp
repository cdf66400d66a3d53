/*
 * Drives the navigate and auto-refresh dialogs with real key and mouse events through QTest and
 * checks what reaches their callbacks. Each fixture replaces the dialog's launch, refresh and
 * message callbacks with lambdas that append to lists, then shows the dialog, so a test only types
 * or clicks and reads those lists back. The navigate tests share an AddressHistory kept in a
 * temporary Registry.ini and check completion, routing by at-sign, deletion and saving on close.
 * The auto-refresh tests let a test change the window list before Select is clicked, because the
 * lambda reads the fixture field at call time.
 */
#include "browser/launch/AutoRefreshDialog.h"
#include "browser/launch/NavigateDialog.h"
#include "support/TestFiles.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace cl {
namespace {

// The dialog is built in SetUp only after the two addresses are added, so its box starts with
// those two entries.
class NavigateDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        history.add("http://www.Example.org/start");
        history.add("http://www.other.org");
        // closeOnGo is read here, so setting it afterwards has no effect on this dialog.
        dialog = std::make_unique<NavigateDialog>(history, closeOnGo);
        dialog->launchAddress = [this](const QString& a) { launched.append(a); };
        dialog->launchMail = [this](const QString& a) { mailed.append(a); };
        dialog->show();
        // Focus on the line edit lets Return and the typed keys reach the address field rather
        // than a button.
        edit()->setFocus();
    }
    QLineEdit* edit() { return dialog->addressBox()->lineEdit(); }
    // Clearing first removes the start text the dialog shows, so the typed text stands alone.
    void type(const QString& text) {
        edit()->clear();
        QTest::keyClicks(edit(), text);
    }

    // Declared before history because members are built in declaration order and history's
    // Registry path needs dir.
    test::TempDir dir;
    AddressHistory history{Registry(dir.path() / "Registry.ini"), kNavigateHistoryKey};
    bool closeOnGo = false;
    std::unique_ptr<NavigateDialog> dialog;
    QStringList launched;
    QStringList mailed;
};

TEST_F(NavigateDialogTest, StartsWithTheBeginningOfAnAddress) {
    EXPECT_EQ(dialog->addressBox()->currentText(), kNavigateStartText);
    EXPECT_EQ(dialog->addressBox()->count(), 2);
}

TEST_F(NavigateDialogTest, TypedTextIsCompletedFromTheListHalfASecondLater) {
    type("HTTP://WWW.EX");
    EXPECT_EQ(edit()->text(), "HTTP://WWW.EX"); // not at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit()->text() != "HTTP://WWW.EX"; }, 3000));
    EXPECT_EQ(edit()->text(), "HTTP://WWW.EXample.org/start");
    EXPECT_EQ(edit()->selectedText(), "ample.org/start");
    // The next key replaces the completed part.
    QTest::keyClick(edit(), Qt::Key_A);
    // Checked at once, before any later delayed completion could change the text.
    EXPECT_EQ(edit()->text(), "HTTP://WWW.EXa");
}

TEST_F(NavigateDialogTest, EnterLaunchesAnAddressAndRemembersIt) {
    // The pipes and trailing slash must pass through unchanged, both to the launch callback and
    // into the stored list.
    type("http://www.new.example/|x|x|");
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(launched, QStringList{"http://www.new.example/|x|x|"});
    EXPECT_TRUE(mailed.isEmpty());
    EXPECT_TRUE(dialog->isVisible()); // closeNavigateOnGo is "No" here
    // Two entries from SetUp plus the launched address.
    EXPECT_EQ(dialog->addressBox()->count(), 3);

    dialog->reject(); // closing saves the list
    // A second AddressHistory on the same file reads what the dialog saved, as a restart would.
    AddressHistory stored{Registry(dir.path() / "Registry.ini"), kNavigateHistoryKey};
    stored.load();
    EXPECT_TRUE(stored.entries().contains("http://www.new.example/|x|x|"));
}

TEST_F(NavigateDialogTest, AnAddressWithAnAtSignGoesToTheMailProgram) {
    type("ann@example.org");
    QTest::mouseClick(dialog->goButton(), Qt::LeftButton);
    EXPECT_EQ(mailed, QStringList{"ann@example.org"});
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(NavigateDialogTest, AWebAddressHoldingAnAtSignGoesToTheBrowser) {
    type("https://news.example/@ann");
    QTest::mouseClick(dialog->goButton(), Qt::LeftButton);
    type("www.news.example/@bob");
    QTest::mouseClick(dialog->goButton(), Qt::LeftButton);
    EXPECT_EQ(launched, (QStringList{"https://news.example/@ann", "www.news.example/@bob"}));
    EXPECT_TRUE(mailed.isEmpty());
}

TEST_F(NavigateDialogTest, DeleteForgetsTheShownAddress) {
    type("http://www.other.org");
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->addressBox()->currentText(), kNavigateStartText);
    // The fixture's own history object loses the entry, so the dialog edits the list it was
    // handed.
    EXPECT_EQ(history.entries(), QStringList{"http://www.Example.org/start"});
    EXPECT_EQ(dialog->addressBox()->count(), 1);
}

TEST(NavigateDialogClosing, AListThatCannotBeSavedIsReported) {
    test::TempDir dir;
    // A plain file named "Settings" sits where the folder for Registry.ini would have to be, so
    // the save on close cannot create it.
    test::writeFile(dir.path() / "Settings", "a file where the folder belongs");
    AddressHistory history{Registry(dir.path() / "Settings" / "Registry.ini"), kNavigateHistoryKey};
    NavigateDialog dialog(history, false);
    QStringList told;
    dialog.tell = [&](const QString& message) { told.append(message); };
    dialog.launchAddress = [](const QString&) {};
    dialog.show();
    dialog.addressBox()->lineEdit()->clear();
    QTest::keyClicks(dialog.addressBox()->lineEdit(), "www.example.org");
    // Return is sent to the combo box itself here, not to its line edit.
    QTest::keyClick(dialog.addressBox(), Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Exactly one message, from the failed save when Escape closed the dialog; the launch itself
    // produced none.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith("The address list cannot be saved in "))
        << told.front().toStdString();
}

TEST(NavigateDialogClosing, GoClosesTheDialogWhenTheSettingSaysSo) {
    test::TempDir dir;
    AddressHistory history{Registry(dir.path() / "Registry.ini"), kNavigateHistoryKey};
    NavigateDialog dialog(history, true);
    QStringList launched;
    dialog.launchAddress = [&](const QString& a) { launched.append(a); };
    dialog.show();
    dialog.addressBox()->lineEdit()->clear();
    QTest::keyClicks(dialog.addressBox()->lineEdit(), "www.example.org");
    // The keypad Enter key acts like Return, and with closeOnGo true the dialog ends as accepted.
    QTest::keyClick(dialog.addressBox(), Qt::Key_Enter);
    EXPECT_EQ(launched, QStringList{"www.example.org"});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

class AutoRefreshDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.listWindows = [this] { return windows; };
        // Each start request is recorded as its interval in milliseconds paired with the window
        // id.
        dialog.startRefresh = [this](int ms, const QString& window) { started.append({ms, window}); };
        dialog.tell = [this](const QString& message) { told.append(message); };
        dialog.show();
    }
    AutoRefreshDialog dialog;
    // The second window has an empty title, so the list must show its address instead.
    std::vector<BrowserWindowInfo> windows{{"id-1", false, false, "http://a.example/", "Alpha <news>"},
                                           {"id-2", true, false, "http://b.example/", ""}};
    QList<QPair<int, QString>> started;
    QStringList told;
};

TEST_F(AutoRefreshDialogTest, StartIsOnlyPossibleOnceAWindowIsChosen) {
    EXPECT_FALSE(dialog.startButton()->isEnabled());
    EXPECT_EQ(dialog.secondsBox()->value(), 10);
    EXPECT_EQ(dialog.secondsBox()->minimum(), 1);
    EXPECT_EQ(dialog.secondsBox()->maximum(), 99999);

    QTest::mouseClick(dialog.selectButton(), Qt::LeftButton);
    // Select stays disabled until a window is picked from the list.
    EXPECT_FALSE(dialog.selectButton()->isEnabled());
    ASSERT_EQ(dialog.windowList()->count(), 2);
    EXPECT_EQ(dialog.windowList()->item(0)->text(), "Alpha <news>");
    EXPECT_EQ(dialog.windowList()->item(1)->text(), "http://b.example/"); // untitled: its address

    QListWidget* list = dialog.windowList();
    // The click lands at the centre of item 1's rectangle, in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(dialog.nameBox()->text(), "http://b.example/");
    EXPECT_TRUE(dialog.startButton()->isEnabled());
    EXPECT_TRUE(dialog.selectButton()->isEnabled());

    dialog.secondsBox()->setFocus();
    // Selecting all first makes the typed "25" replace the default 10 instead of adding to it.
    dialog.secondsBox()->selectAll();
    QTest::keyClicks(dialog.secondsBox(), "25");
    QTest::mouseClick(dialog.startButton(), Qt::LeftButton);
    ASSERT_EQ(started.size(), 1);
    // 25 seconds become 25000 ms, and the id of the second window, not its shown text, is passed
    // on.
    EXPECT_EQ(started.front(), (QPair<int, QString>{25000, "id-2"}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AutoRefreshDialogTest, EnterInTheWindowListChoosesAndLeavesTheIntervalToSet) {
    QTest::mouseClick(dialog.selectButton(), Qt::LeftButton);
    QTest::keyClick(dialog.windowList(), Qt::Key_Down);
    // Return in the list only picks the window; nothing starts and the dialog stays open.
    QTest::keyClick(dialog.windowList(), Qt::Key_Return);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.nameBox()->text(), "http://b.example/");
    EXPECT_TRUE(dialog.startButton()->isEnabled());

    QTest::keyClick(dialog.startButton(), Qt::Key_Return);
    ASSERT_EQ(started.size(), 1);
    // The interval was never changed, so the default 10 seconds gives 10000 ms.
    EXPECT_EQ(started.front(), (QPair<int, QString>{10000, "id-2"}));
}

TEST_F(AutoRefreshDialogTest, WithoutBrowserWindowsItSaysSoAndTheChoiceCanBeRepeated) {
    windows.clear();
    QTest::mouseClick(dialog.selectButton(), Qt::LeftButton);
    // With no windows the dialog reports this through tell and stays ready for another Select.
    EXPECT_EQ(told, QStringList{kNoBrowserWindowToRefresh});
    EXPECT_TRUE(dialog.selectButton()->isEnabled());
    EXPECT_FALSE(dialog.startButton()->isEnabled());
    EXPECT_TRUE(dialog.nameBox()->text().isEmpty());
}

TEST_F(AutoRefreshDialogTest, EscapeClosesWithoutStarting) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(started.isEmpty());
}

} // namespace
} // namespace cl
