// The hub window driven with mouse and key events on Qt's offscreen platform.
#include "HubFixture.h"

#include "browser/window/AboutWindow.h"
#include "browser/window/BrowserFace.h"
#include "browser/window/FaceLayout.h"
#include "browser/window/FacePictures.h"
#include "browser/window/InfoLine.h"
#include "browser/window/CardlinkerTextWindow.h"
#include "core/dialogs/HintPanel.h"
#include "core/dialogs/InfoDialog.h"
#include "core/ui/UiTestSupport.h"
#include "core/widgets/MenuTable.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenuBar>
#include <QTest>

#include <set>

using namespace cl;
using namespace cl::test;

namespace {

// Adds a Sport collection of three Cardlinkers and an empty collection to the shared fixture, plus
// helpers that aim mouse events at hot spots of the browser face.
class HubWindowTest : public HubFixture {
protected:
    void SetUp() override {
        // The base SetUp runs before any file is written, since collection() and save() come from
        // the fixture.
        HubFixture::SetUp();
        // Made in this order, so that the file system's order is not the name order.
        for (const char* name : {"b", "a", "c"}) {
            CardlinkerRecord record;
            record.siteAddress = std::string("http://www.") + name + ".example/start";
            save(collection("Sport") / (std::string(name) + ".gif"), record);
        }
        // Empty is created as a folder with no file in it, so the empty-state test has a
        // collection to switch into.
        std::filesystem::create_directories(collection("Empty"));
    }

    // Turns a hot spot into a pixel point on the face, shifted by the current logo offset, so
    // clicks still land on the button after the logo is hidden.
    QPoint at(HotSpot spot) const { return HotSpotCentre(spot, browser->logoOffset()); }
    void click(HotSpot spot, Qt::MouseButton button = Qt::LeftButton) {
        // Sends press and release to the face widget rather than the window, with no keyboard
        // modifiers.
        QTest::mouseClick(&browser->face(), button, {}, at(spot));
    }
    // The pointer moves through the platform: a move onto the point where it already rests would
    // not be seen, so it comes from the left edge.
    void hover(QPoint point) {
        QTest::mouseMove(&browser->face(), QPoint(0, point.y()));
        QTest::mouseMove(&browser->face(), point);
    }
    // Only the file name is compared, so the tests do not depend on the temporary folder's full
    // path. An empty current path gives an empty name.
    QString currentName() const { return QFileInfo(browser->CurrentCardlinker()).fileName(); }
    QAction* menuItem(const char* caption) const {
        // This lookup still finds the item after its text turns into Show Logo, which the menu
        // test relies on.
        return findMenuAction(*browser->menuBar(), QString::fromLatin1(caption));
    }
};

// A window that stands in for the editor until it exists.
struct EditorStandIn {
    // A bare widget registered as the editor. Tests check its visibility and position to see what
    // SwitchToEditor and SwitchToBrowser did.
    QWidget window;
    // Registers on construction and clears on destruction. The global editor pointer therefore
    // never outlives this stack widget, even when an ASSERT ends a test early.
    EditorStandIn() { appState().editorWindow = &window; }
    ~EditorStandIn() { appState().editorWindow = nullptr; }
};

} // namespace

TEST_F(HubWindowTest, ForwardAndBackStepInNameOrderAndComeRoundWithTheButtonInRed) {
    openBrowser();
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(pathOf("Sport/b.gif")));
    // The list is sorted by name although the files were made in the order b, a, c, so stepping
    // follows name order.
    EXPECT_EQ(browser->folderList(), (QStringList{"a.gif", "b.gif", "c.gif"}));

    struct Step {
        HotSpot button;
        const char* shown;
        HotSpot highlighted;
    };
    // Starting at b: Forward gives c, then wraps to a and marks the Forward button; Forward again
    // gives b. Back gives a, then wraps to c and marks Back. In this table the highlight is set
    // only on a step that wraps.
    for (const Step& s : {Step{HotSpot::ForwardButton, "c.gif", HotSpot::None},
                          Step{HotSpot::ForwardButton, "a.gif", HotSpot::ForwardButton},
                          Step{HotSpot::ForwardButton, "b.gif", HotSpot::None},
                          Step{HotSpot::BackButton, "a.gif", HotSpot::None},
                          Step{HotSpot::BackButton, "c.gif", HotSpot::BackButton}}) {
        click(s.button);
        EXPECT_EQ(currentName(), QString::fromLatin1(s.shown));
        EXPECT_EQ(browser->wrapHighlight(), s.highlighted) << s.shown;
    }
    // The info line names the last Cardlinker shown by its file name without the extension.
    EXPECT_EQ(browser->infoLine().text(), QStringLiteral("Loaded Cardlinker: c"));
}

