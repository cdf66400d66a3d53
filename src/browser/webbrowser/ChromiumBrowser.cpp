/*
 * Drives a Chromium-family browser over its DevTools connection. It finds or starts the browser on
 * the program's own profile, keeps one page session for each window it has attached to, and serves
 * the window operations. Every public operation first calls ensureBrowser. That reuses an open
 * connection, or connects to a browser left running on the profile, or (for some operations)
 * starts a new one. sessions_ maps window ids to session ids and load state, filled from attach
 * replies and page load events. lastUse_, written by markUsed, joins each page's focus rank in
 * ordering windows front to back. A closed connection clears sessions_, lastUse_ and the spare
 * window.
 */
#include "ChromiumBrowser.h"

#include "BrowserAddress.h"
#include "BrowserProfile.h"
#include "core/DataFolders.h"
#include "core/Settings.h"
#include "PumpedWait.h"

#include <QJsonArray>
#include <QProcess>

#include <unistd.h>

#include <algorithm>

namespace cl {

namespace {

// A missing key, or a value that is not a string, gives an empty string. Callers treat that as
// absent.
QString text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

template <typename Pages> QStringList idsOf(const Pages& pages) {
    QStringList ids;
    for (const auto& page : pages)
        ids << page.id;
    return ids;
}

// Runs `body` with the flag set; nested waits see it and do not start a second browser.
template <typename Body> auto withFlag(bool& flag, Body body) {
    // The Reset guard clears the flag on every way out of body, including an exception, so a
    // failed start never leaves starting_ set.
    flag = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{flag};
    return body();
}

// 2 for the focused page, 1 for a visible one, 0 for the rest.
const QString kFrontRankScript =
    QStringLiteral("document.hasFocus() ? 2 : (document.visibilityState === 'visible' ? 1 : 0)");

} // namespace

ChromiumOptions ChromiumOptionsFor(const Settings& settings, const DataFolders& folders) {
    // Headless mode is on for "1", or for "yes" in any letter case, after trimming. Any other
    // value, or no variable at all, gives visible windows.
    const QString headless = qEnvironmentVariable(kHeadlessBrowserVariable).trimmed();
    return {
        .programChoice = QString::fromStdString(settings.webBrowserProgram),
        .searchPath = qEnvironmentVariable("PATH"),
        .profileFolder = BrowserProfileFolder(folders.SettingsFolder),
        .headless = headless == QLatin1String("1") ||
                    headless.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0,
    };
}

ChromiumBrowser::ChromiumBrowser(ChromiumOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    // Load events and the connection's end reach this object only through these two slots.
    connect(&connection_, &DevToolsConnection::eventReceived, this, &ChromiumBrowser::onEvent);
    connect(&connection_, &DevToolsConnection::closed, this, &ChromiumBrowser::onConnectionClosed);
}

ChromiumBrowser::~ChromiumBrowser() {
    // Cutting the signal links first keeps close() from calling onConnectionClosed or onEvent on
    // an object that is being destroyed.
    connection_.disconnect(this);
    // Open commands are answered now, while the sessions they may touch still exist.
    connection_.close();
}

std::optional<BrowserProgram> ChromiumBrowser::program() {
    // The lookup result is kept in program_ and reused for as long as program_ holds a value.
    if (!program_) program_ = FindBrowserProgram(options_.programChoice, options_.searchPath);
    return *program_;
}

QString ChromiumBrowser::BrowserProgramPath() {
    const auto found = program();
    return found ? found->path : QString();
}

// --- the browser process ---------------------------------------------------------------------

bool ChromiumBrowser::ensureBrowser(IfNotRunning ifNotRunning) {
    if (connection_.isOpen()) return true;
    // Another operation is starting or finding the browser further down this same stack (its wait
    // runs the events that brought us here), so it cannot finish before we return: waiting for it
    // would only hold both until the time limit. This call gives up quietly instead.
    if (starting_) return false;
    return withFlag(starting_, [&] {
        // A browser left running on the profile is tried before any start, even with Start, so one
        // from an earlier run is reused instead of ended.
        if (connectToRunningBrowser()) return true;
        return ifNotRunning == IfNotRunning::Start && startBrowser();
    });
}

bool ChromiumBrowser::connectToRunningBrowser() {
    const auto endpoint = ReadPortFile(options_.profileFolder);
    // A port file outlives its browser; only a live browser on our profile may answer on that port.
    if (!endpoint || ProcessesUsingProfile(options_.profileFolder).empty()) return false;
    // Example: the file can name a port that is still live while the browser has gone. The process
    // check before this line then refuses it without trying to connect.
    return connection_.open(*endpoint, kConnectLimitMs);
}

bool ChromiumBrowser::startBrowser() {
    const auto found = program();
    // Stops before any process is touched when no program is found or the profile folder cannot be
    // prepared.
    if (!found || !PrepareBrowserProfileFolder(options_.profileFolder)) return false;
    // A browser still holding our profile but not answering would take over the new start.
    if (!ProcessesUsingProfile(options_.profileFolder).empty())
        EndProcessesUsingProfile(options_.profileFolder, kEndLimitMs);
    // The old port file goes before the start, so the wait below can only see a file written by
    // the new browser.
    RemovePortFile(options_.profileFolder);

    // startDetached leaves the browser running after this QProcess is destroyed at the end of the
    // function; its output is discarded.
    QProcess process;
    process.setProgram(found->path);
    process.setArguments(BrowserArguments({.profileFolder = options_.profileFolder,
                                           .headless = options_.headless,
                                           .runningAsRoot = ::geteuid() == 0}));
    process.setWorkingDirectory(QString::fromStdString(options_.profileFolder.string()));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) return false;

