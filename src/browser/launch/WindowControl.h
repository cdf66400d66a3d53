#pragma once
// Keeping an eye on the controlled browser's windows: refresh timers that reload chosen windows,
// the pop-up closer, and the list of windows the program opened itself (which "Close All" closes
// and nothing else). Every pass asks the browser afresh; a browser that is gone or a window that
// closed meanwhile ends the pass quietly.

#include "browser/webbrowser/WebBrowser.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace cl {

// Pop-ups whose titles begin with this are the program's own and stay open.
inline constexpr char kSparedPopupTitle[] = "Cardlinker";
inline constexpr int kPopupCloserIntervalMs = 2000;

class BrowserWindowControl : public QObject {
    Q_OBJECT
public:
    explicit BrowserWindowControl(WebBrowser& browser, QObject* parent = nullptr);
    ~BrowserWindowControl() override;

    // Whether the BrowserWindow shows: a refresh timer whose window closed stops only then.
    std::function<bool()> hubVisible;
    // The pop-up closer only works once this holds (the start-up is complete).
    std::function<bool()> popupCloserReady;

    // --- refresh timers ---
    void StartRefresh(int intervalMs, const QString& window);
    // The windows that running timers refresh, in the order they were started.
    QStringList refreshedWindows() const;
    void StopAllRefresh();

    // --- the pop-up closer ---
    void ClosePopupWindows();
    void setAutoClosePopups(bool on);
    bool autoClosingPopups() const { return popupTimer_.isActive(); }
    // True while a pass runs, so that Auto Surf does not navigate in the middle of it.
    bool popupPassRunning() const { return popupPassRunning_; }

    // --- the windows the program opened ---
    void noteLaunched(const QString& window);
    // A window that never showed its address: closed and no longer the program's.
    void dropLaunched(const QString& window);
    const QStringList& launchedWindows() const { return launched_; }
    // Closes them from the last to the first; windows the user opened stay.
    void CloseLaunchedBrowserWindows();

private:
    struct RefreshTimer {
        QString window;
        std::unique_ptr<QTimer> timer;
        bool ticking = false;
    };
    void refreshTick(RefreshTimer& timer);

    WebBrowser& browser_;
    std::vector<std::unique_ptr<RefreshTimer>> refreshTimers_;
    QTimer popupTimer_;
    bool popupPassRunning_ = false;
    QStringList launched_;
};

} // namespace cl