TEST_F(HubWindowTest, ArrowKeysStepOnTheHeartbeatWhileTheWindowIsActive) {
    openBrowser();
    // Waits until the window is active before any key is sent, because the steps are tied to the
    // active window.
    browser->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser.get()));
    browser->ShowCardlinkerInBrowser(pathOf("Sport/a.gif"));

    // The key press only marks the direction as held; the step itself happens on the next
    // heartbeat tick.
    QTest::keyPress(browser.get(), Qt::Key_Right);
    EXPECT_EQ(currentName(), QStringLiteral("a.gif")); // nothing before the tick
    emit lifecycle->heartbeatTicked(1);
    EXPECT_EQ(currentName(), QStringLiteral("b.gif"));
    emit lifecycle->heartbeatTicked(2); // still held
    EXPECT_EQ(currentName(), QStringLiteral("c.gif"));
    // After the release, tick 3 steps no further and c.gif stays.
    QTest::keyRelease(browser.get(), Qt::Key_Right);
    emit lifecycle->heartbeatTicked(3);
    EXPECT_EQ(currentName(), QStringLiteral("c.gif"));

    // A full click, press and release, done before any tick still gives one step on the following
    // tick, so a short tap is not lost.
    QTest::keyClick(browser.get(), Qt::Key_Left);
    emit lifecycle->heartbeatTicked(4);
    EXPECT_EQ(currentName(), QStringLiteral("b.gif"));
}

TEST_F(HubWindowTest, AnEmptyCollectionShowsTheEmptyState) {
    openBrowser();
    browser->ShowCardlinkerInBrowser(pathOf("Sport/a.gif"));
    // gone.gif does not exist, so showing it fails and the hub falls back to the empty state of
    // the Empty folder.
    EXPECT_FALSE(browser->ShowCardlinkerInBrowser(pathOf("Empty/gone.gif")));
    EXPECT_TRUE(browser->CurrentCardlinker().isEmpty());
    EXPECT_EQ(browser->tickerText(), QStringLiteral("There are no Cardlinkers in this Collection...  "));
    // The empty state still holds a record, whose kind is "1".
    EXPECT_EQ(browser->current().record.kind, "1");
    EXPECT_TRUE(browser->face().state().banner.isNull());
    // Appending an empty part gives the folder path with a trailing separator, the form the stored
    // setting has.
    EXPECT_EQ(store.settings().lastAccessedDirectory, (collection("Empty") / "").string());
    // The black banner place says why it is empty.
    const QImage banner = browser->face().picture().copy(HotSpotRect(HotSpot::Banner, 0).adjusted(2, 2, -2, -2));
    int lit = 0;
    for (int x = 0; x < banner.width(); ++x)
        for (int y = 0; y < banner.height(); ++y) lit += qGray(banner.pixel(x, y)) > 80;
    EXPECT_GT(lit, 100);

    click(HotSpot::ForwardButton); // nothing to step to: still empty
    EXPECT_TRUE(browser->CurrentCardlinker().isEmpty());

    QString message;
    // The hook reads the dialog's text and closes the dialog as soon as it shows, so the click
    // below returns.
    whenModalShows([&](QWidget* w) {
        if (auto* dialog = qobject_cast<TinfoDialogForm*>(w)) message = dialog->label()->text();
        w->close();
    });
    click(HotSpot::Banner);
    EXPECT_EQ(message, QStringLiteral("There is no e-mail address defined in this particular Cardlinker!"));
}

TEST_F(HubWindowTest, AWwwCardlinkerTicksItsHostAndTodaysDate) {
    store.settings().animateTicker = "Yes";
    openBrowser();
    browser->ShowCardlinkerInBrowser(pathOf("Sport/c.gif"));
    EXPECT_EQ(browser->tickerText(),
              QStringLiteral(" CLICK TO GO TO : c.example  ") + TodayForTicker() + QStringLiteral("  "));
}

