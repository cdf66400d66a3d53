/*
 * Owns the browser side of launching: the Chromium browser, the window control, the Launcher, the
 * multi-launch and the address history. Three wire() overloads connect them to the rest of the
 * program by filling hooks and menu commands with lambdas into these objects. The initializer list
 * builds browser, control and launcher, each from the one before. atShutdown() stops repeated
 * launches and refreshes before it may close windows.
 */
#include "Launching.h"

#include "browser/connection/InternetConnection.h"
#include "browser/launch/AutoRefreshDialog.h"
#include "browser/launch/LinkPage.h"
#include "browser/launch/MailLink.h"
#include "browser/launch/NavigateDialog.h"
#include "browser/window/BrowserWindow.h"
#include "collections/preview/PreviewMenuRules.h"
#include "collections/preview/PreviewWindows.h"
#include "core/DataFolders.h"
#include "collections/store/FileFacts.h"
#include "core/Settings.h"
#include "core/dialogs/InfoDialog.h"
#include "core/state/AppState.h"
#include "core/widgets/TextFit.h"

#include <QApplication>

namespace cl {

namespace {

const char* const kCloseAllCaption = "Close All Web Browser Windows";
const char* const kAutoRefreshCaption = "Auto Refresh Web Browser...";

void setCaption(BrowserMenus& menus, MenuCommand command, const QString& caption) {
    // A command may have an entry in the main menu and one in the popup, and either may be absent;
    // each one found gets the caption.
    for (bool inPopup : {false, true})
        if (QAction* entry = menus.action(command, inPopup)) entry->setText(caption);
}

} // namespace

Launching::Launching(Settings& settings, const DataFolders& folders, CardlinkerReader& reader, QObject* parent)
    : QObject(parent), settings_(settings), folders_(folders), reader_(reader),
      browser_(std::make_unique<ChromiumBrowser>(ChromiumOptionsFor(settings, folders))),
      control_(std::make_unique<BrowserWindowControl>(*browser_)),
      launcher_(std::make_unique<Launcher>(*browser_, settings, *control_)),
      history_(Registry::inSettingsFolder(folders.SettingsFolder), kNavigateHistoryKey) {
    // MultiLaunch is made in the body because it takes the launcher and browser built above.
    multiLaunch_ = std::make_unique<MultiLaunch>(
        MultiLaunchSetup{*launcher_, *browser_, settings, reader, folders.SettingsFolder, folders.CollectionsRoot});
    control_->popupCloserReady = [] { return appState().flags.startupComplete; };
    // Settings keep yes and no as strings; only kYes turns on the closing of popups.
    control_->setAutoClosePopups(settings_.autoClosePopup == kYes);
}

Launching::~Launching() = default;

void Launching::wire(TBrowserMainForm& hub) {
    // The hub is captured by reference, so it must outlive any use of these hooks.
    control_->hubVisible = [&hub] { return hub.isVisible(); };
    BrowserHooks& hooks = hub.hooks;
    hooks.launchCurrent = [this](const ShownCardlinker& shown) {
        launcher_->LaunchCurrent(shown.path.toStdString(), shown.record);
    };
    hooks.launchAddress = [this](const QString& address) { launcher_->LaunchAddress(address); };
    // The mail takes the record of the hub's current cardlinker, whose Cc and Bcc lists go along
    // when flagged.
    hooks.launchMail = [this, &hub](const QString& address) { launcher_->LaunchMail(address, hub.current().record); };
    hooks.showLinkPageInWebBrowser = [this](const ShownCardlinker& shown) { showLinkPage(shown); };

    BrowserMenus& menus = hub.menus();
    // The Launch command goes through the hub's launchCurrent hook, checked at each use, instead
    // of calling the launcher directly.
    menus.setCommand(MenuCommand::Launch, [&menus] {
        if (menus.hub.launchCurrent) menus.hub.launchCurrent();
    });
    menus.setCommand(MenuCommand::MailTo, [this, &hub] {
        const CardlinkerRecord& record = hub.current().record;
        launcher_->LaunchMail(QString::fromStdString(record.emailAddress).trimmed(), record);
    });
    menus.hub.multiLaunchReady = [this] { return multiLaunch_->available(); };
    menus.hub.launchedWindowsOpen = [this] {
        // The close entry counts as available only while windows launched here are recorded and a
        // browser is still running.
        return !control_->launchedWindows().isEmpty() && !browser_->FirstRunningBrowser().isEmpty();
    };
    multiLaunch_->setCaption = [&menus](const QString& caption) { setCaption(menus, MenuCommand::MultiLaunch, caption); };
    menus.setCommand(MenuCommand::MultiLaunch, [this] { multiLaunch_->MultiLaunchCommand(); });
    menus.setCommand(MenuCommand::DefineMultiLaunch, [&hub] {
        if (hub.hooks.openPreferences)
            hub.hooks.openPreferences(QStringLiteral("Multi Launch"));
        else
            hub.ShowInfoLine(QStringLiteral("The preferences are not available in this version"));
    });
    setCaption(menus, MenuCommand::AutoRefresh, QString::fromLatin1(kAutoRefreshCaption));
    menus.setCommand(MenuCommand::AutoRefresh, [this] {
        // The windows come from the browser, and the refresh starts through the same control that
        // a cardlinker's refresh interval uses.
        RunAutoRefreshDialog([this] { return browser_->ListBrowserWindows(); },
                             [this](int intervalMs, const QString& window) { control_->StartRefresh(intervalMs, window); });
    });
    setCaption(menus, MenuCommand::CloseAllBrowserWindows, QString::fromLatin1(kCloseAllCaption));
    menus.setCommand(MenuCommand::CloseAllBrowserWindows, [this] { control_->CloseLaunchedBrowserWindows(); });
    menus.setCommand(MenuCommand::AutoClosePopups, [this] { toggleAutoClosePopups(); });
    menus.setCommand(MenuCommand::Navigate, [this] {
        // Every Navigate dialog shares one history; whether it closes on Go comes from the
        // settings.
        RunNavigateDialog(
            history_, settings_.closeNavigateOnGo == kYes, [this](const QString& a) { launcher_->LaunchAddress(a); },
            [this](const QString& a) { launcher_->LaunchMail(a); });
    });
}

void Launching::wire(InternetConnection& internet, std::function<QString()> currentCardlinker) {
    Launcher::Hooks& hooks = launcher_->hooks;
    // offline_ exists only from here on; both launch hooks are set below it, and Launcher calls
    // launchOffline only when mustDialFor is set too.
    offline_ = std::make_unique<OfflineLaunch>(OfflineLaunch::Services{
        .tempFolder = folders_.tempFolder,
        .currentCardlinker = std::move(currentCardlinker),
        .openOnDesktop = [this](const QUrl& url) { return launcher_->hooks.openOnDesktop(url); },
        .tell = [this](const QString& message) { launcher_->hooks.tell(message); },
        .dialForUse = [&internet](const QString& question) { return internet.DialForUse(question); },
        .shortenAddress = [](const QString& address) { return ShortenToWidth(address, 150, QApplication::font()); },
    });
    hooks.mustDialFor = [&internet](const QString& address) { return internet.mustDialFor(address); };
    hooks.launchOffline = [this](const QString& address) {
        // Any outcome other than Connected stops the launch.
        return offline_->run(address) == OfflineLaunch::Outcome::Connected;
    };
}

void Launching::wire(PreviewWindows& previews, TBrowserMainForm& hub) {
    previews.launchShown = [&hub] {
        if (hub.menus().hub.launchCurrent) hub.menus().hub.launchCurrent();
    };
    // A preview's "Launch" opens the site address whatever the kind; its "Mail To" needs an address.
    previews.afterView[caption::Launch] = [this](const QString& path) {
        // The file is read again at click time, so the preview acts on what is on disk now.
        const CardlinkerRecord record = reader_.read(path.toStdString()).record;
        launcher_->LaunchAddress(QString::fromStdString(record.siteAddress), record.refreshSeconds);
    };
    previews.afterView[caption::MailTo] = [this](const QString& path) {
        const CardlinkerRecord record = reader_.read(path.toStdString()).record;
        const QString mail = QString::fromStdString(record.emailAddress).trimmed();
        if (IsValidMailAddress(mail))
            launcher_->LaunchMail(mail, record);
        else
            launcher_->hooks.tell(QString::fromLatin1(kNoValidMailAddress));
    };
}

void Launching::showLinkPage(const ShownCardlinker& shown) {
    // The page is written into the html folder from the record's site name and link-page text; on
    // failure the message names that folder.
    const auto page = WriteLinkPage(folders_.htmlFolder, QString::fromStdString(shown.record.siteName).trimmed(),
                                    QString::fromStdString(shown.record.linkPage), LinkPageOptionsFrom(settings_));
    if (page)
        launcher_->ShowLocalPage(*page);
    else
        ShowInfoDialog(QStringLiteral("Cannot create the link page in ") +
                           QString::fromStdString(folders_.htmlFolder.string()),
                       QStringLiteral("OK"));
}

void Launching::toggleAutoClosePopups() {
    // Flips the stored setting: anything but kYes counts as off, so an unset value turns it on.
    const bool on = settings_.autoClosePopup != kYes;
    settings_.autoClosePopup = std::string(on ? kYes : kNo);
    control_->setAutoClosePopups(on);
}



void Launching::atShutdown() {
    if (multiLaunch_->running()) multiLaunch_->MultiLaunchCommand(); // stops at its next check
    // Refreshing and the closing of popups stop before any window is closed; closing the launched
    // windows depends on the closeIEonQuit setting.
    control_->StopAllRefresh();
    control_->setAutoClosePopups(false);
    if (settings_.closeIEonQuit == kYes) control_->CloseLaunchedBrowserWindows();
    // A headless browser is nobody's window to close: it ends with the program.
    if (browser_->isHeadless()) browser_->CloseBrowser();
}

} // namespace cl
