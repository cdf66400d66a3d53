// The hub window's modes and places: the logo strip, the switch to the editor and to the preview
// windows, minimising the whole program, the companion windows, start at login, About and Help.
#include "browser/window/BrowserWindow.h"

#include "browser/window/AboutWindow.h"
#include "browser/window/AutostartEntry.h"
#include "browser/window/BrowserFace.h"
#include "browser/window/FaceLayout.h"
#include "browser/window/HelpPage.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/Placement.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QUrl>

namespace cl {

namespace {

QString versionLine() {
    // The version set on QCoreApplication fills the %1.
    return QStringLiteral("Cardlinker %1 for Linux").arg(QCoreApplication::applicationVersion());
}

} // namespace

// The menus reach the hub through these; the commands the hub carries itself are handed to them.
void TBrowserMainForm::connectMenus() {
    // The menus get callbacks into the hub here. This also fills hooks.openCardlinkerMenu and
    // hooks.openJumpMenu, which rightClick and the jump timer use, so it must run before those
    // hooks are needed.
    BrowserMenus& menus = *menus_;
    menus.hub.currentCardlinker = [this] { return CurrentCardlinker(); };
    menus.hub.showCardlinker = [this](const QString& path) { return ShowCardlinkerInBrowser(path); };
    menus.hub.showEmptyFolder = [this](const QString& folder) { ShowEmptyFolder(folder); };
    menus.hub.showInfoLine = [this](const QString& text) { ShowInfoLine(text); };
    menus.hub.launchCurrent = [this] { launchBanner(); };
    // This is false while the Auto Surf hook is unset.
    menus.hub.autoSurfRunning = [this] { return hooks.autoSurfOn && hooks.autoSurfOn(); };
    hooks.openCardlinkerMenu = [this](QPoint at) { menus_->PopupCardlinkerMenu(at); };
    hooks.openJumpMenu = [this](QPoint at) { menus_->PopupJumpMenu(at); };

    menus.setCommand(MenuCommand::Exit, [this] { CloseBrowserWindow(); });
    // The one menu item toggles the logo, and setLogo renames it to match.
    menus.setCommand(MenuCommand::HideLogo, [this] { logoShown() ? HideLogo() : ShowLogo(); });
    menus.setCommand(MenuCommand::EditorMode, [this] { SwitchToEditor(); });
    menus.setCommand(MenuCommand::Help, [this] { ShowHelp(); });
    menus.setCommand(MenuCommand::About, [this] { ShowAbout(); });
    menus.setCommand(MenuCommand::LaunchAtBootTime,
                     [this] { SetLaunchAtBootTime(lifecycle_.settings().launchAtBootTime != kYes); });
}

void TBrowserMainForm::setLogo(bool shown, int offset) {
    // Hot spot rectangles and companion places are computed from logoOffset_, so it is set first.
    // It is 0 with the logo shown and the given offset without it.
    logoOffset_ = shown ? 0 : offset;
    appState().logoOffset = logoOffset_;
    lifecycle_.settings().LogoOff = std::string(shown ? kNo : kYes);
    face_->setFixedSize(face::kWidth, shown ? face::kHeightWithLogo : face::kHeightWithoutLogo);
    // The face's fixed height changes between the two logo heights, and adjustSize resizes the
    // window to fit it.
    adjustSize();
    if (QAction* item = menus_->action(MenuCommand::HideLogo))
        item->setText(shown ? QStringLiteral("Hide Logo") : QStringLiteral("Show Logo"));
    refreshFacts();
    face_->change([this](FaceState& s) { s.logoOffset = logoOffset_; });
    // The window's height changed, so the companions are placed again.
    placeCompanions();
}

void TBrowserMainForm::HideLogo() {
    setLogo(false, face::kLogoOffWhileRunning);
}
void TBrowserMainForm::ShowLogo() {
    setLogo(true, 0);
}

void TBrowserMainForm::SetLaunchAtBootTime(bool on) {
    // The setting and the check mark take the new value before the entry is written. When writing
    // fails they keep it, and only the dialog reports the failure.
    lifecycle_.settings().launchAtBootTime = std::string(on ? kYes : kNo);
    if (QAction* item = menus_->action(MenuCommand::LaunchAtBootTime))
        item->setChecked(on);
    AutostartEntry entry(autostartFolder_);
    const bool done =
        on ? entry.install(QCoreApplication::applicationFilePath(), lifecycle_.folders().programFolder)
           : entry.remove();
    if (!done)
        ShowInfoDialog(QStringLiteral("Cannot write the start-up entry ") +
                           QString::fromStdString(entry.file().string()),
                       QStringLiteral("OK"));
}

void TBrowserMainForm::ShowAbout() {
    // An About box already open is raised and activated instead of opening a second one.
    if (auto* open = FindOpenWindowOfClass<TAboutBox>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    TAboutBox about(versionLine(), this);
    about.openAddress = [this](const QString& address) { launchAddress(address); };
    about.openMail = [this](const QString& address) { launchMail(address); };
    placeDialog(about, 8, 8);
    about.exec();
}

void TBrowserMainForm::ShowHelp() {
    const DataFolders& folders = lifecycle_.folders();
    auto page = EnsureHelpPage(folders.helpFolder);
    // An installation whose program folder cannot be written still has its help, from Temp.
    if (page.empty() && !folders.tempFolder.empty()) page = EnsureHelpPage(folders.tempFolder / "help");
    // The failure message always names index.htm in the help folder, even when the Temp copy was
    // the one tried last.
    if (page.empty() || !openOnDesktop(QUrl::fromLocalFile(QString::fromStdString(page.string()))))
        ShowInfoDialog(QStringLiteral("Cannot open the help page ") +
                           QString::fromStdString((folders.helpFolder / "index.htm").string()),
                       QStringLiteral("OK"));
}

void TBrowserMainForm::setEditMenuEnabled(bool enabled) {
    // Only a top-level menu titled exactly "Edit" is matched.
    for (QAction* menu : menuBar()->actions())
        if (menu->text() == QLatin1String("Edit")) menu->setEnabled(enabled);
}

void TBrowserMainForm::SwitchToEditor() {
    QWidget* editor = appState().editorWindow;
    // Nothing happens without an editor window or while the progress display is shown.
    if (!editor || appState().flags.progressShown) return;
    lifecycle_.heartbeat().stop();
    if (hooks.stopAutoSurfTimer) hooks.stopAutoSurfTimer();
    if (hooks.remoteOpen && hooks.remoteOpen() && hooks.showRemote) hooks.showRemote(false);
    // The filter lets eventFilter turn the editor's close into a return to the hub.
    editor->installEventFilter(this);
    editor->move(pos());
    // The editor is shown at the hub's position before the hub hides, so a window stays on screen
    // throughout.
    editor->show();
    hide();
    setEditMenuEnabled(false);
    // The editor receives the current cardlinker after the hub is hidden. The open panels are
    // closed last.
    if (hooks.editorTakesCardlinker) hooks.editorTakesCardlinker(CurrentCardlinker());
    companions_.closePanels();
}

void TBrowserMainForm::SwitchToBrowser() {
    QWidget* editor = appState().editorWindow;
    if (editor) move(editor->pos());
    show();
    if (editor) editor->hide();
    setEditMenuEnabled(true);
    // The heartbeat restarts only when the start timers were armed and it is not already running.
    if (appState().flags.startTimersArmed && !lifecycle_.heartbeat().isActive())
        lifecycle_.heartbeat().start();
    // What the switch to the editor held back comes back with the hub.
    if (hooks.remoteOpen && hooks.remoteOpen() && hooks.showRemote) hooks.showRemote(true);
    // Auto Surf, whose timer SwitchToEditor stopped, is resumed through the app state.
    appState().callResumeAutoSurf();
    activateWindow();
}

// Until the editor has its own way back, closing it returns to the hub.
bool TBrowserMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == appState().editorWindow && event->type() == QEvent::Close &&
        !appState().flags.shuttingDown) {
        event->ignore();
        SwitchToBrowser();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TBrowserMainForm::HideBrowserForPreviews() {
    // Both settings are stored, so the next start also opens hidden with the previews.
    if (!hooks.previewsOpen || !hooks.previewsOpen()) return; // nothing would be left on screen
    Settings& settings = lifecycle_.settings();
    settings.StartBrowserHidden = std::string(kYes);
    settings.showPreviewWindowsAtStart = std::string(kYes);
    previewMode_ = true;
    companions_.hideRemembering();
    hide();
    if (showPreviewWindows) showPreviewWindows();
    if (isYes(settings.howToFindBrowser)) {
        // The hint appears only while its setting is yes, and suppressing it is offered first.
        OfferHintSuppression(QStringLiteral("howToFindBrowser"));
        ShowInfoDialog(QString::fromLatin1(kHowToFindBrowser), QStringLiteral("OK"));
    }
}

void TBrowserMainForm::ShowWithCompanions(bool shown) {
    // Hiding leaves previewMode_ and StartBrowserHidden as they are. Only showing clears them.
    if (!shown) {
        companions_.hideRemembering();
        hide();
        return;
    }
    previewMode_ = false;
    lifecycle_.settings().StartBrowserHidden = std::string(kNo);
    show();
    companions_.restoreHidden();
    raise();
    activateWindow();
}

void TBrowserMainForm::placeCompanions() {
    companions_.place(pos(), logoOffset_);
}

void TBrowserMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    placeCompanions();
    // Each move restarts the single-shot focus timer, so activation happens once, after the last
    // move of a drag.
    if (isVisible()) focusTimer_.start();
}

void TBrowserMainForm::onMinimised() {
    if (hooks.remoteOpen && hooks.remoteOpen() && hooks.showRemote) hooks.showRemote(false);
    if (hooks.autoSurfOn && hooks.autoSurfOn() && hooks.minimised) hooks.minimised(true);
    // The companions are hidden with their visibility remembered, for restoreHidden in onRestored.
    companions_.hideRemembering();
    if (hooks.minimisePreviews) hooks.minimisePreviews();
}

void TBrowserMainForm::onRestored() {
    QWidget* editor = appState().editorWindow;
    // The remote comes back only while the editor is not on screen.
    if (hooks.remoteOpen && hooks.remoteOpen() && !(editor && editor->isVisible()) && hooks.showRemote)
        hooks.showRemote(true);
    // In preview mode with the hub kept hidden, the previews and companions stay as they are and
    // only the remote returns.
    if (previewMode_ && isYes(lifecycle_.settings().StartBrowserHidden)) return;
    if (hooks.clearMinimiseMarks) hooks.clearMinimiseMarks();
    if (hooks.restoreMinimisedPreviews) hooks.restoreMinimisedPreviews();
    companions_.restoreHidden();
    if (hooks.restoreMp3Player) hooks.restoreMp3Player();
}

} // namespace cl