TEST_F(HubWindowTest, HotSpotsAnswerTheirTextsAndMoveUpWithoutTheLogo) {
    struct Setup {
        const char* name;
        bool logoOffAtStart;
        bool hideLater;
        int offset;
        int height;
    };
    // There are three layouts. With the logo, the face is 292 high at offset 0. Without it, the
    // face is 242 high, 50 less, both when the logo is off at start (offset -53) and when it is
    // hidden later (offset -50).
    for (const Setup& setup :
         {Setup{"logo", false, false, 0, 292}, Setup{"logo off at start", true, false, -53, 242},
          Setup{"logo hidden later", false, true, -50, 242}}) {
        SCOPED_TRACE(setup.name);
        // These settings hold the strings "Yes" and "No", not booleans.
        store.settings().LogoOff = setup.logoOffAtStart ? "Yes" : "No";
        // The ticker is shown so that its line is a hot spot in the loop below; with the ticker
        // off the line is not hot, as the ticker switch test shows.
        store.settings().showTicker = "Yes";
        openBrowser();
        if (setup.hideLater) browser->HideLogo();
        browser->ShowCardlinkerInBrowser(pathOf("Sport/a.gif"));
        ASSERT_EQ(browser->logoOffset(), setup.offset);
        EXPECT_EQ(browser->face().height(), setup.height);

        for (const HotSpot spot : AllHotSpots()) {
            // Mp3Button is skipped in every layout. The logo strip is skipped whenever the offset
            // is not 0, because it is only hot with the logo, as checked below.
            if (spot == HotSpot::Mp3Button || (spot == HotSpot::LogoStrip && setup.offset != 0)) continue;
            const QPoint point = HotSpotCentre(spot, setup.offset);
            // At each hot spot's centre the face must report that spot, put that spot's hover text
            // on the info line and show the pointing hand.
            hover(point);
            EXPECT_EQ(browser->face().state().hot, spot) << static_cast<int>(spot);
            EXPECT_EQ(browser->infoLine().text(), HoverText(spot, browser->face().state().facts))
                << static_cast<int>(spot);
            EXPECT_EQ(browser->face().cursor().shape(), Qt::PointingHandCursor);
        }
        // Without the logo the banner is no longer where it was with it.
        hover(HotSpotCentre(HotSpot::Banner, 0));
        // The banner's centre from the logo layout is hot only at offset 0; with an offset the
        // banner has moved up.
        EXPECT_EQ(browser->face().state().hot == HotSpot::Banner, setup.offset == 0);
        // Point (3, 100) is on no hot spot in any layout and brings back the arrow cursor.
        hover(QPoint(3, 100));
        EXPECT_EQ(browser->face().state().hot, HotSpot::None);
        EXPECT_EQ(browser->face().cursor().shape(), Qt::ArrowCursor);
        // (300, 27) lies in the logo strip, which counts only while the logo shows.
        hover(QPoint(300, 27));
        EXPECT_EQ(browser->face().state().hot == HotSpot::LogoStrip, setup.offset == 0);
    }
}

TEST_F(HubWindowTest, TheInfoLineClearsWhenItsTimerFires) {
    openBrowser();
    browser->ShowInfoLine(QStringLiteral("Copying..."));
    EXPECT_EQ(browser->infoLine().text(), QStringLiteral("Copying..."));
    // infoLine() returns a const reference, so the const_cast is needed to reach the timer.
    auto& timer = const_cast<InfoLine&>(browser->infoLine()).hintTimer();
    EXPECT_TRUE(timer.isActive());
    // The hint stays for 6000 ms.
    EXPECT_EQ(timer.interval(), 6000);
    // Emitting timeout through the meta-object clears the line at once, without waiting six
    // seconds.
    QMetaObject::invokeMethod(&timer, "timeout");
    EXPECT_TRUE(browser->infoLine().text().isEmpty());
    // The face state is compared with the rendering of an empty line, so the face is redrawn as
    // well as the text being cleared.
    EXPECT_EQ(browser->face().state().infoLine, RenderInfoLine({}));
}

TEST_F(HubWindowTest, TheCurrentFolderIsRememberedForTheNextStart) {
    save(collection("Music/Jazz") / "x.gif");
    openBrowser(false);
    browser->ShowCardlinkerInBrowser(pathOf("Sport/b.gif"));
    // After b.gif is shown, the setting holds the Sport folder with a trailing separator.
    EXPECT_EQ(store.settings().lastAccessedDirectory, (collection("Sport") / "").string());
    browser->ShowCardlinkerInBrowser(pathOf("Music/Jazz/x.gif"));
    // A nested folder is stored the same way, as Music/Jazz with a trailing separator.
    EXPECT_EQ(store.settings().lastAccessedDirectory, (collection("Music/Jazz") / "").string());
    ASSERT_TRUE(store.SaveAllSettings());
    // Saving writes the key into the preferences file, where the next start can read it.
    EXPECT_NE(readFile(store.preferencesFile()).find("lastAccessedDirectory="), std::string::npos);
}

TEST_F(HubWindowTest, TheTickerSwitchShowsAndHidesTheTickerLine) {
    store.settings().showTicker = "No";
    openBrowser();
    browser->ShowCardlinkerInBrowser(pathOf("Sport/a.gif"));
    // With the ticker off, the ticker line is not a hot spot.
    hover(at(HotSpot::TickerLine));
    EXPECT_EQ(browser->face().state().hot, HotSpot::None);
    click(HotSpot::TickerSwitch);
    EXPECT_EQ(store.settings().showTicker, "Yes");
    // After the switch turns the ticker on, the info line offers the opposite action.
    EXPECT_EQ(browser->infoLine().text(), QStringLiteral("Click to hide ticker information"));
    hover(at(HotSpot::TickerLine));
    EXPECT_EQ(browser->face().state().hot, HotSpot::TickerLine);
    click(HotSpot::TickerSwitch);
    EXPECT_EQ(store.settings().showTicker, "No");
}

