/*
 * Checks how RemoteControl drives the hub and preview windows through its hooks, and how the
 * remote window's buttons and menu reflect and change that state. SetUp points the visibility
 * hooks at a Desktop record, and points the show and hide hooks at code that updates it and logs a
 * call name. A test then clicks a button or triggers a menu entry and compares desktop.calls, the
 * flags and the captions. Auto Surf is the fixture's fake, so its starts list shows what the
 * remote asked to run.
 */
#include "RemoteFixture.h"

#include <QMenu>

namespace cl::test {
namespace {

// The hub, the preview windows and what the remote's buttons did to them.
struct Desktop {
    bool browser = true;
    bool previewsExist = true;
    // previews becomes true through showPreviews only when previewsExist is set, so with no
    // registered windows a show leaves them hidden.
    bool previews = true;
    // Names of the hide and show calls in the order they were made.
    std::vector<std::string> calls;
};

class RemoteControlTest : public RemoteFixture {
protected:
    Desktop desktop;

    void SetUp() override {
        RemoteFixture::SetUp();
        RemoteHooks& h = control->hooks;
        h.browserVisible = [this] { return desktop.browser; };
        h.previewsRegistered = [this] { return desktop.previewsExist; };
        h.previewsShown = [this] { return desktop.previews; };
        // explain is true when hiding comes from the menu, as the menu test's hide browser,
        // explained shows; the button's hide logs the plain name.
        h.hideBrowser = [this](bool explain) {
            desktop.browser = false;
            desktop.calls.push_back(explain ? "hide browser, explained" : "hide browser");
        };
        h.showBrowser = [this] {
            desktop.browser = true;
            desktop.calls.push_back("show browser");
        };
        h.hidePreviews = [this] {
            desktop.previews = false;
            desktop.calls.push_back("hide previews");
        };
        h.showPreviews = [this] {
            desktop.previews = desktop.previewsExist;
            desktop.calls.push_back("show previews");
        };
    }
    // Fills the menu and returns its entry at row, counting only non-separator actions;
    // QList::value gives null for a row past the end.
    QAction* entry(QMenu& menu, int row) {
        window->fillMenu(menu);
        QList<QAction*> items;
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) items << action;
        return items.value(row);
    }
};

TEST_F(RemoteControlTest, TheHideShowButtonGoesRoundAndAlwaysComesBackToTheHub) {
    openWindow();
    struct Step {
        std::string call;
        QString hintAfter;
    };
    // From the hub with its previews: everything goes, then the hub comes back with them.
    for (const Step& step :
         std::vector<Step>{{"hide browser", "Show Browser"}, {"show browser", "Hide Browser"}}) {
        // Cleared each round so front() is the first call made by this click.
        desktop.calls.clear();
        click(window->hideShowButton());
        ASSERT_FALSE(desktop.calls.empty());
        EXPECT_EQ(desktop.calls.front(), step.call);
        EXPECT_EQ(window->hideShowButton()->toolTip(), step.hintAfter);
    }
    // After the round trip the hub and its previews both show again.
    EXPECT_TRUE(desktop.browser && desktop.previews);

    // The hub hidden for its previews: the button hides and shows the previews.
    desktop.browser = false;
    // The hub was hidden by setting the flag, with no hook call, so RefreshChannels lets the
    // control read the new state before the tooltip is checked.
    control->RefreshChannels();
    EXPECT_EQ(window->hideShowButton()->toolTip(), QStringLiteral("Hide Previews"));
    click(window->hideShowButton());
    EXPECT_FALSE(desktop.previews);
    EXPECT_EQ(window->hideShowButton()->toolTip(), QStringLiteral("Show Previews"));
    click(window->hideShowButton());
    EXPECT_TRUE(desktop.previews);
    // Toggling the previews never brings the hub back.
    EXPECT_FALSE(desktop.browser);
}

TEST_F(RemoteControlTest, TheMenuCaptionsFollowTheState) {
    openWindow();
    {
        QMenu menu;
        EXPECT_EQ(entry(menu, 0)->text(), QStringLiteral("Start Auto Surf"));
        EXPECT_EQ(entry(menu, 1)->text(), QStringLiteral("Hide Browser"));
        EXPECT_EQ(entry(menu, 2)->text(), QStringLiteral("Hide Preview Windows"));
        EXPECT_TRUE(entry(menu, 2)->isEnabled());
        entry(menu, 1)->trigger();
        EXPECT_EQ(desktop.calls, std::vector<std::string>{"hide browser, explained"});
    }
    autoSurf.startChannel(2);
    // With no registered preview windows the third entry is disabled.
    desktop.previewsExist = desktop.previews = false;
    QMenu menu;
    EXPECT_EQ(entry(menu, 0)->text(), QStringLiteral("Stop Auto Surf"));
    EXPECT_EQ(entry(menu, 1)->text(), QStringLiteral("Show Browser"));
    EXPECT_FALSE(entry(menu, 2)->isEnabled());
}

TEST_F(RemoteControlTest, WhileTheProgramIsBusyEveryMenuItemIsDisabledAndTheButtonsDoNothing) {
    bool busy = true;
    control->hooks.programBusy = [&busy] { return busy; };
    int quits = 0;
    control->hooks.quitProgram = [&quits] { ++quits; };
    openWindow();
    QMenu menu;
    window->fillMenu(menu);
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    click(window->autoSurfButton());
    click(window->quitButton());
    // Waits two quit delays, so a quit queued despite the busy state would have run by now.
    QTest::qWait(2 * RemoteControl::kQuitDelayMs);
    EXPECT_TRUE(autoSurf.starts.empty());
    EXPECT_EQ(quits, 0);
    busy = false;
    click(window->quitButton());
    // The quit runs after a delay, hence the wait instead of an immediate check.
    EXPECT_TRUE(QTest::qWaitFor([&quits] { return quits == 1; }, 5000));
}

TEST_F(RemoteControlTest, ARightPressOnAChannelButtonOpensItsSettings) {
    std::vector<int> opened;
    control->hooks.openChannelSettings = [&opened](int number) { opened.push_back(number); };
    openWindow();
    QWidget* button = window->channelButton(0);
    // A context menu event with the Mouse reason stands for a right press on the button's centre.
    QContextMenuEvent press(QContextMenuEvent::Mouse, button->rect().center(),
                            button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &press);
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_TRUE(autoSurf.starts.empty());
}

TEST_F(RemoteControlTest, TheFirstRunPressesChannelOneOnce) {
    // Built without openWindow, so Shown(false) is never called and the first Shown(true) is the
    // first run; assigning to window lets TearDown delete it.
    window = new TremoteForm(*control, QImage(), QStringLiteral("x-remote.jpg"));
    control->Shown(true);
    EXPECT_TRUE(onlyLampLit(1));
    // The lamp lights at once but the start comes later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return autoSurf.starts == std::vector<int>{1}; }, 5000));
    control->Shown(true);
    // A second Shown(true) must not press channel 1 again; two start delays give a repeated start
    // time to show up.
    QTest::qWait(2 * RemoteControl::kStartDelayMs);
    EXPECT_EQ(autoSurf.starts, std::vector<int>{1});
}

TEST_F(RemoteControlTest, HostileAndHugeChannelNamesStayOnTheirLabels) {
    ChannelDefinitions channels;
    channels[channelIndex(2)].name = "|x|x|";
    channels[channelIndex(4)].name = std::string(10000, 'W');
    channels[channelIndex(6)].name = "Новости и спорт, каждый день";
    ASSERT_TRUE(WriteChannelDefinitions(settingsFolder, channels));
    openWindow();
    EXPECT_EQ(window->channelLabel(2)->text(), QStringLiteral("|x|x|"));
    EXPECT_TRUE(window->channelLabel(4)->text().endsWith(QStringLiteral("...")));
    // The hint keeps the whole name: the prefix's length plus all 10000 characters.
    EXPECT_EQ(window->channelLabel(4)->toolTip().size(),
              QStringLiteral("Channel 4 contains - ").size() + 10000);
    EXPECT_TRUE(window->channelLabel(6)->text().startsWith(QStringLiteral("Новости")));
    // Opening the window leaves the stored Cyrillic name unchanged in the file.
    EXPECT_EQ(ReadChannelDefinitions(settingsFolder)[channelIndex(6)].name, channels[channelIndex(6)].name);
}

} // namespace
} // namespace cl::test
