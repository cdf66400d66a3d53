/*
 * Exercises the remote window over RemoteFixture: channel labels and hints, channel buttons and
 * their lamps, the Auto Surf button, the missing-skin report, dragging, and the button-picture
 * mode. Clicks go to the window, and RemoteControl turns them into calls on the fake Auto Surf.
 * The fake's signals then drive the lamps and tooltips back, so tests check both autoSurf's
 * records and the widgets.
 */
#include "RemoteFixture.h"

#include "core/dialogs/InfoDialog.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace cl::test {
namespace {

using RemoteWindowTest = RemoteFixture;

TEST_F(RemoteWindowTest, ALongChannelNameIsCutOnTheLabelAndWholeInItsHint) {
    const std::string name = "Thirty characters of a channel"; // 30 characters
    ASSERT_EQ(name.size(), 30u);
    ChannelDefinitions channels = ReadChannelDefinitions(settingsFolder);
    channels[channelIndex(7)].name = name;
    ASSERT_TRUE(WriteChannelDefinitions(settingsFolder, channels));
    openWindow();

    QLabel* label = window->channelLabel(7);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("...")));
    // What shows before the three dots must be the name's beginning, and at Arial 8 it must be
    // narrower than kChannelLabelWidth.
    EXPECT_TRUE(QString::fromStdString(name).startsWith(label->text().chopped(3)));
    EXPECT_LT(QFontMetrics(QFont(QStringLiteral("Arial"), 8)).horizontalAdvance(label->text().chopped(3)),
              kChannelLabelWidth);
    EXPECT_EQ(label->toolTip(), QStringLiteral("Channel 7 contains - ") + QString::fromStdString(name));
    // Channel 0 has no name, so its hint is the prefix alone.
    EXPECT_EQ(window->channelLabel(0)->toolTip(), QStringLiteral("Channel 0 contains - "));
    EXPECT_EQ(window->channelLabel(1)->text(), QStringLiteral("News"));
}

TEST_F(RemoteWindowTest, ChannelThreeWhileChannelOneRunsStopsItLightsOnlyLampThreeAndStartsThreeAfterAPause) {
    openWindow();
    // Started through the fake directly, as if Auto Surf were already running channel 1.
    autoSurf.startChannel(1);
    ASSERT_TRUE(control->lampLit(1));

    click(window->channelButton(3));
    // slowStops is off here, so the one stop ends the run at once.
    EXPECT_EQ(autoSurf.stops, 1);
    EXPECT_FALSE(autoSurf.running());
    // Lamp 3 lights before anything starts, and lamp 1 takes the same colour as lamp 2, which was
    // never lit.
    EXPECT_TRUE(onlyLampLit(3));
    EXPECT_EQ(window->channelLamp(3)->color(), QColor(0xFF, 0x3B, 0x30));
    EXPECT_EQ(window->channelLamp(1)->color(), window->channelLamp(2)->color());
    // The chosen channel is stored in the settings right away.
    EXPECT_EQ(settings.autoShowChannel, 3);
    EXPECT_EQ(autoSurf.starts, std::vector<int>{1}); // not yet: the start waits for its timer
    // The hint names channel 3 by its name Sport from the fixture's file.
    EXPECT_TRUE(hints.contains(QStringLiteral("Activating Auto Surf Channel - Sport")));

    EXPECT_TRUE(QTest::qWaitFor([this] { return autoSurf.starts.size() == 2; }, 5000));
    EXPECT_EQ(autoSurf.starts.back(), 3);
    EXPECT_TRUE(onlyLampLit(3));
    EXPECT_EQ(window->autoSurfButton()->toolTip(), QStringLiteral("Stop Auto Surf"));
}

TEST_F(RemoteWindowTest, AChannelStartWaitsUntilTheRunningAutoSurfHasStopped) {
    openWindow();
    // With slowStops a stop only marks the fake as stopping until finishStop is called.
    autoSurf.slowStops = true;
    autoSurf.startChannel(1);
    click(window->channelButton(5));
    // Three start delays pass with no new start, since the stop has not finished.
    QTest::qWait(3 * RemoteControl::kStartDelayMs);
    EXPECT_EQ(autoSurf.starts, std::vector<int>{1});
    // finishStop emits runningChanged(false), after which the waiting start for channel 5 goes
    // ahead.
    autoSurf.finishStop();
    EXPECT_TRUE(QTest::qWaitFor([this] { return autoSurf.starts.size() == 2; }, 5000));
    EXPECT_EQ(autoSurf.starts.back(), 5);
}