TEST_F(HubWindowTest, DescriptionOpensReadOnlyAndARightClickGoesToTheEditor) {
    CardlinkerRecord record;
    // The description uses CRLF and HTML special characters. The window must show it as plain text
    // with the CR removed and the angle brackets and ampersand kept.
    record.description = "Line one\r\nLine <two> & three";
    save(collection("Sport") / "described.gif", record);
    EditorStandIn editor;
    openBrowser();
    browser->ShowCardlinkerInBrowser(pathOf("Sport/described.gif"));

    QString shown;
    bool readOnly = false;
    whenModalShows([&](QWidget* w) {
        if (auto* window = qobject_cast<CardlinkerTextWindow*>(w)) {
            shown = window->view()->toPlainText();
            readOnly = window->view()->isReadOnly();
        }
        w->close();
    });
    click(HotSpot::DescriptionButton);
    EXPECT_EQ(shown, QStringLiteral("Line one\nLine <two> & three"));
    EXPECT_TRUE(readOnly);

    // A right click on the description button switches to the editor. The editor takes the hub's
    // position, the hub hides, and the second menu, Edit, is disabled.
    click(HotSpot::DescriptionButton, Qt::RightButton);
    EXPECT_TRUE(editor.window.isVisible());
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(editor.window.pos(), browser->pos());
    EXPECT_FALSE(browser->menuBar()->actions().at(1)->isEnabled()); // "Edit"
    editor.window.close(); // the editor's way back until it has its own
    // Closing the editor brings the hub back and enables Edit again.
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(editor.window.isVisible());
    EXPECT_TRUE(browser->menuBar()->actions().at(1)->isEnabled());
}

TEST_F(HubWindowTest, CompanionWindowsFollowTheHubAndItsLogo) {
    openBrowser();
    QWidget password, attachments;
    // Only the password and attachments companions are given; the other two are null.
    browser->setCompanions(&password, &attachments, nullptr, nullptr);
    // Moving the hub to (100, 80) places both companions at (160, 360), that is 60 to the right
    // and 280 down.
    browser->move(100, 80);
    EXPECT_EQ(password.pos(), QPoint(160, 360));
    EXPECT_EQ(attachments.pos(), QPoint(160, 360));
    // Hiding the logo moves the attachments up by 50, to (160, 310), the same 50 the face loses in
    // height.
    browser->HideLogo();
    EXPECT_EQ(attachments.pos(), QPoint(160, 310));

    // Minimising the hub takes the companions and the previews along; restoring brings them back.
    attachments.show();
    int minimised = 0, restored = 0;
    browser->hooks.minimisePreviews = [&] { ++minimised; };
    browser->hooks.restoreMinimisedPreviews = [&] { ++restored; };
    browser->showMinimized();
    // processEvents lets the window-state change reach the hub before the checks.
    QApplication::processEvents();
    EXPECT_FALSE(attachments.isVisible());
    EXPECT_EQ(minimised, 1);
    browser->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(attachments.isVisible());
    // The password companion was not shown before minimising, so restoring leaves it hidden; only
    // the windows that were visible come back.
    EXPECT_FALSE(password.isVisible());
    EXPECT_EQ(restored, 1);
}

TEST_F(HubWindowTest, ComingForwardBringsTheEditorAndTheMinimisedPreviews) {
    EditorStandIn editor;
    openBrowser();
    // The hub switches to the editor first, so the editor is the window that coming forward must
    // raise.
    browser->SwitchToEditor();
    editor.window.showMinimized();
    int restored = 0;
    browser->hooks.restoreMinimisedPreviews = [&] { ++restored; };
    // comeForward restores the minimised editor instead of showing the hidden hub, and calls the
    // preview restore hook once.
    browser->comeForward();
    EXPECT_FALSE(editor.window.isMinimized());
    EXPECT_TRUE(editor.window.isVisible());
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(restored, 1);
}

TEST_F(HubWindowTest, BackFromTheEditorTheRemoteShowsAndAutoSurfStepsAgain) {
    EditorStandIn editor;
    openBrowser();
    QStringList heard;
    // Each hook appends to heard, so the order of the switching steps can be checked.
    browser->hooks.remoteOpen = [] { return true; };
    browser->hooks.showRemote = [&](bool shown) { heard << (shown ? "remote shown" : "remote hidden"); };
    browser->hooks.stopAutoSurfTimer = [&] { heard << "surf held"; };
    appState().resumeAutoSurf = [&] { heard << "surf resumed"; };
    browser->SwitchToEditor();
    browser->SwitchToBrowser();
    // The resume callback is cleared before heard, which its lambda captures, goes out of scope.
    appState().resumeAutoSurf = nullptr;
    // Going to the editor holds auto-surf and hides the remote. Coming back shows the remote and
    // then resumes auto-surf.
    EXPECT_EQ(heard, (QStringList{"surf held", "remote hidden", "remote shown", "surf resumed"}));
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(editor.window.isVisible());
}

