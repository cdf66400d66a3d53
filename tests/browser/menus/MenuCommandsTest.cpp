// The menu bar's commands: which are offered and when, and the ones on the current cardlinker file.

#include "HubFixture.h"

#include "collections/preview/PreviewTestSupport.h"
#include "collections/preview/ThumbnailRendering.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/WindowsIni.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

using namespace cl;
using namespace cl::test;

namespace {

// Three collections: Empty has no cardlinkers, golf has an e-mail address, and tennis has none,
// which is what the enabling of Mail To depends on.
class MenuCommandsTest : public HubFixture {
protected:
    QString sport, music, empty;

    void SetUp() override {
        HubFixture::SetUp();
        sport = collection("Sport");
        music = collection("Music");
        empty = collection("Empty");
        addCardlinker(sport, "golf", "club@example.org");
        addCardlinker(sport, "tennis");
        addCardlinker(music, "piano");
        // The settings folder is where WindowsIni later stores the preview window geometry.
        std::filesystem::create_directories(folders.SettingsFolder);
    }

    // Every command of later parts gets a handler, so that only the rules decide.
    void handleEveryCommand() {
        // An empty handler is set for these nine commands, so whether they are enabled depends
        // only on the current cardlinker.
        for (MenuCommand command : {MenuCommand::Launch, MenuCommand::MailTo, MenuCommand::Export,
                                    MenuCommand::Package, MenuCommand::PackageAndMail, MenuCommand::Print,
                                    MenuCommand::PrintOne, MenuCommand::GetInfo, MenuCommand::Edit})
            menus().setCommand(command, [] {});
    }

    // Opens the menu, lists the captions of its enabled entries other than separators, and closes
    // it again; if the menu does not open, the list is empty.
    QStringList enabledIn(const QString& title) {
        QStringList enabled;
        QMenu* menu = openTopMenu(title);
        if (!menu) return enabled;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled()) enabled << action->text();
        closeMenus();
        return enabled;
    }
};

// The first line of every progress window as it is painted, each new text once.
class PaintedProgressLines : public QObject {
public:
    QStringList lines;

protected:
    // Only paint events of a progress window's first line count; a text is recorded once while it
    // stays the same, and returning false lets painting go ahead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const auto* progress = qobject_cast<TshowProgressForm*>(watched->parent());
        if (progress && watched == progress->line1() &&
            (lines.isEmpty() || lines.last() != progress->line1()->text()))
            lines << progress->line1()->text();
        return false;
    }
};

} // namespace