TEST_F(RemoteWindowTest, TheAutoSurfButtonStartsAndStopsTheCurrentChannelAndTheLampFollows) {
    // The Auto Surf button starts the channel held in autoShowChannel.
    settings.autoShowChannel = 4;
    openWindow();
    EXPECT_EQ(window->autoSurfButton()->toolTip(), QStringLiteral("Start Auto Surf"));
    // Kept to show that the button switches to another picture while running and back after the
    // stop.
    const QImage startPicture = TremoteForm::buttonPicture(window->autoSurfButton());
    click(window->autoSurfButton());
    EXPECT_EQ(autoSurf.starts, std::vector<int>{4});
    EXPECT_EQ(window->autoSurfLamp()->color(), QColor(0x3B, 0xE0, 0x5C));
    EXPECT_NE(TremoteForm::buttonPicture(window->autoSurfButton()), startPicture);
    // A stepped signal changes the lamp to another colour for a while; the wait shows that the
    // lamp returns by itself.
    autoSurf.step();
    EXPECT_EQ(window->autoSurfLamp()->color(), QColor(0xFF, 0xD6, 0x3A));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return window->autoSurfLamp()->color() == QColor(0x3B, 0xE0, 0x5C); }, 5000));
    click(window->autoSurfButton());
    EXPECT_FALSE(autoSurf.running());
    EXPECT_EQ(window->autoSurfButton()->toolTip(), QStringLiteral("Start Auto Surf"));
    EXPECT_EQ(TremoteForm::buttonPicture(window->autoSurfButton()), startPicture);
}

TEST_F(RemoteWindowTest, AMissingRemotePictureIsReportedAndClosesTheRemote) {
    QString shown;
    // Answers the report dialog when it opens modally: it reads the message, then clicks the
    // second button if it shows, otherwise the first.
    whenModal<TinfoDialogForm>([&shown](TinfoDialogForm* dialog) {
        shown = dialog->label()->text();
        QTest::mouseClick(dialog->button2()->isVisible() ? dialog->button2() : dialog->button1(),
                          Qt::LeftButton);
    });
    openWindow("Gone-remote.jpg");
    // The missing skin is flagged at once; the window then closes itself, so the QPointer becomes
    // null.
    EXPECT_TRUE(window->skinMissing());
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, 5000));
    EXPECT_TRUE(shown.contains(QStringLiteral("Could not locate")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\"Gone-remote.jpg\"")));
    EXPECT_TRUE(shown.contains(QStringLiteral("in the Skins directory. Select another skin...")));
}

TEST_F(RemoteWindowTest, TheBodyDragsTheWindow) {
    openWindow();
    window->move(100, 100);
    const QPoint body(80, 320); // below the lower buttons
    QTest::mousePress(window, Qt::LeftButton, {}, body);
    // Built by hand so the move carries the left button in its buttons state while it moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(body + QPoint(30, 20)),
                     window->mapToGlobal(QPointF(body + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::LeftButton, {}, body + QPoint(30, 20));
    // The window moves by the drag offset: 100 + 30, 100 + 20.
    EXPECT_EQ(window->pos(), QPoint(130, 120));
}

TEST_F(RemoteWindowTest, ColoredButtonsSwitchAllFivePicturesAndTheSettingFollows) {
    openWindow();
    // The default mode is Icon; the colored mode is stored as Gcol.
    ASSERT_EQ(settings.RemotebuttonMode, "Icon");
    QMenu menu;
    window->fillMenu(menu);
    QAction* colored = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == QLatin1String("Colored Buttons")) colored = action;
    ASSERT_NE(colored, nullptr);
    EXPECT_FALSE(colored->isChecked());
    std::vector<QImage> before;
    const std::vector<QToolButton*> buttons{window->autoSurfButton(), window->hideShowButton(),
                                            window->captureButton(), window->screenSaverButton(),
                                            window->quitButton()};
    for (QToolButton* button : buttons)
        before.push_back(TremoteForm::buttonPicture(button));
    colored->trigger();
    EXPECT_EQ(settings.RemotebuttonMode, "Gcol");
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_NE(TremoteForm::buttonPicture(buttons[i]), before[i]) << i;
}

} // namespace
} // namespace cl::test