TEST_F(HubWindowTest, PreviewModeHidesTheHubWithItsCompanionsUntilShowBrowser) {
    // With howToFindBrowser set to Yes, the hub shows its notice before hiding; ticking the
    // notice's don't-show-again box turns the setting to No.
    store.settings().howToFindBrowser = "Yes";
    // suppressHint writes through the store, which is how the ticked box reaches the settings.
    appState().suppressHint = [this](const QString& key) { store.WriteHintSuppressed(key.toStdString()); };
    openBrowser();
    QWidget password;
    browser->setCompanions(&password, nullptr, nullptr, nullptr);
    password.show();
    int previewsShown = 0;
    browser->showPreviewWindows = [&] { ++previewsShown; };
    bool previewsOpen = false;
    browser->hooks.previewsOpen = [&] { return previewsOpen; };
    browser->HideBrowserForPreviews(); // without a preview window the hub stays
    EXPECT_TRUE(browser->isVisible());
    previewsOpen = true;

    // The notice is answered with its second button after don't show again is ticked.
    whenModalShows([](QWidget* w) {
        auto* dialog = qobject_cast<TinfoDialogForm*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->label()->text().startsWith(
            QLatin1String("Please note that you will get the browser back")));
        dialog->dontShowAgain()->setChecked(true);
        dialog->button2()->click();
    });
    browser->HideBrowserForPreviews();
    // Hiding for previews hides the hub and its shown companions and shows the previews once. It
    // also records that the next start should be hidden, with the previews open.
    EXPECT_FALSE(browser->isVisible());
    EXPECT_FALSE(password.isVisible());
    EXPECT_EQ(previewsShown, 1);
    EXPECT_EQ(store.settings().StartBrowserHidden, "Yes");
    EXPECT_EQ(store.settings().showPreviewWindowsAtStart, "Yes");
    EXPECT_EQ(store.settings().howToFindBrowser, "No");

    // The hub and the password companion come back, and StartBrowserHidden is cleared.
    browser->ShowWithCompanions(true);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(password.isVisible());
    EXPECT_EQ(store.settings().StartBrowserHidden, "No");
}

TEST_F(HubWindowTest, MenuCommandsOfTheFace) {
    openBrowser();
    // "Hide Logo" becomes "Show Logo" and back.
    menuItem("Hide Logo")->trigger();
    EXPECT_FALSE(browser->logoShown());
    EXPECT_EQ(store.settings().LogoOff, "Yes");
    // Hiding the logo takes the face from 292 to 242 pixels high.
    EXPECT_EQ(browser->face().height(), 242);
    EXPECT_EQ(menuItem("Hide Logo")->text(), QStringLiteral("Show Logo"));
    menuItem("Hide Logo")->trigger();
    EXPECT_TRUE(browser->logoShown());
    EXPECT_EQ(browser->face().height(), 292);

    // "Launch at Boot Time" writes and removes the autostart entry.
    const auto entry = autostart.path() / "cardlinker.desktop";
    menuItem("Launch at Boot Time")->trigger();
    EXPECT_EQ(store.settings().launchAtBootTime, "Yes");
    ASSERT_TRUE(std::filesystem::exists(entry));
    // The entry passes the program folder after --home in double quotes.
    EXPECT_NE(readFile(entry).find("--home \"" + folders.programFolder.string() + "\""), std::string::npos);
    menuItem("Launch at Boot Time")->trigger();
    EXPECT_EQ(store.settings().launchAtBootTime, "No");
    // Turning the setting off deletes the file again.
    EXPECT_FALSE(std::filesystem::exists(entry));

    // "Help" opens our page from the program folder.
    menuItem("Help")->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(
                             (folders.programFolder / "help" / "index.htm").string())));
    // After the command, the help page exists in the program folder.
    EXPECT_TRUE(std::filesystem::exists(folders.programFolder / "help" / "index.htm"));
}

TEST_F(HubWindowTest, AboutShowsTheVersionAndLinksThatTurnTealAndLaunch) {
    openBrowser();
    QString version;
    QColor hovered;
    whenModalShows([&](QWidget* w) {
        auto* about = qobject_cast<TAboutBox*>(w);
        ASSERT_NE(about, nullptr);
        version = about->versionLabel()->text();
        // An enter event at (2, 2), given for all three coordinates, brings up the link's hover
        // colour.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(about->webLink(), &enter);
        hovered = about->webLink()->palette().color(QPalette::WindowText);
        // The mail link is clicked before OK closes the box. Only this click adds to opened, so
        // exactly one URL is expected.
        QTest::mouseClick(about->mailLink(), Qt::LeftButton);
        QTest::mouseClick(about->okButton(), Qt::LeftButton);
    });
    menuItem("About Cardlinker...")->trigger();
    EXPECT_TRUE(version.startsWith(QLatin1String("Cardlinker ")));
    // While hovered, the web link's text colour is (0, 128, 128).
    EXPECT_EQ(hovered, QColor(0x00, 0x80, 0x80));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
}