TEST_F(MenuCommandsTest, EveryMenuHasItsEntriesAndLaterCommandsStayDisabled) {
    // The "Yes" setting is expected to show as the ticked Auto Close Popups entry.
    lifecycle->settings().autoClosePopup = "Yes";
    startHub();
    const QList<QPair<QString, QStringList>> expected{
        {"File",
         {"Open...", "Create New...", "Delete", "Export...", "-", "Launch", "Mail To", "Mail...",
          "Package...", "Package and Mail...", "-", "Capture from Web Browser...", "-", "Print...",
          "Print One", "Print Setup...", "-", "Exit"}},
        {"Edit", {"Edit...", "Copy", "Copy To", "Paste and Convert...", "-", "Find...", "Get Info..."}},
        {"Mode", {"Browser", "Editor", "Preview", "-", "Launch at Boot Time", "Auto Surf"}},
        {"Maintenance",
         {"Open Collection Center...", "Backup Collections...", "Package Collections...",
          "Package and Mail Collections...", "Password Protect Installers", "-", "Overview...", "-",
          "Check Links...", "Import Bookmarks...", "Export Bookmarks..."}},
        {"Action",
         {"Multi Launch", "Define Multi Launch...", "-", "Open Drop Info...", "-",
          "Auto Refresh Internet Explorer...", "Close All Internet Explorer Windows", "Auto Close Popups",
          "Navigate..."}},
        {"Previews",
         {"Close All Previews", "Preview Current Collection", "Show Preview Windows", "-", "Preferences..."}},
        {"Settings", {"Hide Logo", "Skin...", "User Profile...", "-", "Preferences..."}},
        {"Help", {"Help", "About Cardlinker..."}},
    };
    QStringList titles;
    for (const QAction* action : browser->menuBar()->actions())
        titles << action->text();
    // The Collections menu is part of the bar but is not in the expected lists; its contents are
    // tested with the collection menus.
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Mode", "Collections", "Maintenance", "Action", "Previews",
                                   "Settings", "Help"}));
    for (const auto& [title, entries] : expected) {
        QMenu* menu = openTopMenu(title);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(captions(*menu), entries) << title.toStdString();
        closeMenus();
    }
    // Without a current cardlinker and with nothing of the later parts, only the hub's own commands work.
    EXPECT_EQ(enabledIn("File"), QStringList{"Exit"});
    EXPECT_EQ(enabledIn("Edit"), QStringList{});
    EXPECT_EQ(enabledIn("Mode"), (QStringList{"Browser", "Editor", "Launch at Boot Time"}));
    EXPECT_EQ(enabledIn("Settings"), QStringList{"Hide Logo"});
    EXPECT_EQ(enabledIn("Help"), (QStringList{"Help", "About Cardlinker..."}));
    EXPECT_EQ(menus().action(MenuCommand::Copy)->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(menus().action(MenuCommand::Print)->shortcut(), QKeySequence("Ctrl+Alt+P"));
    // Creation steps: the pop-up closer is ticked from its setting; there is no modem, so no dialling.
    EXPECT_TRUE(menus().action(MenuCommand::AutoClosePopups)->isChecked());
    // Without a modem connection, no Connect action exists at all.
    EXPECT_EQ(menus().action(MenuCommand::ConnectToInternet), nullptr);
    // The right-click menu for the cardlinker.
    EXPECT_EQ(captions(*menus().cardlinkerMenu()),
              (QStringList{"Edit...", "-", "Launch", "Mail To", "Respond To...", "-", "Mail...", "Package...",
                           "Package and Mail...", "-", "Get Info..."}));
}

TEST_F(MenuCommandsTest, ModemAndPlayerBringTheirEntries) {
    // A modem connection type adds the Connect entry, and a module file in the modules folder adds
    // "Play MP3" to the cardlinker menu.
    lifecycle->settings().connectionType = "Modem";
    std::filesystem::create_directories(folders.modulesFolder);
    writeFile(folders.modulesFolder / "zuvuv.ESP", "module");
    startHub();
    QMenu* action = openTopMenu("Action");
    ASSERT_NE(action, nullptr);
    // The first eight captions, from "Multi Launch" to "Auto Close Popups", are skipped, so the
    // list starts at "Navigate...".
    EXPECT_EQ(captions(*action).mid(8), (QStringList{"Navigate...", "-", "Connect To Internet..."}));
    EXPECT_TRUE(captions(*menus().cardlinkerMenu()).contains("Play MP3"));
    closeMenus();
}

TEST_F(MenuCommandsTest, ChangingTheConnectionTypeTakesTheConnectEntryAwayAndBringsItBack) {
    startHub();
    int connects = 0;
    menus().setCommand(MenuCommand::ConnectToInternet, [&] { ++connects; });
    const QStringList without = captions(*menus().topMenu("Action"));
    EXPECT_FALSE(without.contains("Connect To Internet...")) << "a network connection has no entry";

    menus().ShowConnectEntry(true);
    // A second call must not add a second entry.
    menus().ShowConnectEntry(true);
    const QStringList with = without + QStringList{"-", "Connect to Internet..."};
    EXPECT_EQ(captions(*menus().topMenu("Action")), with);
    QMenu* action = openTopMenu("Action");
    ASSERT_NE(action, nullptr);
    // The last action of the menu is the Connect entry.
    QAction* entry = action->actions().last();
    EXPECT_TRUE(entry->isEnabled());
    closeMenus();
    // runCommand goes through the handler that was set before the entry was shown.
    menus().runCommand(MenuCommand::ConnectToInternet);
    EXPECT_EQ(connects, 1);

    // Hiding the entry brings back exactly the earlier captions.
    menus().ShowConnectEntry(false);
    EXPECT_EQ(captions(*menus().topMenu("Action")), without);
    menus().ShowConnectEntry(true);
    menus().topMenu("Action")->actions().last()->trigger();
    EXPECT_EQ(connects, 2) << "the entry that comes back runs the same command";
}