    // True only when the started process has ended and nothing else runs on the profile, because a
    // wrapper script may exit after starting the real browser.
    const auto gone = [&] {
        return !ProcessRunning(static_cast<pid_t>(pid)) &&
               ProcessesUsingProfile(options_.profileFolder).empty();
    };
    // The wait ends when a port file appears, when the browser is gone, or when kStartLimitMs
    // passes. The file is then read again because the wait does not return it.
    WaitUntil([&] { return ReadPortFile(options_.profileFolder).has_value() || gone(); }, kStartLimitMs);
    const auto endpoint = ReadPortFile(options_.profileFolder);
    if (!endpoint || !connection_.open(*endpoint, kConnectLimitMs)) {
        // Whatever started is ended, so that a half-started browser cannot take over the next
        // start.
        EndProcessesUsingProfile(options_.profileFolder, kEndLimitMs);
        return false;
    }
    const auto pages = pageTargets();
    // A fresh browser shows a single about:blank page. Keeping its id as the spare lets the first
    // window request reuse that page instead of leaving it empty beside a new one.
    if (pages && pages->size() == 1 && pages->front().address == QLatin1String("about:blank"))
        spareWindow_ = pages->front().id;
    return true;
}

void ChromiumBrowser::CloseBrowser() {
    // GiveUp: a browser that is not running is not started only to be closed. The closing
    // connection, not a reply, shows that Browser.close worked.
    if (ensureBrowser(IfNotRunning::GiveUp)) {
        connection_.send(QStringLiteral("Browser.close"));
        WaitUntil([this] { return !connection_.isOpen(); }, kEndLimitMs);
    }
    // Runs even when no connection could be made, so the process check below always follows.
    connection_.close();

    // The browser may be slow to go, and a wrapper script may have left it behind.
    if (!WaitUntil([this] { return ProcessesUsingProfile(options_.profileFolder).empty(); }, kEndLimitMs))
        EndProcessesUsingProfile(options_.profileFolder, kEndLimitMs);
}

void ChromiumBrowser::onConnectionClosed() {
    // These session ids belong to the closed connection. Dropping them makes the next operation
    // attach again.
    sessions_.clear();
    lastUse_.clear();
    spareWindow_.clear();
}

// --- windows and sessions --------------------------------------------------------------------

std::optional<std::vector<ChromiumBrowser::PageTarget>> ChromiumBrowser::pageTargets() {
    // Returns nothing on a failed call, which is not the same as an empty list. Only "page"
    // targets count as windows, and a page that has an openerId is marked as a pop-up.
    const DevToolsReply reply = connection_.call(QStringLiteral("Target.getTargets"));
    if (!reply.ok()) return std::nullopt;
    std::vector<PageTarget> pages;
    for (const QJsonValue& value : reply.result.value(QLatin1String("targetInfos")).toArray()) {
        const QJsonObject info = value.toObject();
        if (text(info, "type") != QLatin1String("page")) continue;
        pages.push_back({.id = text(info, "targetId"),
                         .address = text(info, "url"),
                         .title = text(info, "title"),
                         .popup = !text(info, "openerId").isEmpty()});
    }
    return pages;
}

void ChromiumBrowser::attach(const QStringList& windows, bool learnLoading) {
    // Every attach request is sent before one shared wait of up to kCommandLimitMs. A window
    // already in sessions_ is skipped, and one whose attach fails is simply missing from sessions_
    // afterwards.
    AnswerCount answers;
    for (const QString& window : windows)
        if (!sessions_.count(window)) attachOne(window, learnLoading, answers.expectOne());
    answers.wait(DevToolsConnection::kCommandLimitMs);
}

