#pragma once
// Every command of the BrowserWindow's menus and of the cardlinker pop-up menu, with its caption
// and shortcut, in the order the menus show them. A command works once something handles it;
// until then its entry is there but disabled.

#include <QKeySequence>
#include <QString>

#include <vector>

namespace cl {

enum class MenuCommand {
    Separator,
    // "File"
    Open,
    CreateNew,
    Delete,
    Export,
    Launch,
    MailTo,
    Mail,
    Package,
    PackageAndMail,
    Capture,
    Print,
    PrintOne,
    PrintSetup,
    Exit,
    // "Edit"
    Edit,
    Copy,
    CopyTo,
    PasteAndConvert,
    Find,
    GetInfo,
    // "Mode"
    BrowserMode,
    EditorMode,
    PreviewMode,
    LaunchAtBootTime,
    AutoSurf,
    // "Maintenance"
    CollectionCenter,
    BackupCollections,
    PackageCollections,
    PackageAndMailCollections,
    PasswordProtectInstallers,
    Overview,
    CheckLinks,
    ImportBookmarks,
    ExportBookmarks,
    // "Action"
    MultiLaunch,
    DefineMultiLaunch,
    DropInfo,
    AutoRefresh,
    CloseAllBrowserWindows,
    AutoClosePopups,
    Navigate,
    ConnectToInternet,
    // "Previews"
    CloseAllPreviews,
    PreviewCurrentCollection,
    ShowPreviewWindows,
    PreviewPreferences,
    // "Settings"
    HideLogo,
    Skin,
    UserProfile,
    Preferences,
    // "Help"
    Help,
    About,
    // the cardlinker pop-up menu, where it differs from the menus above
    RespondTo,
    PlayMp3,
};

struct CommandEntry {
    MenuCommand command;
    QString caption; // empty for a separator
    QKeySequence shortcut = {};
    bool checkable = false;
};

struct MenuTableEntry {
    QString title;
    std::vector<CommandEntry> entries;
};

// The menu bar of the BrowserWindow, "File" to "Help". "Collections" is built from the folders
// and the open preview windows head the "Previews" menu; both are left empty here.
std::vector<MenuTableEntry> BrowserMenuTable();

// The pop-up menu of the banner.
std::vector<CommandEntry> CardlinkerPopupTable();

} // namespace cl
