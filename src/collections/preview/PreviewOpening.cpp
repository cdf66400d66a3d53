/*
 * Creates a preview window for a folder and fills it with the folder's cardlinkers under a
 * progress window. GeneratePreview runs one Opening, whose GenerationSession pauses Auto Surf and
 * marks generation as busy for the whole run. fill() appends items one by one and, between items,
 * checks for Cancel, a vanished window or an abort request. finish() then shows and registers the
 * window. The manager's last outcome is set to Opened, Cancelled or Aborted, and nullptr is
 * returned whenever the fill stops.
 */
#include "collections/preview/PreviewOpening.h"

#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "collections/preview/PreviewWindow.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace cl {

namespace {

const QString kFileVanished =
    QStringLiteral("The file you are attempting to load cannot be located. Maybe it has been deleted?");

// Auto Surf waits and no second generation starts while this one runs.
class GenerationSession {
public:
    // A stale abort request is cleared so that only one raised during this generation stops it.
    GenerationSession() {
        appState().callPauseAutoSurf();
        appState().flags.previewGenerationBusy = true;
        appState().flags.abortRequest = false;
    }
    // This runs on every return from run(), including cancel and abort, so the busy flag is
    // cleared and Auto Surf resumes each time.
    ~GenerationSession() {
        appState().flags.previewGenerationBusy = false;
        appState().callResumeAutoSurf();
    }
    GenerationSession(const GenerationSession&) = delete;
    GenerationSession& operator=(const GenerationSession&) = delete;
};

class Opening {
public:
    Opening(PreviewWindows& manager, const QString& folder) : manager_(manager), folder_(folder) {}

    PreviewWindow* run() {
        GenerationSession session;
        const Settings& settings = manager_.settings();
        const FolderKind kind = manager_.store().kindOf(folder_);
        // window_ is a QPointer; if the window is destroyed while events are processed, it turns
        // null and stopped() reports Aborted.
        window_ =
            new PreviewWindow(manager_, folder_, kind,
                              {previewSizeFromSetting(settings.previewSize),
                               previewModeFromSetting(settings.previewMode), isYes(settings.useSmartFill)});
        showProgress(kind);
        if (!fill()) return nullptr;
        finish();
        return window_;
    }

private:
    void showProgress(FolderKind kind) {
        const QString second = kindText(kind) + QStringLiteral(" : ") + FolderDisplayName(folder_);
        progress_.setLines(QStringLiteral("Generating Preview for: "),
                           ShortenToWidth(second, progress_.width() - 100));
        QObject::connect(&progress_, &TshowProgressForm::cancelled, &progress_,
                         [this] { cancelled_ = true; });
        progress_.show();
        // Lets the progress window paint before the first item loads.
        ProcessMessagesFor(0, 0);
    }

    // False when the opening was cancelled or aborted.
    bool fill() {
        const QStringList names = manager_.store().OpeningOrder(folder_);
        // Thumbnails the store renders during the fill use this window's look; the scope restores
        // the previous look when fill returns.
        WindowThumbnails::Scope look(manager_.thumbnails(), window_->look());
        // remaining starts at the name count minus one and shrinks for each item the store cannot
        // make. For example, 11 names give 10, so after 5 items the bar shows 50%; with fewer than
        // 2 remaining, it shows 100.
        int remaining = std::max<int>(static_cast<int>(names.size()) - 1, 0);
        int done = 0;
        for (const QString& name : names) {
            if (stopped()) return false;
            const QString path = folder_ + name;
            if (!QFileInfo::exists(path)) {
                // A vanished file is reported and skipped, but it still counts as done.
                ShowInfoDialog(kFileVanished);
            } else if (auto item = manager_.store().MakePreviewItem(path)) {
                window_->appendOpenedItem(std::move(*item));
            } else {
                remaining = std::max(remaining - 1, 0);
            }
            ++done;
            progress_.setProgress(remaining < 2 ? 100 : std::min(100, done * 100 / remaining));
            // Keeps the interface alive, and lets Cancel reach the next cardlinker.
            ProcessMessagesFor(0, 0);
        }
        // Catches a cancel or abort raised during the last round of message processing.
        return !stopped();
    }

    bool stopped() {
        // A window that disappeared during event processing is treated as an abort.
        if (!window_) {
            manager_.setLastOutcome(OpeningOutcome::Aborted);
            return true;
        }
        if (cancelled_) {
            manager_.setLastOutcome(OpeningOutcome::Cancelled);
            // This window is not registered yet, so alone means no other preview window, a hidden
            // browser and no open remote. In that case the browser is shown and the start-hidden
            // setting is turned off.
            const bool alone =
                manager_.windows().empty() && !manager_.browserVisible() && !manager_.isRemoteOpen();
            progress_.close();
            window_->closeWithoutSaving();
            if (alone) {
                manager_.showBrowser(true);
                manager_.settings().StartBrowserHidden = kNo;
            }
            // Cancelling also clears any abort request raised meanwhile.
            appState().flags.abortRequest = false;
            return true;
        }
        if (appState().flags.abortRequest) {
            manager_.setLastOutcome(OpeningOutcome::Aborted);
            progress_.close();
            // Unlike a cancel, an abort never brings the browser back.
            window_->hide();
            window_->closeWithoutSaving();
            return true;
        }
        return false;
    }

    void finish() {
        const Settings& settings = manager_.settings();
        // The hook is optional; an empty std::function counts as not held.
        const bool heldByMinimised =
            manager_.autoSurf.heldByMinimisedApplication && manager_.autoSurf.heldByMinimisedApplication();
        if (isNo(settings.StartBrowserHidden) && !heldByMinimised) window_->show();
        if (applicationMinimised()) window_->showMinimized();
        // Events may close the window here; then it is neither registered nor given an outcome.
        ProcessMessagesFor(0, 10);
        if (!window_) return;
        manager_.registerWindow(*window_);
        // The window is shown again when the browser is hidden and previews should show at start,
        // or when the editor is visible.
        if ((!manager_.browserVisible() && isYes(settings.showPreviewWindowsAtStart)) ||
            manager_.editorVisible())
            window_->show();
        progress_.close();
        manager_.setLastOutcome(OpeningOutcome::Opened);
    }

    static bool applicationMinimised() {
        const QWidget* browser = appState().browserWindow;
        return browser && browser->isMinimized();
    }

    PreviewWindows& manager_;
    QString folder_;
    QPointer<PreviewWindow> window_;
    TshowProgressForm progress_;
    bool cancelled_ = false;
};

} // namespace

PreviewWindow* GeneratePreview(PreviewWindows& manager, const QString& folder) {
    // The trailing separator lets the folder and a file name be concatenated into a path.
    return Opening(manager, withTrailingSeparator(folder)).run();
}

} // namespace cl
