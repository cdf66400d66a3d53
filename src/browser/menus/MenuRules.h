#pragma once
// When the commands of the BrowserWindow's menus may be chosen, worked out each time a menu opens
// (and again when a shortcut fires), from what the program is doing and what the current
// cardlinker holds.

#include "browser/menus/MenuCommands.h"

#include <QString>

namespace cl {

struct MenuState {
    bool progressShown = false;           // the shared progress window is up
    bool autoSurfOpeningPreviews = false; // ... and Auto Surf is opening its preview windows
    bool hasCurrent = false;              // a current cardlinker is shown
    bool currentFolderInCollections = false;
    QString siteAddress;
    QString emailAddress;
    QString responseAddress;
    QString kind = QStringLiteral("0");
    bool hasMp3Attachments = false;
    bool multiLaunchReady = true;    // a Multi Launch list to go through, or one running
    bool launchedWindowsOpen = true; // the program's own browser windows are open
    bool previewOpen = false;
    bool previewVisible = false;
    bool clipboardHasPicture = false;
};

// Whether the state allows the command; commands without a rule are always allowed.
bool CommandAllowed(MenuCommand command, const MenuState& state);

// The captions that follow the state.
QString
CloseAllPreviewsCaption(const MenuState& state); // "Abort Opening Of Previews" while Auto Surf opens them
QString ShowPreviewWindowsCaption(const MenuState& state); // "Hide Preview Windows" while one is visible

} // namespace cl
