#pragma once
// The web browser as launching, Auto Surf, browser window control and capture see it: a browser
// the program can drive, its windows named by ids that stay valid while the window is open.
//
// Every operation traps its own errors: a browser that died, a window that closed meanwhile or a
// protocol error make it give nothing (an empty list, no id, false) without a message, and no call
// waits longer than its time limit. Waits process events, so the interface stays usable; handlers
// may therefore run (and call in here again) while an operation waits.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace cl {

struct BrowserWindowInfo {
    QString id;
    bool popup = false;   // opened by another page
    bool loading = false; // still loading its page
    QString address;
    QString title;
};

struct BrowserReportLine {
    QString browserName;
    QString title;
    QString address;
};

class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // The browser program that is started; empty when none can be found.
    virtual QString BrowserProgramPath() = 0;
    // The browser's own name in page titles; our browser adds none, so it is always empty.
    virtual QString BrowserOwnTitle() = 0;

    // A new window showing an empty page; starts the browser when none runs.
    virtual std::optional<QString> CreateBrowserWindow() = 0;
    // A window of the running browser to navigate (the one in front when known); starts the
    // browser and makes a window when there is none.
    virtual std::optional<QString> AttachRunningBrowser() = 0;
    // The open page windows of the running browser; empty when none runs.
    virtual std::vector<BrowserWindowInfo> ListBrowserWindows() = 0;
    // The window starts loading the address; false for a closed window or a refused address.
    virtual bool Navigate(const QString& window, const QString& address) = 0;
    virtual bool RefreshWindow(const QString& window) = 0;
    // The name of the controllable browser when it runs; empty otherwise.
    virtual QString FirstRunningBrowser() = 0;
    // Browser name, title and address of each open window, the one the user looks at first.
    virtual std::vector<BrowserReportLine> BrowserReport() = 0;
    virtual bool CloseBrowserWindow(const QString& window) = 0;
    // Restores the window when minimised and puts it in front of the others.
    virtual bool BringToFront(const QString& window) = 0;
    // A PNG of the visible part of the page the user looks at first; empty when no browser shows a
    // page or the browser cannot take pictures of its pages.
    virtual QByteArray FrontPagePicture() { return {}; }
};

} // namespace cl
