/*
 * Carries the hub window's own life: building it, reacting to being shown, hidden, activated,
 * minimised and closed, bringing the program forward and gathering the shutdown input. The
 * constructor wires face and menus, loads the skin and registers the window in appState; from then
 * on the window events hand the decisions to the Lifecycle object. A close runs through
 * closeRequested and then shutdown, while a close during the shutdown passes straight through.
 */
#include "browser/window/BrowserWindow.h"

#include "browser/window/AutostartEntry.h"
#include "browser/window/BrowserFace.h"
#include "collections/store/FolderListing.h"
#include "core/OptionalModules.h"
#include "core/dialogs/InfoDialog.h"
#include "core/state/AppState.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace cl {

TBrowserMainForm::TBrowserMainForm(Lifecycle& lifecycle, QWidget* parent)
    // The record key arrives with setRecordKey; the navigation keeps a reference to the cipher.
    : QMainWindow(parent), lifecycle_(lifecycle), recordCipher_(std::string_view{}),
      navigation_(std::make_unique<HubNavigation>(recordCipher_, NameCollator(QLocale::system()))),
      autostartFolder_(AutostartEntry::defaultFolder()) {
    setWindowTitle(QStringLiteral("Cardlinker Browser"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    face_ = new BrowserFace(this);
    setCentralWidget(face_);
    menus_ = new BrowserMenus(*this, lifecycle_.settings(), lifecycle_.folders());
    connectMenus();

    const Settings& s = lifecycle_.settings();
    mp3PlayerAvailable_ = FindOptionalModules(lifecycle_.folders().modulesFolder).mp3PlayerAvailable;
    infoLine_ = new InfoLine(this);
    connectFace();
    ReloadSkin();
    setLogo(logoShown(), logoShown() ? 0 : face::kLogoOffAtStart);
    showEmptyState();
    move(s.Xcoordinate, s.Ycoordinate);
    appState().browserWindow = this;
    openOnDesktop = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TBrowserMainForm::~TBrowserMainForm() {
    // The editor window can outlive this one; taking the filter off keeps it from calling into a
    // destroyed object.
    if (QWidget* editor = appState().editorWindow) editor->removeEventFilter(this);
}

bool TBrowserMainForm::logoShown() const { return lifecycle_.settings().LogoOff == kNo; }

void TBrowserMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (appState().flags.shuttingDown) return;
    setAnimationsRunning(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a depth of 24 is assumed.
    const QString problem = lifecycle_.firstShowProblem(screen ? screen->depth() : 24);
    if (!problem.isEmpty()) {
        // Both timers stop before the message shows, so neither fires while the program is about
        // to end.
        lifecycle_.heartbeat().stop();
        lifecycle_.startTimer().stop();
        ShowInfoDialog(problem, QStringLiteral("OK"));
        emit startupFailed();
        return;
    }
    lifecycle_.browserActivated();
    if (!shownOnce_) {
        shownOnce_ = true;
        emit firstShown();
    }
}

void TBrowserMainForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    setAnimationsRunning(false);
}

void TBrowserMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) lifecycle_.browserActivated();
    // A key released in another window never reaches this one, so held keys are forgotten when the
    // window loses focus.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) arrowKeys_.clear();
    if (event->type() != QEvent::WindowStateChange) return;
    // minimised_ makes onMinimised and onRestored run once per change, however many state changes
    // arrive in between.
    if (isMinimized() && !minimised_) {
        minimised_ = true;
        onMinimised();
    } else if (!isMinimized() && minimised_) {
        minimised_ = false;
        onRestored();
    }
}

// A later copy asked for this one: whatever shows comes to the front with the minimised preview
// windows, and when nothing shows (a hidden start, previews closed), this window does.
void TBrowserMainForm::comeForward() {
    const auto bringForward = [](QWidget& window) {
        if (window.isMinimized()) window.showNormal();
        window.raise();
        window.activateWindow();
    };
    QWidget* editor = appState().editorWindow;
    const bool editorShows = editor && editor->isVisible();
    if (!isVisible() && !editorShows) show();
    if (isVisible()) bringForward(*this);
    // The editor is brought forward last, so it ends up above the hub and active.
    if (editorShows) bringForward(*editor);
    if (hooks.restoreMinimisedPreviews) hooks.restoreMinimisedPreviews();
}

ShutdownInput TBrowserMainForm::shutdownInput() const {
    ShutdownInput input;
    input.browserVisible = isVisible();
    input.browserPosition = pos();
    const QWidget* editor = appState().editorWindow;
    input.editorVisible = editor && editor->isVisible();
    // Without an editor the position falls back to the hub's own.
    input.editorPosition = editor ? editor->pos() : pos();
    if (completeShutdownInput) completeShutdownInput(input);
    return input;
}

void TBrowserMainForm::closeEvent(QCloseEvent* event) {
    // During the shutdown the close is accepted as it comes, so the shutdown does not run a second
    // time.
    if (appState().flags.shuttingDown) {
        event->accept();
        return;
    }
    if (!lifecycle_.closeRequested()) {
        event->ignore();
        return;
    }
    lifecycle_.shutdown(shutdownInput());
    event->accept();
}

} // namespace cl