TEST_F(MenuCommandsTest, EmptyCollectionDisablesTheCommandsOnTheCurrentCardlinker) {
    startHub();
    handleEveryCommand();
    struct Case {
        QString shown; // a cardlinker, or empty for the empty collection
        QStringList file, edit;
    };
    // Empty collection: only Exit and Edit...; golf: every command, including Mail To; tennis: the
    // same except Mail To, since it has no e-mail address.
    const QList<Case> cases{
        {QString(), {"Exit"}, {"Edit..."}},
        {sport + "golf.gif",
         {"Delete", "Export...", "Launch", "Mail To", "Package...", "Package and Mail...", "Print...",
          "Print One", "Exit"},
         {"Edit...", "Copy", "Copy To", "Get Info..."}},
        {sport + "tennis.gif", // no e-mail address
         {"Delete", "Export...", "Launch", "Package...", "Package and Mail...", "Print...", "Print One",
          "Exit"},
         {"Edit...", "Copy", "Copy To", "Get Info..."}},
    };
    for (const Case& c : cases) {
        // The browser is rebuilt for each case, so no current cardlinker carries over from the
        // last one.
        browser = nullptr;
        startHub();
        handleEveryCommand();
        // Empty is the last accessed folder, so the case without a shown cardlinker has nothing
        // current.
        lifecycle->settings().lastAccessedDirectory = empty.toStdString();
        if (!c.shown.isEmpty()) {
            ASSERT_TRUE(browser->ShowCardlinkerInBrowser(c.shown));
        }
        EXPECT_EQ(enabledIn("File"), c.file) << c.shown.toStdString();
        EXPECT_EQ(enabledIn("Edit"), c.edit) << c.shown.toStdString();
    }
    // The shortcut of a command the menu shows disabled does nothing either.
    int launched = 0;
    menus().setCommand(MenuCommand::Launch, [&] { ++launched; });
    browser = nullptr;
    startHub();
    // A fresh browser with nothing shown: the command runs only after a cardlinker is shown.
    menus().setCommand(MenuCommand::Launch, [&] { ++launched; });
    menus().runCommand(MenuCommand::Launch);
    EXPECT_EQ(launched, 0);
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(sport + "golf.gif"));
    menus().runCommand(MenuCommand::Launch);
    EXPECT_EQ(launched, 1);
}

TEST_F(MenuCommandsTest, CopyShortcutWorksOnlyWithACurrentCardlinker) {
    startHub();
    // The key click reaches the shortcut only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser.get()));
    QTest::keyClick(browser.get(), Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C with nothing shown leaves the copy list empty.
    EXPECT_TRUE(previews->store().copyList().empty());
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(sport + "golf.gif"));
    QTest::keyClick(browser.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(previews->store().copyList().singlePath(), sport + "golf.gif");
}

TEST_F(MenuCommandsTest, CopyTakesTheThumbnailAsAPreviewWindowDrawsItAndThePicture) {
    struct Case {
        const char* size;
        const char* mode;
    };
    // Two size and mode pairs; the thumbnail is expected to be as wide and tall as previewMetrics
    // gives for the same pair.
    for (const Case& c : {Case{"Medium", "Mixed"}, Case{"Big", "Graphic"}}) {
        lifecycle->settings().previewSize = c.size;
        lifecycle->settings().previewMode = c.mode;
        // The browser and the preview windows are rebuilt after the settings change, so both start
        // from the new size and mode.
        browser = nullptr;
        previews = nullptr;
        startHub();
        // Cleared first, so the image checked below comes from this copy.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(browser->ShowCardlinkerInBrowser(sport + "golf.gif"));
        choose(*openTopMenu("Edit"), "Copy");
        const CopyList& copied = previews->store().copyList();
        ASSERT_EQ(copied.size(), 1);
        EXPECT_EQ(copied.singlePath(), sport + "golf.gif");
        const PreviewMetrics metrics =
            previewMetrics(previewSizeFromSetting(c.size), previewModeFromSetting(c.mode));
        EXPECT_EQ(copied.entries().front().thumbnail.size(),
                  QSize(metrics.thumbnailWidth, metrics.slotHeight))
            << c.size;
        // The clipboard holds the full 468 x 60 banner, not the thumbnail.
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(468, 60));
    }
}