TEST_F(HubWindowTest, TheBannerLaunchesByKindAndRespondAsksWithoutAnAddress) {
    openBrowser();
    browser->ShowCardlinkerInBrowser(pathOf("Sport/a.gif"));
    click(HotSpot::Banner);
    // Without a launch hook, the banner only reports that launching is not available.
    EXPECT_EQ(browser->infoLine().text(), QStringLiteral("Launching is not available in this version"));
    QString launched;
    // Once the hook is set, a banner click passes the shown Cardlinker to it.
    browser->hooks.launchCurrent = [&](const ShownCardlinker& current) { launched = current.path; };
    click(HotSpot::Banner);
    EXPECT_EQ(launched, pathOf("Sport/a.gif"));

    int responses = 0;
    browser->hooks.respond = [&] { ++responses; };
    // The respond question is answered No and then Yes. Only the Yes answer calls the respond
    // hook, so responses ends at 1.
    for (const char* answer : {"No", "Yes"}) {
        QString question;
        whenModalShows([&, answer](QWidget* w) {
            auto* dialog = qobject_cast<TinfoDialogForm*>(w);
            ASSERT_NE(dialog, nullptr);
            question = dialog->label()->text();
            (QString::fromLatin1(answer) == dialog->button1()->text() ? dialog->button1() : dialog->button2())
                ->click();
        });
        click(HotSpot::RespondButton);
        EXPECT_TRUE(question.startsWith(
            QLatin1String("This Cardlinker does not contain a valid response e-mail address!")));
        EXPECT_TRUE(question.endsWith(QLatin1String("Would you like to proceed anyway?")));
    }
    EXPECT_EQ(responses, 1);
}

TEST_F(HubWindowTest, AnAnimatedBannerAnimatesAndASkinPaintsTheFace) {
    // A red 602 by 292 skin image, saved under the skins folder. A face pixel away from any
    // drawing, such as (3, 100), then shows red.
    QImage red(602, 292, QImage::Format_RGB32);
    red.fill(Qt::red);
    std::filesystem::create_directories(folders.skinsFolder);
    ASSERT_TRUE(
        red.save(QString::fromStdString((folders.skinsFolder / "Metal non-slip.jpg").string()), "JPEG"));
    // An animated GIF of 468 by 60 with 3 frames. The loop below waits until three different
    // colours have been seen at (10, 10).
    save(collection("Sport") / "moving.gif", {}, makeAnimatedGif(468, 60, 3));
    openBrowser();
    EXPECT_GT(qRed(browser->face().picture().pixel(3, 100)), 200);
    EXPECT_LT(qGreen(browser->face().picture().pixel(3, 100)), 60);

    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(pathOf("Sport/moving.gif")));
    std::set<QRgb> colours;
    // Samples every 20 ms for at most 250 rounds, about 5 seconds, and stops early once three
    // colours are seen.
    for (int wait = 0; wait < 250 && colours.size() < 3; ++wait) {
        colours.insert(browser->face().state().banner.pixel(10, 10));
        QTest::qWait(20);
    }
    EXPECT_EQ(colours.size(), 3u);
}

TEST_F(HubWindowTest, TheJumpButtonOpensTheJumpMenuAfterItsTimer) {
    openBrowser();
    QPoint openedAt;
    browser->hooks.openJumpMenu = [&](QPoint position) { openedAt = position; };
    // A press without a release: the menu must not open at once, only after the button's timer.
    QTest::mousePress(&browser->face(), Qt::LeftButton, {}, at(HotSpot::JumpButton));
    EXPECT_TRUE(openedAt.isNull());
    // Waits up to 100 rounds of 20 ms, 2 seconds, for the timer.
    for (int wait = 0; wait < 100 && openedAt.isNull(); ++wait)
        QTest::qWait(20);
    QTest::mouseRelease(&browser->face(), Qt::LeftButton, {}, at(HotSpot::JumpButton));
    // The menu opens at the bottom-left corner of the jump button, in screen coordinates.
    EXPECT_EQ(openedAt, browser->face().mapToGlobal(HotSpotRect(HotSpot::JumpButton, 0).bottomLeft()));
}

