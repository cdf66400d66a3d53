#pragma once
// The captions of a preview window's menus and the rules that enable them.

#include "collections/store/StoreFolders.h"

#include <QString>

namespace cl::caption {

inline const QString Close = QStringLiteral("Close");

inline const QString Edit = QStringLiteral("Edit...");
inline const QString GetInfo = QStringLiteral("Get Info...");
inline const QString Find = QStringLiteral("Find...");
inline const QString Copy = QStringLiteral("Copy");
inline const QString Paste = QStringLiteral("Paste");
inline const QString CopyTo = QStringLiteral("Copy To...");
inline const QString MoveTo = QStringLiteral("Move To...");
inline const QString Delete = QStringLiteral("Delete");
inline const QString SelectAll = QStringLiteral("Select All");
inline const QString View = QStringLiteral("View");
inline const QString ViewAttachments = QStringLiteral("View Attachments");
inline const QString PlayMp3 = QStringLiteral("Play MP3");
inline const QString Launch = QStringLiteral("Launch");
inline const QString MailTo = QStringLiteral("Mail To");
inline const QString RespondTo = QStringLiteral("Respond to...");
inline const QString Package = QStringLiteral("Package...");
inline const QString PackageAndMail = QStringLiteral("Package and Mail...");
inline const QString PasswordProtectInstallers = QStringLiteral("Password Protect Installers");
inline const QString Export = QStringLiteral("Export...");

inline const QString ByName = QStringLiteral("By Name");
inline const QString ByDate = QStringLiteral("By Date");
inline const QString BySize = QStringLiteral("By Size");
inline const QString Refresh = QStringLiteral("Refresh");

inline const QString HideBrowser = QStringLiteral("Hide Browser");
inline const QString ShowBrowser = QStringLiteral("Show Browser");
inline const QString HideRemote = QStringLiteral("Hide Remote");
inline const QString OpenRemote = QStringLiteral("Open Remote");
inline const QString CloseRemote = QStringLiteral("Close Remote");
inline const QString HidePreviewWindows = QStringLiteral("Hide Preview Windows");
inline const QString ShowPreviewWindows = QStringLiteral("Show Preview Windows");
inline const QString Minimize = QStringLiteral("Minimize");
inline const QString Exit = QStringLiteral("Exit");

} // namespace cl::caption

namespace cl {

// What the Edit menu and the pop-up menu depend on when they open.
struct EditMenuState {
    bool blocked = false; // a preview is being generated or Auto Surf runs
    int itemCount = 0;
    int selectedCount = 0;
    bool pasteEnabled = false;
    bool hasAttachments = false; // the one selected cardlinker carries attachments
    bool hasMp3 = false;         // ... among them a ".mp3"
};

bool EditEntryEnabled(const QString& entry, const EditMenuState& state);

// "File" is off while a preview is generated, "Arrange" also while Auto Surf runs.
inline bool FileMenuEnabled(bool generating) {
    return !generating;
}
inline bool ArrangeMenuEnabled(bool generating, bool autoSurfRunning) {
    return !generating && !autoSurfRunning;
}

struct ControlMenuState {
    bool browserVisible = false;
    bool remoteOpen = false;
    bool editorVisible = false;
};

struct ControlMenuTexts {
    QString browserEntry;
    QString remoteEntry;
    bool browserAndRemoteEnabled = true;
};

ControlMenuTexts ControlMenuFor(const ControlMenuState& state);

} // namespace cl