void ChromiumBrowser::attachOne(const QString& window, bool learnLoading, std::function<void()> answered) {
    const QJsonObject params{{QStringLiteral("targetId"), window}, {QStringLiteral("flatten"), true}};
    // flatten selects the flat mode, in which page commands carry a session id on this same
    // connection, as evaluate and startLoad send them.
    connection_.send(QStringLiteral("Target.attachToTarget"), params, {},
                     [=, this](const DevToolsReply& reply) {
                         const QString sessionId = text(reply.result, "sessionId");
                         // Each path through this handler and the nested one calls answered
                         // exactly once, so the shared wait in attach does not run to its time
                         // limit.
                         if (!reply.ok() || sessionId.isEmpty()) return answered();
                         sessions_[window] = {.sessionId = sessionId};
                         // Enabling the Page domain makes the page send the frame load events that
                         // onEvent uses.
                         connection_.send(QStringLiteral("Page.enable"), {}, sessionId);
                         if (!learnLoading) return answered();
                         evaluate(sessionId, QStringLiteral("document.readyState"),
                                  [=, this](const std::optional<QJsonValue>& state) {
                                      PageSession* session = sessionById(sessionId);
                                      // The readyState answer is used only when no load event has
                                      // set the state yet, because such an event is newer.
                                      // "complete" means not loading; any other state means
                                      // loading.
                                      if (session && state && !session->loadingKnown)
                                          session->loading = state->toString() != QLatin1String("complete");
                                      answered();
                                  });
                     });
}

void ChromiumBrowser::evaluate(const QString& sessionId, const QString& script,
                               std::function<void(const std::optional<QJsonValue>&)> handler) {
    const QJsonObject params{{QStringLiteral("expression"), script}, {QStringLiteral("returnByValue"), true}};
    connection_.send(
        QStringLiteral("Runtime.evaluate"), params, sessionId, [handler](const DevToolsReply& reply) {
            // A script that throws still gets a successful reply, marked by exceptionDetails, so
            // it counts as failure too. With returnByValue the plain JSON value sits under
            // result.value.
            if (!reply.ok() || reply.result.contains(QLatin1String("exceptionDetails")))
                return handler(std::nullopt);
            handler(reply.result.value(QLatin1String("result")).toObject().value(QLatin1String("value")));
        });
}

std::optional<QString> ChromiumBrowser::sessionFor(const QString& window) {
    // Attaches on demand without learning the load state. Gives nothing for an empty id or a
    // failed attach.
    if (window.isEmpty()) return std::nullopt;
    attach({window}, false);
    const auto it = sessions_.find(window);
    if (it == sessions_.end()) return std::nullopt;
    return it->second.sessionId;
}

ChromiumBrowser::PageSession* ChromiumBrowser::sessionById(const QString& sessionId, QString* window) {
    // A linear search over the attached windows; window, when given, receives the matching window
    // id.
    for (auto& [id, session] : sessions_) {
        if (session.sessionId != sessionId) continue;
        if (window) *window = id;
        return &session;
    }
    return nullptr;
}

void ChromiumBrowser::onEvent(const QString& method, const QJsonObject& params, const QString& sessionId) {
    if (method == QLatin1String("Target.detachedFromTarget")) {
        QString window;
        // A detach for a session we do not hold is ignored. Otherwise the window's records are
        // dropped, so a later sessionFor attaches it afresh.
        if (!sessionById(text(params, "sessionId"), &window)) return;
        sessions_.erase(window);
        lastUse_.erase(window);
        return;
    }
    const bool started = method == QLatin1String("Page.frameStartedLoading");
    if (!started && method != QLatin1String("Page.frameStoppedLoading")) return;
    QString window;
    PageSession* session = sessionById(sessionId, &window);
    // The main frame's id is the window's id; frames inside the page do not count.
    if (!session || text(params, "frameId") != window) return;
    session->loading = started;
    // loadingKnown keeps a late readyState answer in attachOne from overwriting what this event
    // says.
    session->loadingKnown = true;
}