TEST_F(HubWindowTest, HostileTextsAreShownFittedAndUnchanged) {
    const std::string hostile =
        "|x|x| ] |z|z| \xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0 \xE6\x9B\xB8 \xF0\x9F\x98\x80 ";
    std::string longText;
    // The block is repeated until the text is at least 10000 bytes long, so every field overflows
    // its place on the face.
    while (longText.size() < 10000)
        longText += hostile;
    CardlinkerRecord record;
    record.siteName = longText;
    record.siteAddress = "http://www." + longText;
    record.tickerText = longText;
    record.description = longText + "\nsecond line";
    save(collection("Sport") / "hostile.gif", record);
    openBrowser();
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(pathOf("Sport/hostile.gif")));

    const FaceState& state = browser->face().state();
    // The site name is cut and ends in "...". Without the dots it is narrower than the site name
    // place and is a prefix of the original text.
    EXPECT_TRUE(state.siteName.endsWith(QLatin1String("...")));
    EXPECT_LT(QFontMetrics(SiteNameFont()).horizontalAdvance(state.siteName.chopped(3)),
              face::kSiteName.width());
    EXPECT_TRUE(QString::fromStdString(longText).startsWith(state.siteName.chopped(3)));
    // The writer took the bars out of the ticker text; the rest is shown as it is, with two blanks.
    QString ticker = QString::fromStdString(longText).remove(QLatin1Char('|')).trimmed();
    EXPECT_EQ(browser->tickerText(), ticker + QStringLiteral("  "));
    // The description button's hover text is fixed and does not depend on the description.
    hover(at(HotSpot::DescriptionButton));
    EXPECT_EQ(browser->infoLine().text(),
              QStringLiteral("Description. Retrieve site information. Right click to edit"));
}

TEST_F(HubWindowTest, VanishedAndBrokenFilesDoNotStopTheSteps) {
    // broken.gif holds a GIF header and nothing more, so it is shown with no banner.
    writeFile(collection("Sport") / "broken.gif", "GIF89a but nothing more");
    openBrowser();
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(pathOf("Sport/b.gif")));
    std::filesystem::remove(collection("Sport") / "b.gif");
    // The folder list is read again: b.gif is gone, so the step starts from the first place.
    click(HotSpot::ForwardButton);
    // With b.gif gone, the list is a, broken, c, and stepping on from the first place gives
    // broken.gif.
    EXPECT_EQ(currentName(), QStringLiteral("broken.gif"));
    EXPECT_TRUE(browser->face().state().banner.isNull());
    click(HotSpot::ForwardButton);
    // The broken file does not stop the next step: c.gif follows, with its banner.
    EXPECT_EQ(currentName(), QStringLiteral("c.gif"));
    EXPECT_FALSE(browser->face().state().banner.isNull());
    // Showing a file that vanished shows the empty state of its folder.
    std::filesystem::remove(collection("Sport") / "c.gif");
    EXPECT_FALSE(browser->ShowCardlinkerInBrowser(pathOf("Sport/c.gif")));
    EXPECT_TRUE(browser->CurrentCardlinker().isEmpty());
    // From the empty state, Forward again starts from the first place of the list read anew, now a
    // and broken, and gives broken.gif.
    click(HotSpot::ForwardButton);
    EXPECT_EQ(currentName(), QStringLiteral("broken.gif"));
}

