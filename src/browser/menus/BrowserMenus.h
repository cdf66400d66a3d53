#pragma once
// The menus of the BrowserWindow: the menu bar from "File" to "Help", the "Collections" menu, the
// jump menu and the cardlinker pop-up menu. They follow the collection folders (also those changed
// outside the program), the open preview windows and the collection store's notices, and they
// carry the commands on the current cardlinker file ("Delete", "Copy", "Copy To").
//
// A command works once something handles it (setCommand); the commands of parts not built yet
// keep their entries, disabled. The enabling rules are applied whenever a menu opens and again
// when a command is chosen, so a shortcut never runs a command its menu would show disabled.

#include "browser/menus/CollectionFolders.h"
#include "browser/menus/CollectionsMenu.h"
#include "browser/menus/CollectionsWatch.h"
#include "browser/menus/CurrentFileCommands.h"
#include "browser/menus/JumpMenu.h"
#include "browser/menus/MenuColumns.h"
#include "browser/menus/MenuCommands.h"
#include "browser/menus/MenuRules.h"
#include "collections/store/FileFacts.h"
#include "core/DataFolders.h"
#include "core/Settings.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace cl {

class PreviewWindows;

class BrowserMenus : public QObject {
    Q_OBJECT
public:
    // What the BrowserWindow offers the menus; each may stay empty until its part lands.
    struct Hub {
        std::function<QString()> currentCardlinker;
        std::function<bool(const QString& path)> showCardlinker;    // ShowCardlinkerInBrowser
        std::function<void(const QString& folder)> showEmptyFolder; // the empty state of a folder
        std::function<void(const QString& text)> showInfoLine;
        std::function<void()> launchCurrent; // launches the current cardlinker by its kind
        std::function<bool()> autoSurfRunning;
        std::function<bool()> autoSurfOpeningPreviews;
        std::function<void()> abortAutoSurfOpening; // Auto Surf's cancel flag
        std::function<bool()> multiLaunchReady;
        std::function<bool()> launchedWindowsOpen;
    };
    Hub hub;

    BrowserMenus(QMainWindow& window, Settings& settings, const DataFolders& folders);
    ~BrowserMenus() override;

    // A handler makes the command work; without one its entries stay disabled.
    void setCommand(MenuCommand command, std::function<void()> run);
    // Runs the command when a handler exists and the rules allow it now.
    void runCommand(MenuCommand command);
    // The preview windows (with the collection store they share) and the record reader; until they
    // are plugged in, the commands that need them stay disabled.
    void attach(PreviewWindows& previews, CardlinkerReader& reader);

    // --- the collection menus ---
    // The "Collections" menu's collection entries; `progress` runs from 0 to 100 meanwhile.
    void BuildCollectionMenus(const std::function<void(int percent)>& progress = {});
    void BuildJumpMenu();
    // The cardlinker entries of one folder, in the given order (names without ".gif").
    void RefreshFolderEntries(const QString& folder, const QStringList& names);
    void CollectionAdded(const QString& folder);
    void CollectionRenamed(const QString& oldFolder, const QString& newFolder);
    void CollectionDeleted(const QString& folder);
    void UpdateMenusWithProgress();

    // --- the pop-up menus the window opens ---
    void PopupJumpMenu(const QPoint& globalPosition);
    // A second call while the menu is shown closes it instead.
    void PopupCardlinkerMenu(const QPoint& globalPosition);

    // --- what the menus show ---
    QMenu* topMenu(const QString& title) const;
    // "Connect To Internet..." and its separator at the end of the "Action" menu, for a modem only.
    void ShowConnectEntry(bool shown);
    QMenu* collectionsMenu() const { return collections_->menu(); }
    QMenu* jumpMenu() const { return jump_->menu(); }
    JumpMenu& jump() const { return *jump_; }
    QMenu* cardlinkerMenu() const { return popup_; }
    QMenu* copyToMenu() const { return copyTo_; }
    // The menu bar's entry of the command (for the pop-up menu's: `inPopup`).
    QAction* action(MenuCommand command, bool inPopup = false) const;
    MenuState state();
    QString currentFolder() const;
    CollectionFolders& folders() { return collectionFolders_; }

signals:
    // Collections or sub-collections came or went outside the program (the menus follow).
    void collectionsChanged();

private:
    void buildMenuBar();
    void buildPopup();
    QAction* addCommand(QMenu& menu, const CommandEntry& entry);
    void watchMenu(QMenu& menu);
    void showingMenu(QMenu& menu);
    void hidingMenu(QMenu& menu);
    void armShortcuts();
    bool available(MenuCommand command) const;
    void applyColumns(QMenu& menu);
    void connectBuiltInCommands();
    void connectStoreNotices();
    void updatePreviewEntries();

    // choosing entries
    void chooseCardlinker(const QString& path);
    void jumpToFolder(const QString& folder);
    void openPreviewWindow(const QString& folder);
    void showAllPreviews();
    void fillCopyTo(LazyMenu& menu);
    void deleteCurrent();
    void copyCurrentTo(const QString& folder);

    // notices
    void cardlinkerDeleted(const QString& path);
    void newestAddition(const QString& path);
    void collectionsChangedOutside();
    void followRenamedFolder(const QString& oldFolder, const QString& newFolder);
    void refreshAfterCollectionChange();

    struct CurrentRecord {
        QString path;
        std::optional<FileStamp> stamp;
        CardlinkerRecord record;
        bool mp3 = false;
    };
    const CurrentRecord& currentRecord(const QString& path);

    QMainWindow& window_;
    Settings& settings_;
    const DataFolders& dataFolders_;
    CollectionFolders collectionFolders_;
    MenuColumnStyle columnStyle_;
    CollectionsMenu* collections_ = nullptr;
    JumpMenu* jump_ = nullptr;
    LazyMenu* copyTo_ = nullptr;
    QMenu* popup_ = nullptr;
    bool popupToggle_ = false;
    CollectionsWatch watch_;
    bool mp3PlayerAvailable_ = false;
    bool updatingMenus_ = false;
    bool updateAgain_ = false;

    std::map<MenuCommand, std::function<void()>> handlers_;
    std::multimap<MenuCommand, QAction*> actions_;
    std::vector<QAction*> previewEntries_;

    QPointer<PreviewWindows> previews_;
    CardlinkerReader* reader_ = nullptr;
    std::unique_ptr<CurrentFileCommands> fileCommands_;
    CurrentRecord currentRecord_;
};

} // namespace cl