std::vector<ChromiumBrowser::PageTarget> ChromiumBrowser::windowsInFrontOrder() {
    auto pages = pageTargets();
    if (!pages) return {};
    attach(idsOf(*pages), false);

    // Shared with the callbacks, so it stays alive when a reply comes in after the wait has timed
    // out and this function has returned.
    auto rank = std::make_shared<std::map<QString, int>>();
    AnswerCount answers;
    for (const PageTarget& page : *pages) {
        const auto it = sessions_.find(page.id);
        if (it == sessions_.end()) continue;
        evaluate(
            it->second.sessionId, kFrontRankScript,
            [rank, id = page.id, answered = answers.expectOne()](const std::optional<QJsonValue>& value) {
                if (value) (*rank)[id] = value->toInt();
                answered();
            });
    }
    answers.wait(DevToolsConnection::kCommandLimitMs);
    // Both parts are compared in descending order: the rank first, with 0 when no answer came,
    // then the lastUse_ value, also 0 when absent. stable_sort keeps the browser's target order
    // for ties. Example: a visible page with use 5 comes after a focused page and before a visible
    // page with use 3.
    const auto key = [&](const PageTarget& page) {
        const auto used = lastUse_.find(page.id);
        return std::pair((*rank)[page.id], used == lastUse_.end() ? 0 : used->second);
    };
    std::stable_sort(pages->begin(), pages->end(),
                     [&](const PageTarget& a, const PageTarget& b) { return key(a) > key(b); });
    return *pages;
}

std::optional<QString> ChromiumBrowser::takeSpareWindow() {
    if (spareWindow_.isEmpty()) return std::nullopt;
    // The spare is cleared before any check, so it is given out at most once; a failed check
    // discards it as well.
    const QString spare = std::exchange(spareWindow_, QString());
    const DevToolsReply reply =
        connection_.call(QStringLiteral("Target.getTargetInfo"), {{QStringLiteral("targetId"), spare}});
    if (!reply.ok()) return std::nullopt;
    const QJsonObject info = reply.result.value(QLatin1String("targetInfo")).toObject();
    // The user may have used it meanwhile.
    if (text(info, "url") != QLatin1String("about:blank")) return std::nullopt;
    if (!sessionFor(spare)) return std::nullopt;
    // The spare now counts as used, like a newly created window.
    markUsed(spare);
    return spare;
}

// --- the operations --------------------------------------------------------------------------

std::optional<QString> ChromiumBrowser::CreateBrowserWindow() {
    if (!ensureBrowser(IfNotRunning::Start)) return std::nullopt;
    // The startup page is reused before any new window is created.
    if (const auto spare = takeSpareWindow()) return spare;
    const QJsonObject params{{QStringLiteral("url"), QStringLiteral("about:blank")},
                             {QStringLiteral("newWindow"), true}};
    const DevToolsReply reply = connection_.call(QStringLiteral("Target.createTarget"), params);
    const QString window = text(reply.result, "targetId");
    if (!reply.ok() || window.isEmpty()) return std::nullopt;
    // Attached now, so that the navigation that follows goes out at once.
    sessionFor(window);
    markUsed(window);
    return window;
}

std::optional<QString> ChromiumBrowser::AttachRunningBrowser() {
    if (!ensureBrowser(IfNotRunning::Start)) return std::nullopt;
    if (const auto spare = takeSpareWindow()) return spare;
    // Order of preference: the spare, then the frontmost non-pop-up window, then the frontmost
    // pop-up. A window is created only when the browser has no page at all.
    const auto windows = windowsInFrontOrder();
    const auto main =
        std::find_if(windows.begin(), windows.end(), [](const PageTarget& w) { return !w.popup; });
    if (main != windows.end()) return main->id;
    if (!windows.empty()) return windows.front().id;
    return CreateBrowserWindow();
}

std::vector<BrowserWindowInfo> ChromiumBrowser::ListBrowserWindows() {
    if (!ensureBrowser(IfNotRunning::GiveUp)) return {};
    const auto pages = pageTargets();
    if (!pages) return {};
    // learnLoading lets windows attached here report whether they are loading; windows attached
    // earlier keep the state set by load events.
    attach(idsOf(*pages), true);
    std::vector<BrowserWindowInfo> windows;
    for (const PageTarget& page : *pages) {
        const auto it = sessions_.find(page.id);
        // Closed while we looked.
        if (it == sessions_.end()) continue;
        windows.push_back({.id = page.id,
                           .popup = page.popup,
                           .loading = it->second.loading,
                           .address = page.address,
                           .title = page.title});
    }
    return windows;
}