TEST_F(MenuCommandsTest, CopyToPastesIntoTheChosenCollection) {
    // Music gets a sub-collection, so Copy To offers it a sub-menu.
    collection("Music/Live");
    startHub();
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(sport + "golf.gif"));
    QMenu* copyTo = openPath({"Edit", "Copy To"});
    ASSERT_NE(copyTo, nullptr);
    EXPECT_EQ(captions(*copyTo), (QStringList{"Empty", "Music", "Sport"}));
    EXPECT_FALSE(entry(*copyTo, "Sport")->isEnabled()); // its own folder
    QMenu* musicGroup = openSubMenu(*copyTo, "Music");
    ASSERT_NE(musicGroup, nullptr);
    // The sub-menu offers Music itself first, then its sub-collection.
    EXPECT_EQ(captions(*musicGroup), (QStringList{"Music", "Live"}));
    choose(*musicGroup, "Music");
    EXPECT_TRUE(QFileInfo::exists(music + "golf.gif"));
    // The copy is in Music's menus, sorted before piano.
    EXPECT_EQ(captions(*openPath({"Collections", "Music", "Direct Access..."})),
              (QStringList{"golf", "piano"}));

    // A second copy asks before it replaces; "No" leaves the file as it is.
    QString question;
    // The answer is arranged before the modal question about replacing.
    answerNextModal("No", &question);
    choose(*openPath({"Edit", "Copy To", "Music"}), "Music");
    EXPECT_TRUE(question.startsWith("File golf.gif already exists.")) << question.toStdString();

    // With the collection's preview window open, the window pastes and shows it.
    PreviewWindow* window = previews->OpenPreview(music + "Live/");
    ASSERT_NE(window, nullptr);
    choose(*openPath({"Edit", "Copy To", "Music"}), "Live");
    EXPECT_TRUE(QFileInfo::exists(music + "Live/golf.gif"));
    EXPECT_EQ(window->items().names(), QStringList{"golf.gif"});
}

TEST_F(MenuCommandsTest, DeleteAsksThenTheHubShowsTheFirstOfTheFolder) {
    startHub();
    QStringList emptied;
    // Collects each folder handed to showEmptyFolder.
    menus().hub.showEmptyFolder = [&](const QString& folder) { emptied << folder; };
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(sport + "tennis.gif"));

    // "No" leaves the file in place.
    answerNextModal("No");
    choose(*openTopMenu("File"), "Delete");
    EXPECT_TRUE(QFileInfo::exists(sport + "tennis.gif"));

    QString question;
    answerNextModal("Yes", &question);
    choose(*openTopMenu("File"), "Delete");
    // The question gives the file name between "\n\r" pairs.
    EXPECT_EQ(question, messageForDisplay("Are you sure you want to delete \n\r\n\rtennis.gif ?"));
    EXPECT_FALSE(QFileInfo::exists(sport + "tennis.gif"));
    // After the delete, the first cardlinker left in the folder, golf, becomes current.
    EXPECT_EQ(browser->CurrentCardlinker(), sport + "golf.gif");
    EXPECT_EQ(captions(*openPath({"Collections", "Sport", "Direct Access..."})), QStringList{"golf"});

    // Deleted elsewhere (a preview window), the last one leaves the folder's empty state.
    closeMenus();
    // Deleting the last file through the store empties Sport, and the hub hands Sport to
    // showEmptyFolder.
    previews->store().DeleteCardlinkerFile(sport + "golf.gif", true);
    EXPECT_EQ(emptied, QStringList{sport});
}

