#pragma once
// Process-wide state shared by the windows: the flags that keep handlers from stepping on one
// another while dialogs, previews and shutdown run, and the hooks through which the shared
// dialogs reach subsystems that are built on top of the core.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace cl {

struct AppFlags {
    bool preferencesMissing = false;
    bool settingsInProgramFolder = false;
    bool cardlinkersFolderPresent = false;
    bool collectionsFolderPresent = false;
    bool startTimersArmed = false;
    bool startupComplete = false;
    bool shuttingDown = false;
    bool previewGenerationBusy = false;
    bool abortRequest = false;
    bool dialogBusy = false;
    bool collectionCenterOpen = false;
    bool progressShown = false;
    int heartbeatCounter = 0;
};

class AppState {
public:
    static AppState& instance();

    AppFlags flags;

    // The two main windows share one place on screen; the dialogs place themselves by them.
    QPointer<QWidget> browserWindow;
    QPointer<QWidget> editorWindow;
    int logoOffset = 0; // negative while the browser window hides its logo strip

    // The caption of the button that closed the last message dialog; empty when closed otherwise.
    QString lastDialogAnswer;
    // A "howTo..." key offered for suppression by the next message dialog.
    std::optional<QString> hintOffer;

    // Hooks set by later subsystems; each may stay empty.
    std::function<void()> pauseAutoSurf;
    std::function<void()> resumeAutoSurf;
    std::function<bool()> siteSoundPlaying;
    std::function<void(const QString& key)> suppressHint; // write the key as "No"
    std::function<void()> cancelRequested;               // extra work for the progress window's Cancel

    void callPauseAutoSurf() const {
        if (pauseAutoSurf) pauseAutoSurf();
    }
    void callResumeAutoSurf() const {
        if (resumeAutoSurf) resumeAutoSurf();
    }

    // Back to a fresh start; for tests that drive several start-ups in one process.
    void reset();
};

inline AppState& appState() { return AppState::instance(); }

} // namespace cl
