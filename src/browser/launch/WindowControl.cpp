/*
 * Reloads chosen browser windows on timers, closes foreign pop-ups on a timer, and tracks the
 * windows the program opened so they can be closed together. Each refresh entry owns a QTimer
 * whose ticks call refreshTick for one window id, and popupTimer_ drives ClosePopupWindows every
 * kPopupCloserIntervalMs while auto-closing is on. Each pass first checks FirstRunningBrowser and
 * then lists the windows afresh. The ticking and popupPassRunning_ flags keep a pass from starting
 * again while one is still running.
 */
#include "WindowControl.h"

#include "core/startup/ProcessMessages.h"

#include <algorithm>

namespace cl {

BrowserWindowControl::BrowserWindowControl(WebBrowser& browser, QObject* parent)
    : QObject(parent), browser_(browser) {
    popupTimer_.setInterval(kPopupCloserIntervalMs);
    // Connected but not started; only setAutoClosePopups(true) starts it.
    connect(&popupTimer_, &QTimer::timeout, this, &BrowserWindowControl::ClosePopupWindows);
}

BrowserWindowControl::~BrowserWindowControl() = default;

void BrowserWindowControl::StartRefresh(int intervalMs, const QString& window) {
    // A zero or negative interval, or an empty window id, creates no timer.
    if (intervalMs <= 0 || window.isEmpty()) return;
    auto entry = std::make_unique<RefreshTimer>();
    entry->window = window;
    entry->timer = std::make_unique<QTimer>();
    entry->timer->setInterval(intervalMs);
    // The lambda keeps the raw pointer; it stays valid because the vector moves only the
    // unique_ptr, and no entry is ever erased here.
    RefreshTimer* raw = entry.get();
    connect(entry->timer.get(), &QTimer::timeout, this, [this, raw] { refreshTick(*raw); });
    entry->timer->start();
    refreshTimers_.push_back(std::move(entry));
}

QStringList BrowserWindowControl::refreshedWindows() const {
    QStringList windows;
    // Stopped timers stay in the list but are skipped, so after StopAllRefresh this returns an
    // empty list.
    for (const auto& entry : refreshTimers_)
        if (entry->timer->isActive()) windows.append(entry->window);
    return windows;
}

void BrowserWindowControl::StopAllRefresh() {
    for (const auto& entry : refreshTimers_) entry->timer->stop();
}

// The browser is asked while events run, so a slow answer must not let the same timer start a
// second tick meanwhile.
void BrowserWindowControl::refreshTick(RefreshTimer& timer) {
    if (timer.ticking) return;
    timer.ticking = true;
    // An empty answer means no browser is running, so the tick does nothing and the timer keeps
    // going.
    if (!browser_.FirstRunningBrowser().isEmpty()) {
        const std::vector<BrowserWindowInfo> windows = browser_.ListBrowserWindows();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [&](const BrowserWindowInfo& w) { return w.id == timer.window; });
        if (found != windows.end()) {
            // A window that is still loading is skipped for this tick and tried again on the next.
            if (!found->loading) browser_.RefreshWindow(timer.window);
        } else if (hubVisible && hubVisible()) {
            timer.timer->stop();
        }
    }
    timer.ticking = false;
}

void BrowserWindowControl::ClosePopupWindows() {
    // An unset popupCloserReady does not hold the pass back; only a set one returning false does.
    if (popupPassRunning_ || (popupCloserReady && !popupCloserReady())) return;
    popupPassRunning_ = true;
    if (!browser_.FirstRunningBrowser().isEmpty()) {
        for (const BrowserWindowInfo& window : browser_.ListBrowserWindows())
            if (window.popup && !window.title.startsWith(QLatin1String(kSparedPopupTitle)))
                browser_.CloseBrowserWindow(window.id);
    }
    popupPassRunning_ = false;
}

void BrowserWindowControl::setAutoClosePopups(bool on) {
    if (on)
        popupTimer_.start();
    else
        popupTimer_.stop();
}

void BrowserWindowControl::noteLaunched(const QString& window) {
    // Duplicates are ignored, so each id appears once.
    if (!launched_.contains(window)) launched_.append(window);
}

void BrowserWindowControl::dropLaunched(const QString& window) {
    // The window is closed only if it was in the list.
    if (launched_.removeAll(window) > 0) browser_.CloseBrowserWindow(window);
}

void BrowserWindowControl::CloseLaunchedBrowserWindows() {
    // When no browser runs, the list is kept as it is rather than cleared.
    if (launched_.isEmpty() || browser_.FirstRunningBrowser().isEmpty()) return;
    while (!launched_.isEmpty()) {
        // takeLast closes the most recently noted window first; the pause after each close lets
        // the browser's events run before the next one.
        browser_.CloseBrowserWindow(launched_.takeLast());
        ProcessMessagesFor(0, 20);
    }
}

} // namespace cl
