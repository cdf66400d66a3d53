#pragma once
// What the hub asks of the features built on top of it (launching, the editor, Auto Surf, the
// remote control, the MP3 player, the menus ...). Each hook may stay empty until its feature exists;
// the hub then says on its info line that the command is not available yet.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

namespace cl {

struct ShownCardlinker;

// The EditorWindow's pages that a right click on the hub opens.
enum class EditorPage { Site, Description, Comments, Ticker, Passwords, Attachments, LinkPage, Response };

struct BrowserHooks {
    // Launching: the current cardlinker by its kind, a web address, a mail address, the link page
    // generated for the web browser.
    std::function<void(const ShownCardlinker& current)> launchCurrent;
    std::function<void(const QString& address)> launchAddress;
    std::function<void(const QString& mailAddress)> launchMail;
    std::function<void(const ShownCardlinker& current)> showLinkPageInWebBrowser;

    // The EditorWindow: open a cardlinker on a page, or take the current one when it is shown.
    std::function<void(const QString& path, EditorPage page)> editInEditor;
    std::function<void(const QString& path)> editorTakesCardlinker;

    // The windows around the hub.
    std::function<void()> openPasswordWindow;
    std::function<void()> defineMasterPassword;
    std::function<void()> showAttachmentPanel;
    std::function<void(const QString& path)> attachmentsChanged; // fill the panel's rows
    std::function<void(const QString& path)> showInfoWindow;
    std::function<void(QPoint globalPosition)> openMp3Menu;
    std::function<void(const QString& page)> openPreferences;
    std::function<void()> respond; // the mail window in response mode

    // The site sound and site MP3.
    std::function<QString()> playingSoundName; // empty while nothing plays
    std::function<void()> stopSiteSound;
    std::function<void(const QString& path)> startSiteSound;
    std::function<void()> restoreMp3Player; // after a restore: back when a site MP3 plays, else closed

    // The remote control.
    std::function<bool()> remoteOpen;
    std::function<void()> toggleRemote;
    std::function<void(bool shown)> showRemote;

    // Auto Surf.
    std::function<bool()> autoSurfOn;
    std::function<void()> toggleAutoSurf;
    std::function<void()> stopAutoSurfTimer;
    std::function<void()> noteHandStep;         // the user stepped by hand
    std::function<void()> rememberPointer;      // before a cardlinker of a reset-time surf shows
    std::function<void(bool byUser)> minimised; // the minimise is the user's or the program's
    std::function<void()> clearMinimiseMarks;
    std::function<void()> markCurrentInPreviews;

    // The connection check; without it the connection counts as there unless it is a modem.
    std::function<bool()> internetConnected;

    // The menus: the cardlinker pop-up menu and the jump menu.
    std::function<void(QPoint globalPosition)> openCardlinkerMenu;
    std::function<void(QPoint globalPosition)> openJumpMenu;

    // The preview windows: whether any is open (the hub never hides for none), and when the whole
    // program is minimised and restored.
    std::function<bool()> previewsOpen;
    std::function<void()> minimisePreviews;
    std::function<void()> restoreMinimisedPreviews;
};

} // namespace cl