TEST_F(MenuCommandsTest, PreviewsMenuFollowsTheOpenWindows) {
    startHub();
    // With no window open, only Preview Current Collection is enabled.
    EXPECT_EQ(enabledIn("Previews"), QStringList{"Preview Current Collection"});
    choose(*openPath({"Collections", "Sport"}), "Open Preview Window");
    ASSERT_TRUE(
        waitUntil([&] { return previews->windowOf(sport) && previews->windowOf(sport)->isVisible(); }));
    QMenu* menu = openTopMenu("Previews");
    ASSERT_NE(menu, nullptr);
    // Each open window is listed first, followed by a separator; the show entry reads Hide while a
    // window is visible.
    EXPECT_EQ(captions(*menu), (QStringList{"Sport", "-", "Close All Previews", "Preview Current Collection",
                                            "Hide Preview Windows", "-", "Preferences..."}));
    choose(*menu, "Hide Preview Windows");
    EXPECT_FALSE(previews->AnyPreviewVisible());
    // Hiding also stores "No" for showing the windows at start.
    EXPECT_EQ(lifecycle->settings().showPreviewWindowsAtStart, "No");
    EXPECT_EQ(captions(*openTopMenu("Previews"))[4], "Show Preview Windows");
    // Choosing the window's own entry makes it visible again.
    choose(*openTopMenu("Previews"), "Sport");
    EXPECT_TRUE(previews->AnyPreviewVisible());
    choose(*openTopMenu("Previews"), "Close All Previews");
    ASSERT_TRUE(waitUntil([&] { return previews->windows().empty(); }));
    // With every window closed, the window list and its separator are gone.
    EXPECT_EQ(captions(*openTopMenu("Previews")).first(), "Close All Previews");
}

TEST_F(MenuCommandsTest, ASecondRightClickClosesTheCardlinkerMenu) {
    startHub();
    menus().PopupCardlinkerMenu({200, 200});
    EXPECT_TRUE(menus().cardlinkerMenu()->isVisible());
    // A second call while the menu is open closes it.
    menus().PopupCardlinkerMenu({200, 200});
    EXPECT_FALSE(menus().cardlinkerMenu()->isVisible());
    // Lets the close finish, so the third call opens the menu again.
    QCoreApplication::processEvents();
    menus().PopupCardlinkerMenu({200, 200});
    EXPECT_TRUE(menus().cardlinkerMenu()->isVisible());
}

TEST_F(MenuCommandsTest, JumpMenuShowsACollectionOrItsEmptyState) {
    startHub();
    QStringList emptied;
    menus().hub.showEmptyFolder = [&](const QString& folder) { emptied << folder; };
    menus().PopupJumpMenu({100, 100});
    choose(*openSubMenu(*menus().jumpMenu(), "Collections:"), "Sport");
    // Choosing a collection shows its first cardlinker.
    EXPECT_EQ(browser->CurrentCardlinker(), sport + "golf.gif");

    menus().PopupJumpMenu({100, 100});
    QMenu* view = openSubMenu(*menus().jumpMenu(), "View:");
    ASSERT_NE(view, nullptr);
    // "View:" lists the cardlinkers of the current folder.
    EXPECT_EQ(captions(*view), (QStringList{"golf", "tennis"}));
    choose(*view, "tennis");
    EXPECT_EQ(browser->CurrentCardlinker(), sport + "tennis.gif");

    menus().PopupJumpMenu({100, 100});
    choose(*openSubMenu(*menus().jumpMenu(), "Collections:"), "Empty");
    // Choosing a collection without cardlinkers hands it to showEmptyFolder and makes it the last
    // accessed folder.
    EXPECT_EQ(emptied, QStringList{empty});
    EXPECT_EQ(lifecycle->settings().lastAccessedDirectory, empty.toStdString());
}

