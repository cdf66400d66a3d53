#pragma once
// Launching: a web address into a window of the controlled browser (or the desktop's browser when
// none can be driven), a mail address into the desktop's mail program, and a cardlinker by its
// kind. A launch returns at once; the browser is driven from the event loop afterwards, and a
// browser that fails or is gone ends that launch quietly.

#include "browser/launch/WindowControl.h"
#include "browser/webbrowser/WebBrowser.h"
#include "document/CardlinkerRecord.h"

#include <QObject>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <functional>

namespace cl {

struct Settings;

inline constexpr char kNoValidMailAddress[] =
    "This Cardlinker does not contain a valid e-mail address! Please define one in the editor!";

class Launcher : public QObject {
    Q_OBJECT
public:
    // What a launch needs from around it; each has a working default.
    struct Hooks {
        std::function<bool(const QUrl&)> openOnDesktop; // the desktop's handler for a link
        std::function<void(const QString& name)> playSound;
        std::function<void(const QString& message)> tell; // a message the user must see
        std::function<void(const std::filesystem::path& cardlinker)> playAlbum;
        // A web launch must wait for a connection (a modem that is down, not a local path) ...
        std::function<bool(const QString& address)> mustDialFor;
        // ... and then goes through the offline handling; true when it may go ahead after all.
        std::function<bool(const QString& address)> launchOffline;
    };
    Hooks hooks;

    Launcher(WebBrowser& browser, Settings& settings, BrowserWindowControl& control, QObject* parent = nullptr);

    // A web address, or a mail address given in its place. `refreshSeconds` comes from the
    // cardlinker launched; above 0 it refreshes the window the address opens in.
    void LaunchAddress(const QString& address, long long refreshSeconds = 0);
    // A new message to the address; the record's Cc and Bcc lists go along when flagged.
    void LaunchMail(const QString& address, const CardlinkerRecord& record = {});
    // The cardlinker by its kind: "0" its site, "1" a mail to its address, "2" its album.
    void LaunchCurrent(const std::filesystem::path& file, const CardlinkerRecord& record);
    // A local page (the link page) in a new window of the controlled browser.
    void ShowLocalPage(const std::filesystem::path& page);

    const QString& lastLaunchedAddress() const { return lastAddress_; }
    // Launches that are still waiting for the browser.
    int pendingLaunches() const { return static_cast<int>(queue_.size()) + (busy_ ? 1 : 0); }
    // A launch is talking to the browser now.
    bool busy() const { return busy_; }

signals:
    // The browser shows the address in a window (an id of the controlled browser), or the desktop
    // opened it (no id).
    void opened(const QString& address, const QString& window);
    // The address could not be opened.
    void failed(const QString& address);

private:
    // Launches reach the browser one after another: one asked for while another waits on the
    // browser runs once that one is done, never inside its wait.
    void enqueue(std::function<void()> job);
    void runQueue();
    void openInBrowser(const QString& address, long long refreshSeconds);
    std::optional<QString> windowFor(bool newWindow);
    void openOnDesktop(const QString& address);

    WebBrowser& browser_;
    Settings& settings_;
    BrowserWindowControl& control_;
    QString lastAddress_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
};

} // namespace cl
