#pragma once
// The start-up checks, the staged completion of start-up on timers, the close request and the
// orderly shutdown. The browser window drives it from its handlers; everything here can run without
// a screen, with the windows' visibility and places passed in.

#include "core/DataFolders.h"
#include "core/Registry.h"
#include "core/SettingsStore.h"
#include "core/TempFileTracker.h"
#include "core/WindowsIni.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <vector>

namespace cl {

class PasswordStore;

inline constexpr const char* kColourDepthMessage =
    "Cardlinkers requires a screen set to thousands of colors or more! Change your screen settings and "
    "try again!";

// What the windows look like when the program closes.
struct ShutdownInput {
    bool browserVisible = false;
    bool editorVisible = false;
    QPoint browserPosition;
    QPoint editorPosition;
    bool autoSurfOn = false;
    std::vector<OpenPreview> openPreviews; // in opening order
    std::function<void()> closePreviews;   // closes them, last opened first
    // False for a run that only looks (a screenshot): the settings files stay as they were found.
    bool writeSettings = true;
};

class Lifecycle : public QObject {
    Q_OBJECT
public:
    Lifecycle(SettingsStore& store, DataFolders& folders, TempFileTracker& tempFiles, QObject* parent = nullptr);

    Settings& settings() { return store_.settings(); }
    Registry& registry() { return registry_; }
    DataFolders& folders() { return folders_; }

    // The steps of the browser window's creation that the core owns: registry values, working
    // folders, presence flags, the master password file. Gives "Cannot create " + path on failure.
    QString prepareBrowserWindow(PasswordStore* passwords, const std::filesystem::path& systemTempFolder);

    // "Error reading from " + the master password file when it exists but cannot be read; the
    // program goes on without a master password.
    const QString& masterPasswordProblem() const { return masterPasswordProblem_; }

    // The checks of a first show; the text of the message to show before ending, or empty.
    QString firstShowProblem(int colourDepth) const;

    // Arms the heartbeat and the start timer once, when both data folders are there.
    void browserActivated();
    // A hidden start: the timers run without a first show.
    void armTimers();

    // After the start timer re-opened the previews of the last run: true when nothing at all would
    // show (no preview, no remote control, the browser window hidden), so that the browser window
    // must show; the next start then shows it too.
    bool mustShowBrowserAfterReopening(bool anyPreviewOpen, bool browserVisible, bool remoteOpen);

    // The close query: refused while a preview is being made (that work then stops at its next step).
    bool closeRequested();
    // Writes the settings and the open previews as a shutdown would, and goes on running (the
    // session manager's save request).
    void saveSession(const ShutdownInput& input);
    void shutdown(const ShutdownInput& input);

    QTimer& heartbeat() { return heartbeat_; }
    QTimer& startTimer() { return startTimer_; }
    QTimer& preferencesTimer() { return preferencesTimer_; }

signals:
    void heartbeatTicked(int counter); // the display work of the browser window
    void startupCompleted();
    void preferencesDue(); // a first run opens the preferences about 2.5 s after completion
    void startTimerFired(); // resume Auto Surf, re-open the previews of the last run
    void finished();        // shutdown is done: the process may end

private:
    void onHeartbeat();
    void completeStartup();
    void rememberSession(const ShutdownInput& input);
    void writeSession(const ShutdownInput& input);

    SettingsStore& store_;
    QString masterPasswordProblem_;
    DataFolders& folders_;
    TempFileTracker& tempFiles_;
    Registry registry_;
    QTimer heartbeat_;
    QTimer startTimer_;
    QTimer preferencesTimer_;
};

} // namespace cl
