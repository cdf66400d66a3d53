#pragma once
// The decisions of the remote control: the channel rows and their lamps, the Auto Surf button and
// lamp, the Hide/Show button, the captions of the pop-up menu, "Always On Top" and "Colored Buttons".
// The window shows what this holds and passes the user's presses on; it is driven without a screen.

#include "prefs/autosurf/ChannelDefinitions.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <filesystem>
#include <functional>

namespace cl {

class RemoteAutoSurf;
struct Settings;

// The width in Arial 8 point to which a channel name is cut on the remote.
inline constexpr int kChannelLabelWidth = 66;

struct ChannelLabel {
    QString text; // the name, cut to the label's width
    QString hint; // "Channel N contains - " and the whole name
};
ChannelLabel MakeChannelLabel(int number, const QString& name);

// The five buttons' pictures and the pop-up menu's second caption follow the Hide/Show state.
enum class HideShowState {
    HideBrowser,        // the hub shows
    HidePreviewWindows, // the hub is hidden and preview windows show
    ShowPreviewWindows, // the hub is hidden and the button hid the preview windows
    ShowBrowser,        // the hub is hidden otherwise
};
QString HideShowCaption(HideShowState state);
bool HideShowOffersHiding(HideShowState state);

enum class AutoSurfLamp { Off, Running, Stepping };

// What the remote asks of the program around it; each may stay empty.
struct RemoteHooks {
    std::function<void(const QString& text)> showHint; // the hub's info line
    std::function<void(const QString& name)> playSound;
    std::function<bool()> browserVisible;
    std::function<bool()> previewsRegistered; // any preview window exists
    std::function<bool()> previewsShown;      // any preview window shows
    // "Hide Browser": the hub and its companions (and the explanation when `explain`).
    std::function<void(bool explain)> hideBrowser;
    std::function<void()> showBrowser;
    std::function<void()> hidePreviews;
    std::function<void()> showPreviews;
    std::function<void()> capture;
    std::function<void()> startScreenSaver;
    std::function<void()> minimiseProgram;
    std::function<void()> quitProgram;
    std::function<void(int number)> openChannelSettings; // the preferences on that channel
    std::function<void()> configureChannels;             // the channel dialog on the hub's collection
    std::function<void()> channelChosen;                 // the hub's channel indicator follows
    std::function<bool()> programBusy;
};

class RemoteControl : public QObject {
    Q_OBJECT
public:
    static constexpr int kStartDelayMs = 500;
    static constexpr int kLampBlinkMs = 500;
    static constexpr int kQuitDelayMs = 200;

    RemoteControl(Settings& settings, std::filesystem::path settingsFolder, QObject* parent = nullptr);

    RemoteHooks hooks;
    // Auto Surf may come later than the remote; without it the Auto Surf commands only say so.
    void setAutoSurf(RemoteAutoSurf* autoSurf);

    // Reads the channel names again (the remote shows, or the channels were edited).
    void RefreshChannels();
    // A name edited elsewhere shows at once.
    void RenameChannel(int number, const QString& name);
    const ChannelLabel& label(int number) const { return labels_[channelIndex(number)]; }
    // The lamp of channel `number` is lit.
    bool lampLit(int number) const { return litChannel_ == number; }
    AutoSurfLamp autoSurfLamp() const { return autoSurfLamp_; }
    bool autoSurfRunning() const;

    // The presses.
    void PressChannel(int number);
    void PressAutoSurf();
    void PressHideShow();
    void HideOrShowBrowser(); // the menu's "Hide Browser" / "Show Browser"
    void HideOrShowPreviews();
    void PressCapture();
    void PressScreenSaver();
    void PressQuit();
    void Exit(); // the menu's "Exit": at once
    void OpenAutoSurfSettings();
    void ConfigureChannels();
    void Minimise();
    void RightPressChannel(int number);
    void ToggleOnTop();
    void ToggleColoredButtons();

    // What shows.
    QString autoSurfCaption() const; // "Start Auto Surf" / "Stop Auto Surf"
    HideShowState hideShowState() const;
    QString browserMenuCaption() const; // "Hide Browser" / "Show Browser"
    QString previewsMenuCaption() const;
    bool previewsMenuEnabled() const;
    bool onTop() const;
    bool coloredButtons() const;
    bool busy() const;
    Settings& settings() { return settings_; }
    // On the first run of the program, channel 1 is pressed when the remote first shows.
    void Shown(bool firstRun);

signals:
    void changed();

private:
    bool has(const std::function<bool()>& hook) const { return hook && hook(); }
    void call(const std::function<void()>& hook) const {
        if (hook) hook();
    }
    void sound() const;
    void startPendingChannel();
    void followAutoSurf();
    void noAutoSurf() const;

    Settings& settings_;
    std::filesystem::path settingsFolder_;
    QPointer<RemoteAutoSurf> autoSurf_;
    std::array<ChannelLabel, kChannelCount> labels_;
    std::array<QString, kChannelCount> names_;
    int litChannel_ = -1;
    int pendingChannel_ = -1;
    AutoSurfLamp autoSurfLamp_ = AutoSurfLamp::Off;
    bool previewsHiddenByButton_ = false;
    QTimer startTimer_;
    QTimer lampTimer_;
    bool shownOnce_ = false;
};

} // namespace cl