// The window is marked loading before the command goes out, so a list taken straight away shows it
// loading. A failed reply or an errorText turns loading back off. The session is looked up by id,
// so nothing changes if the window was detached in the meantime.
bool ChromiumBrowser::startLoad(const QString& window, const QString& method, const QJsonObject& params) {
    if (!ensureBrowser(IfNotRunning::GiveUp)) return false;
    const auto sessionId = sessionFor(window);
    if (!sessionId) return false;
    // The entry exists, because sessionFor has just found it.
    PageSession& session = sessions_[window];
    session.loading = true;
    session.loadingKnown = true;
    markUsed(window);
    // The reply comes only once the page answers; the load's progress arrives as events.
    connection_.send(method, params, *sessionId, [this, id = *sessionId](const DevToolsReply& reply) {
        const QString failure = text(reply.result, "errorText");
        if (reply.ok() && failure.isEmpty()) return;
        if (PageSession* failed = sessionById(id)) failed->loading = false;
    });
    return true;
}

bool ChromiumBrowser::Navigate(const QString& window, const QString& address) {
    const auto target = BrowserAddress(address);
    // An address that BrowserAddress refuses returns false without contacting the browser.
    if (!target) return false;
    return startLoad(window, QStringLiteral("Page.navigate"), {{QStringLiteral("url"), *target}});
}

bool ChromiumBrowser::RefreshWindow(const QString& window) {
    return startLoad(window, QStringLiteral("Page.reload"), {});
}

QString ChromiumBrowser::FirstRunningBrowser() {
    // Gives a name only while a browser is reachable. "Chromium" covers a browser that was joined
    // while no program could be found.
    if (!ensureBrowser(IfNotRunning::GiveUp)) return {};
    const auto found = program();
    return found ? found->displayName : QStringLiteral("Chromium");
}

std::vector<BrowserReportLine> ChromiumBrowser::BrowserReport() {
    if (!ensureBrowser(IfNotRunning::GiveUp)) return {};
    const QString name = FirstRunningBrowser();
    std::vector<BrowserReportLine> lines;
    // Lines come in front-to-back window order, and every line carries the same browser name.
    for (const PageTarget& page : windowsInFrontOrder())
        lines.push_back({.browserName = name, .title = page.title, .address = page.address});
    return lines;
}

bool ChromiumBrowser::CloseBrowserWindow(const QString& window) {
    if (window.isEmpty() || !ensureBrowser(IfNotRunning::GiveUp)) return false;
    const DevToolsReply reply =
        connection_.call(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), window}});
    // The local records are dropped whether or not the close worked. A reply without a "success"
    // field counts as success.
    sessions_.erase(window);
    lastUse_.erase(window);
    if (spareWindow_ == window) spareWindow_.clear();
    return reply.ok() && reply.result.value(QLatin1String("success")).toBool(true);
}

bool ChromiumBrowser::BringToFront(const QString& window) {
    if (window.isEmpty() || !ensureBrowser(IfNotRunning::GiveUp)) return false;
    const DevToolsReply frame = connection_.call(QStringLiteral("Browser.getWindowForTarget"),
                                                 {{QStringLiteral("targetId"), window}});
    if (!frame.ok()) return false;
    const QJsonObject bounds = frame.result.value(QLatin1String("bounds")).toObject();
    // A minimised window is restored first. The reply to that restore is not looked at, so the
    // focus step runs either way.
    if (text(bounds, "windowState") == QLatin1String("minimized")) {
        const QJsonObject restore{{QStringLiteral("windowId"), frame.result.value(QLatin1String("windowId"))},
                                  {QStringLiteral("bounds"),
                                   QJsonObject{{QStringLiteral("windowState"), QStringLiteral("normal")}}}};
        connection_.call(QStringLiteral("Browser.setWindowBounds"), restore);
    }
    // Unlike activating the target, this also gives the page the focus, also without a display.
    const auto sessionId = sessionFor(window);
    if (!sessionId || !connection_.call(QStringLiteral("Page.bringToFront"), {}, *sessionId).ok())
        return false;
    markUsed(window);
    return true;
}

QByteArray ChromiumBrowser::FrontPagePicture() {
    if (!ensureBrowser(IfNotRunning::GiveUp)) return {};
    const auto windows = windowsInFrontOrder();
    if (windows.empty()) return {};
    // The first window in front order is the one captured.
    const auto sessionId = sessionFor(windows.front().id);
    if (!sessionId) return {};
    const DevToolsReply reply =
        connection_.call(QStringLiteral("Page.captureScreenshot"),
                         {{QStringLiteral("format"), QStringLiteral("png")}}, *sessionId);
    if (!reply.ok()) return {};
    // The screenshot arrives as base64 PNG text; a missing field gives an empty array.
    return QByteArray::fromBase64(text(reply.result, "data").toLatin1());
}

} // namespace cl
