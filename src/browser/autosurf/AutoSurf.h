#pragma once
// Auto Surf: an unattended slide show of the sites of one of the ten channels. It steps through the
// cardlinkers of the channel's collections, shows each in the BrowserWindow and its site in one
// browser window of its own, staying a set time on each; it waits while the user works, while the
// browser still loads and while an MP3 cardlinker plays.
//
// Everything around it (the hub, the previews, the connection, sounds, dialogs) is reached through
// hooks, so that tests drive it without windows; its timers come from a factory for the same
// reason. All waits process events: every step checks again afterwards whether it is still wanted.

#include "browser/autosurf/SurfRules.h"
#include "browser/autosurf/SurfTimer.h"
#include "browser/webbrowser/WebBrowser.h"

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace cl {

class ActivityMonitor;
class ActivityStamp;
class BrowserWindowControl;
class CardlinkerReader;
class ScreenSaverInhibition;
class UserDialogs;
struct Settings;

inline constexpr char kChannelNotDefined[] =
    "This Auto Surf channel has not been defined yet. Please make sure you have at least one collection "
    "selected";
inline constexpr char kChannelWithoutCardlinkers[] =
    "The Auto Surf channel does not contain any Cardlinkers!\n\r\n\rShutting down Auto Surf...";
inline constexpr char kSurfFileVanished[] =
    "The file you are attempting to load cannot be located. Maybe it has been deleted?";

// The pauses of Auto Surf; tests shorten them.
struct SurfTimings {
    int stepMs = 1000;
    int busyLimitMs = 60000;
    int busySettleMs = 1000;   // the second look at a loading browser
    int messageDelayMs = 1000; // channel messages show outside the code that found them
    int activityMs = 500;
    int startupPollMs = 500;
    int switchOffPauseMs = 1000;
    int folderLookPauseMs = 200;
    int previewOpenPauseMs = 100;
};

struct AutoSurfSetup {
    Settings& settings;
    WebBrowser& browser;
    BrowserWindowControl& control; // the launched-window list and the pop-up closer
    CardlinkerReader& reader;
    UserDialogs& dialogs;
    QString collectionsRoot;
    // The collection names (relative to the root) of the channel numbered 1..9, 0.
    std::function<std::vector<std::string>(int channel)> channelCollections;
    ActivityMonitor* activity = nullptr;                      // none: user activity is not sensed
    std::function<std::chrono::milliseconds()> activityClock; // steady time unless a test gives its own
    ScreenSaverInhibition* screenSaver = nullptr;
    SurfTimerFactory timers = QtSurfTimers();
    SurfTimings timings = {};
};

class AutoSurf : public QObject {
    Q_OBJECT
public:
    // What Auto Surf asks of the program around it; each may stay empty.
    struct Hooks {
        std::function<bool(const QString& path)> showCardlinker; // ShowCardlinkerInBrowser
        std::function<QString()> currentCardlinker;
        std::function<bool()> userWorking; // in the BrowserWindow: a button, a menu, the editor opening
        std::function<void()> markCurrentInPreviews;
        std::function<void()> redraw;
        std::function<void()> hideBrowser;        // hideBrowserOnAutoSurf
        std::function<void()> restoreApplication; // after the program minimised it (autoHide)
        std::function<void(int channel)> openChannelPreferences;
        std::function<void(const QStringList& channelFolders)> closeOtherPreviews;
        std::function<bool(const QString& folder)> previewOpen;
        std::function<void(const QString& folder)> openPreview;
        std::function<void(const QString& folder)> sortPreviewByName;
        std::function<void(const QString& folder)> clearPreviewMark;
        std::function<void(const QString& name)> playSound;
        std::function<void()> stopSiteSound;
        std::function<void(const std::filesystem::path& cardlinker)> playAlbum; // empty: no player
        // The dial-up connection: whether a surf to the address must dial first, and the dial
        // (asking first when the settings say so); true when surfing may go on.
        std::function<bool(const QString& address)> mustDial;
        std::function<bool(const QString& address)> dialForSurf;
        std::function<bool()> programScreenSaverRunning;
        std::function<QPoint()> pointerPosition;
    };
    Hooks hooks;

    explicit AutoSurf(AutoSurfSetup setup, QObject* parent = nullptr);
    ~AutoSurf() override;

    // --- on and off (menu, navigation button, remote control) ---
    // Switches on with the selected channel (autoShowChannel).
    void StartAutoSurf();
    void StopAutoSurf();
    void toggle();
    // Makes the channel (1..9, 0) current and (re)starts surfing it.
    void SelectAutoSurfChannel(int channel);
    bool running() const { return on_; }
    int channel() const;

    // --- what the rest of the program tells it ---
    // Dialogs, menus and previews being made hold the step timer.
    // The preferences changed the times or the keyboard-and-mouse watch: a running surf follows at once.
    void timesChanged();
    void keyboardWatchChanged();

    void PauseAutoSurf();
    void ResumeAutoSurf();
    void noteHandStep();
    void rememberPointer();
    void minimised(bool byUser);
    void clearMinimiseMarks();
    bool held() const { return held_; }
    // The album of an MP3 cardlinker has finished.
    void albumFinished();
    // A click in the surf folder's preview window makes that item the current one.
    void takeItem(const QString& folder, int index);
    void folderChanged(const QString& folder);
    QString surfFolder() const { return on_ ? surfFolder_ : QString(); }
    bool openingPreviews() const { return openingPreviews_; }
    // While it closes the preview windows of other folders, those may close although it runs.
    bool closingOtherPreviews() const { return closingPreviews_; }
    void abortOpeningPreviews() { abortOpening_ = true; }

    // Navigates the surf window (made when there is none) to the address; false when the browser
    // could not show it.
    bool SurfTo(const QString& address);
    const QString& surfWindow() const { return surfWindow_; }
    bool stepTimerActive() const { return stepTimer_->isActive(); }

signals:
    void runningChanged(bool on);
    void channelChanged(int channel);
    // A site was handed to the surf window.
    void surfed(const QString& address, const QString& window);

private:
    struct Target {
        QString address;
        std::filesystem::path cardlinker;
        bool album = false;
    };

    bool stillWanted(quint64 selection) const;
    void setOn(bool on);
    void openChannelPreviews(const QStringList& folders, quint64 selection);
    void switchOffWithMessage(const QString& message, std::optional<int> preferencesChannel);
    bool enterFolder(int index);
    bool moveToNextFolder();
    void onStepTick();
    bool browserStillBusy();
    bool surfWindowLoading();
    void advance();
    std::optional<Target> nextTarget();
    std::optional<Target> nextCardlinker();
    void followHandStep();
    // The item cursor on the hub's cardlinker when it lies in the surf folder.
    bool pointAtCurrentCardlinker();
    void open(const QString& address);
    void playSound();
    void onActivityTick();
    void showPendingMessage();
    void releaseScreenSaver();
    bool yes(const std::string& value) const;

    AutoSurfSetup setup_;
    std::unique_ptr<ActivityStamp> stamp_;
    std::unique_ptr<SurfTimer> stepTimer_;
    std::unique_ptr<SurfTimer> periodTimer_;
    std::unique_ptr<SurfTimer> setBackTimer_;
    std::unique_ptr<SurfTimer> busyTimer_;
    std::unique_ptr<SurfTimer> messageTimer_;
    std::unique_ptr<SurfTimer> activityTimer_;

    bool on_ = false;
    quint64 selection_ = 0; // changes with every selection and stop: older waits give up
    QStringList folders_;
    int folderCursor_ = 0;
    int itemCursor_ = 0;
    QString surfFolder_;
    QStringList names_;
    bool namesStale_ = false;
    QString surfWindow_;
    bool bringForward_ = false;
    bool periodElapsed_ = false;
    bool idleElapsed_ = true;
    bool steppedByHand_ = false;
    bool mp3Playing_ = false;
    bool currentIsMp3_ = false;
    QStringList links_;
    int linkCursor_ = 0;
    bool linkSurfing_ = false;
    bool stepping_ = false;
    bool busyWait_ = false;
    bool busyTimedOut_ = false;
    bool held_ = false;
    bool minimisedByProgram_ = false;
    bool openingPreviews_ = false;
    bool closingPreviews_ = false;
    bool abortOpening_ = false;
    int activityTicks_ = 0;
    long long lastStamp_ = 0;
    QPoint pointerAtStep_;
    QString pendingMessage_;
    std::optional<int> pendingPreferences_;
};

} // namespace cl