TEST_F(HubWindowTest, TheInformationButtonShowsTheHintPanelWhileThePointerRestsOnIt) {
    CardlinkerRecord record;
    record.siteAddress = "http://www.example.org/";
    // A 400-character description, of which the panel shows the first 300.
    record.description = std::string(400, 'd');
    save(collection("Sport") / "hinted.gif", record);
    openBrowser();
    ThintsForm panel;
    // Only the hint panel is given as a companion.
    browser->setCompanions(nullptr, nullptr, nullptr, &panel);
    browser->ShowCardlinkerInBrowser(pathOf("Sport/hinted.gif"));

    hover(at(HotSpot::InformationButton));
    // The panel appears after a delay, so the test waits up to 100 rounds of 10 ms.
    for (int wait = 0; wait < 100 && !panel.isVisible(); ++wait)
        QTest::qWait(10);
    ASSERT_TRUE(panel.isVisible());
    // The record sets no site name, so the panel shows the file name without its extension.
    EXPECT_EQ(panel.siteName()->text(), QStringLiteral("hinted"));
    EXPECT_EQ(panel.siteAddress()->text(), QStringLiteral("http://www.example.org/"));
    EXPECT_EQ(panel.description()->toPlainText(), QString(300, QLatin1Char('d')));
    // The panel sits 60 pixels to the right of the hub.
    EXPECT_EQ(panel.x(), browser->x() + 60);
    // Moving the pointer to the banner hides the panel.
    hover(at(HotSpot::Banner));
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(HubWindowTest, APointerRestingOnAButtonCountsAsWorkingInTheHub) {
    openBrowser();
    browser->ShowCardlinkerInBrowser(pathOf("Sport/a.gif"));
    // Buttons count as working in the hub; the banner and the kind indicator do not.
    for (HotSpot spot : {HotSpot::ForwardButton, HotSpot::CommentsButton, HotSpot::EditorButton}) {
        hover(at(spot));
        EXPECT_TRUE(browser->pointerOnButton()) << int(spot);
    }
    for (HotSpot spot : {HotSpot::Banner, HotSpot::KindIndicator}) {
        hover(at(spot));
        EXPECT_FALSE(browser->pointerOnButton()) << int(spot);
    }
    hover(at(HotSpot::BackButton));
    // A Leave event sent straight to the face clears the flag, even though the last hover was on
    // the Back button.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&browser->face(), &leave);
    EXPECT_FALSE(browser->pointerOnButton());
}

TEST_F(HubWindowTest, AnAutostartEntryThatCannotBeWrittenIsReportedAndTheSettingStillFlips) {
    // A plain file named blocked sits where the autostart folder should be, so the entry cannot be
    // written under it.
    writeFile(autostart / "blocked", "a file where the folder should be");
    openBrowser();
    browser->setAutostartFolder(autostart / "blocked");
    QString message;
    whenModalShows([&](QWidget* w) {
        if (auto* dialog = qobject_cast<TinfoDialogForm*>(w)) message = dialog->label()->text();
        w->close();
    });
    // The failure shows a message, yet the setting and the menu check mark still turn on.
    menuItem("Launch at Boot Time")->trigger();
    EXPECT_TRUE(message.startsWith(QLatin1String("Cannot write the start-up entry ")))
        << message.toStdString();
    EXPECT_EQ(store.settings().launchAtBootTime, "Yes");
    EXPECT_TRUE(menuItem("Launch at Boot Time")->isChecked());
}

TEST(CardlinkerTextWindow, DescriptionShowsNameAddressAndLinks) {
    CardlinkerRecord record;
    // HTML tags in the name are shown literally in the label.
    record.siteName = "Example <b>site</b>";
    // A 300-character tail makes the address too long for its label, so the label ends in "...".
    record.siteAddress = "http://www.example.com/" + std::string(300, 'x');
    record.description = "See www.example.com/more or <i>not</i>\r\nSecond line\r\n";
    CardlinkerTextWindow window(CardlinkerTextWindow::Kind::Description, record);
    EXPECT_EQ(window.nameLabel()->text(), QStringLiteral("Example <b>site</b>"));
    EXPECT_TRUE(window.addressLabel()->text().endsWith(QStringLiteral("...")));
    // Trailing line ends are trimmed and CRs removed, while the italic tags stay as text.
    EXPECT_EQ(window.view()->toPlainText().trimmed().toStdString(),
              "See www.example.com/more or <i>not</i>\nSecond line");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QString launched;
    window.launchAddress = [&](const QString& address) { launched = address; };
    // Emitting anchorClicked runs the window's link handling. http links go to launchAddress with
    // the full URL, and mailto links go to launchMail with only the address.
    emit window.view()->anchorClicked(QUrl(QStringLiteral("http://www.example.com/more")));
    EXPECT_EQ(launched, QStringLiteral("http://www.example.com/more"));
    QString mailed;
    window.launchMail = [&](const QString& address) { mailed = address; };
    emit window.view()->anchorClicked(QUrl(QStringLiteral("mailto:me@example.com")));
    EXPECT_EQ(mailed, QStringLiteral("me@example.com"));
    // TextWithLinksHtml escapes the angle brackets of the input and links the e-mail address with
    // mailto. It links the whole URL, including the @ inside it, rather than taking it as an
    // e-mail address, all inside a pre-wrap div.
    EXPECT_EQ(
        TextWithLinksHtml(QStringLiteral("<b> me@example.com or http://x.example/a@b.example")),
        QStringLiteral("<div style=\"white-space: pre-wrap\">&lt;b&gt; <a "
                       "href=\"mailto:me@example.com\">me@example.com</a> or "
                       "<a href=\"http://x.example/a@b.example\">http://x.example/a@b.example</a></div>"));
    EXPECT_TRUE(TextWithLinksHtml(QStringLiteral("go www.example.com"))
                    .contains(QStringLiteral("<a href=\"http://www.example.com\">www.example.com</a>")));
}

TEST(CardlinkerTextWindow, LinkPageWindowReportsItsClosing) {
    CardlinkerRecord record;
    // The bars in the link page text are kept, unlike the bars in the ticker text.
    record.linkPage = "Links |x|x|";
    record.comments = "Comment";
    CardlinkerTextWindow comments(CardlinkerTextWindow::Kind::Comments, record);
    EXPECT_EQ(comments.view()->toPlainText(), QStringLiteral("Comment"));
    // The Comments window has no name label.
    EXPECT_EQ(comments.nameLabel(), nullptr);
    CardlinkerTextWindow linkPage(CardlinkerTextWindow::Kind::LinkPage, record);
    EXPECT_EQ(linkPage.view()->toPlainText(), QStringLiteral("Links |x|x|"));
    bool closed = false;
    linkPage.closed = [&] { closed = true; };
    linkPage.show();
    // Clicking OK on a shown link page window calls closed.
    QTest::mouseClick(linkPage.okButton(), Qt::LeftButton);
    EXPECT_TRUE(closed);
}
