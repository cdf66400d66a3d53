#pragma once
// The web browser over the DevTools protocol of a Chromium-family browser that the program starts
// itself on a profile folder of its own, or finds still running from an earlier run through the
// port file in that folder. Browsers on other profiles (the user's own) are never touched. A page
// target is a browser window; its target id is the window's id.

#include "BrowserProgram.h"
#include "DevToolsConnection.h"
#include "WebBrowser.h"

#include <QObject>

#include <filesystem>
#include <map>
#include <optional>

namespace cl {

struct DataFolders;
struct Settings;

struct ChromiumOptions {
    QString programChoice; // empty: the first browser of the search order found on the PATH
    QString searchPath;    // the PATH list
    std::filesystem::path profileFolder;
    bool headless = false;
};

// The environment variable that starts the browser without windows (tests): "1" or "Yes".
inline constexpr char kHeadlessBrowserVariable[] = "CARDLINKER_BROWSER_HEADLESS";

// Options from the settings: the "webBrowserProgram" choice, the profile folder in the settings
// folder, the PATH, and headless when the environment asks for it.
ChromiumOptions ChromiumOptionsFor(const Settings& settings, const DataFolders& folders);

class ChromiumBrowser final : public QObject, public WebBrowser {
    Q_OBJECT
public:
    explicit ChromiumBrowser(ChromiumOptions options, QObject* parent = nullptr);
    // Leaves the browser running: its windows are the user's now, and the next run attaches to it.
    ~ChromiumBrowser() override;

    QString BrowserProgramPath() override;
    QString BrowserOwnTitle() override { return {}; }
    std::optional<QString> CreateBrowserWindow() override;
    std::optional<QString> AttachRunningBrowser() override;
    std::vector<BrowserWindowInfo> ListBrowserWindows() override;
    bool Navigate(const QString& window, const QString& address) override;
    bool RefreshWindow(const QString& window) override;
    QString FirstRunningBrowser() override;
    std::vector<BrowserReportLine> BrowserReport() override;
    bool CloseBrowserWindow(const QString& window) override;
    bool BringToFront(const QString& window) override;
    QByteArray FrontPagePicture() override;

    // Ends the browser: asks it to close, then ends whatever still runs on our profile folder.
    void CloseBrowser();
    // Connected to a running browser now; asks nothing.
    bool isConnected() const { return connection_.isOpen(); }
    bool isHeadless() const { return options_.headless; }

    static constexpr int kStartLimitMs = 30000;
    static constexpr int kConnectLimitMs = 5000;
    static constexpr int kEndLimitMs = 5000;

private:
    struct PageTarget {
        QString id;
        QString address;
        QString title;
        bool popup = false;
    };
    struct PageSession {
        QString sessionId;
        bool loading = false;
        bool loadingKnown = false; // set by an event or our own navigation: newer than a first look
    };
    enum class IfNotRunning { Start, GiveUp };

    bool ensureBrowser(IfNotRunning ifNotRunning);
    bool connectToRunningBrowser();
    bool startBrowser();
    std::optional<BrowserProgram> program();

    std::optional<std::vector<PageTarget>> pageTargets();
    // Attaches to the windows that have no session yet; with `learnLoading` also waits for a first
    // look at whether each is loading.
    void attach(const QStringList& windows, bool learnLoading);
    void attachOne(const QString& window, bool learnLoading, std::function<void()> answered);
    // Evaluates a script in the window's page; the handler gets its value, or nothing.
    void evaluate(const QString& sessionId, const QString& script,
                  std::function<void(const std::optional<QJsonValue>&)> handler);
    std::optional<QString> sessionFor(const QString& window);
    // The windows, the one the user looks at first: focused, then visible, then the others; among
    // equals the one this program used last.
    std::vector<PageTarget> windowsInFrontOrder();
    void markUsed(const QString& window) { lastUse_[window] = ++useCount_; }
    // Sends a page command that starts a load, marking the window as loading until the browser
    // reports the load finished (or the command failed).
    bool startLoad(const QString& window, const QString& method, const QJsonObject& params);
    std::optional<QString> takeSpareWindow();

    void onEvent(const QString& method, const QJsonObject& params, const QString& sessionId);
    void onConnectionClosed();
    PageSession* sessionById(const QString& sessionId, QString* window = nullptr);

    ChromiumOptions options_;
    std::optional<std::optional<BrowserProgram>> program_; // looked up once
    DevToolsConnection connection_;
    std::map<QString, PageSession> sessions_; // by window id
    std::map<QString, quint64> lastUse_;      // by window id
    quint64 useCount_ = 0;
    // The empty page the browser opens when we start it; the next new window uses it.
    QString spareWindow_;
    bool starting_ = false;
};

} // namespace cl