TEST_F(MenuCommandsTest, FolderEntriesFollowAWindowsOrderOnly) {
    addCardlinker(sport, "archery");
    startHub();
    // No window shows Sport, so this order is ignored and the name order stays.
    menus().RefreshFolderEntries(sport, {"tennis", "golf", "archery"}); // no window shows Sport
    EXPECT_EQ(captions(*openPath({"Collections", "Sport", "Direct Access..."})),
              (QStringList{"archery", "golf", "tennis"}));
    ASSERT_NE(previews->OpenPreview(sport), nullptr);
    // Once a window shows Sport, the store's notice sets the menu order.
    previews->nameOrderChanged(sport, {"tennis", "golf", "archery"}); // the store's notice
    EXPECT_EQ(captions(*openPath({"Collections", "Sport", "Direct Access..."})),
              (QStringList{"tennis", "golf", "archery"}));
}

TEST_F(MenuCommandsTest, CollectionChangesUpdateTheMenusWithProgress) {
    startHub();
    ASSERT_TRUE(browser->ShowCardlinkerInBrowser(sport + "golf.gif"));
    lifecycle->settings().lastAccessedDirectory = sport.toStdString();
    PaintedProgressLines shownLines;
    // Installed on the application, so the filter sees paints from every progress window.
    qApp->installEventFilter(&shownLines);

    collection("Travel");
    menus().CollectionAdded(root() + "Travel/");
    // One progress line per menu group, in this order.
    EXPECT_EQ(shownLines.lines, (QStringList{"Updating Preview Menus...", "Updating Channel Menus...",
                                             "Updating Collection Menus...", "Updating Browser Menus..."}));
    EXPECT_EQ(captions(*openTopMenu("Collections")), (QStringList{"Empty", "Music", "Sport", "Travel"}));

    WindowsIni windows(folders.SettingsFolder, folders.DataRoot);
    // The geometry is stored under the old path before the rename.
    const PreviewGeometry place{10, 20, 300, 0};
    ASSERT_TRUE(windows.WritePreviewGeometry(toFsPath(sport), place));
    ASSERT_TRUE(QDir(root()).rename("Sport", "Games"));
    // The rename moves the current cardlinker, the last accessed folder and the stored geometry to
    // the new path.
    menus().CollectionRenamed(sport, root() + "Games/");
    EXPECT_EQ(browser->CurrentCardlinker(), root() + "Games/golf.gif");
    EXPECT_EQ(lifecycle->settings().lastAccessedDirectory, (root() + "Games/").toStdString());
    EXPECT_EQ(windows.ReadPreviewGeometry(toFsPath(root() + "Games/")), place);
    EXPECT_EQ(captions(*openTopMenu("Collections")), (QStringList{"Empty", "Games", "Music", "Travel"}));

    QStringList emptied;
    menus().hub.showEmptyFolder = [&](const QString& folder) { emptied << folder; };
    QDir(root() + "Games").removeRecursively();
    // Deleting the collection that holds the last accessed folder hands it to showEmptyFolder.
    menus().CollectionDeleted(root() + "Games/");
    EXPECT_EQ(emptied, QStringList{root() + "Games/"});
    EXPECT_EQ(captions(*openTopMenu("Collections")), (QStringList{"Empty", "Music", "Travel"}));
}

TEST_F(MenuCommandsTest, AnOpenMenuHoldsAutoSurfBack) {
    startHub();
    int paused = 0, resumed = 0;
    appState().pauseAutoSurf = [&] { ++paused; };
    appState().resumeAutoSurf = [&] { ++resumed; };
    QMenu* file = openTopMenu("File");
    ASSERT_NE(file, nullptr);
    // An open menu leaves one more pause than resume, and closing it evens them out.
    EXPECT_EQ(paused - resumed, 1);
    closeMenus();
    EXPECT_EQ(paused - resumed, 0);
    menus().PopupCardlinkerMenu({200, 200});
    EXPECT_EQ(paused - resumed, 1);
    closeMenus();
    EXPECT_EQ(paused - resumed, 0);
    // Two menus were opened, so there are two pauses.
    EXPECT_EQ(paused, 2);
}
