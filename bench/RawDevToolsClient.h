#pragma once
// The least a program can do to drive the browser over the DevTools protocol: one socket,
// numbered commands, wait for each answer. The peer the browser benchmarks measure against, and
// how they time an opening: from the call until the page's request reaches the local web server.

#include "LocalHttpServer.h"
#include "browser/webbrowser/BrowserProfile.h"
#include "browser/webbrowser/ChromiumBrowser.h"
#include "browser/webbrowser/PumpedWait.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QWebSocket>

#include <cstdio>
#include <filesystem>

namespace cl::bench {

class RawDevToolsClient {
public:
    bool open(const QUrl& endpoint) {
        QEventLoop loop;
        QObject::connect(&socket_, &QWebSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.value("id").toInteger() == waitingFor_) {
                answer_ = message.value("result").toObject();
                answerLoop_.quit();
            }
        });
        socket_.open(endpoint);
        loop.exec();
        return socket_.state() == QAbstractSocket::ConnectedState;
    }
    QJsonObject call(const QString& method, const QJsonObject& params, const QString& sessionId = {}) {
        QJsonObject message{{"id", ++waitingFor_}, {"method", method}, {"params", params}};
        if (!sessionId.isEmpty()) message.insert("sessionId", sessionId);
        socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        answerLoop_.exec();
        return answer_;
    }
    void send(const QString& method, const QJsonObject& params, const QString& sessionId = {}) {
        const QJsonObject message{
            {"id", ++sent_ + 1000000}, {"method", method}, {"params", params}, {"sessionId", sessionId}};
        socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }

private:
    QWebSocket socket_;
    QEventLoop answerLoop_;
    qint64 waitingFor_ = 0;
    qint64 sent_ = 0;
    QJsonObject answer_;
};

// Our headless browser with its profile in the settings folder given.
inline ChromiumOptions headlessBrowserIn(const std::filesystem::path& settingsFolder) {
    return {.programChoice = {},
            .searchPath = qEnvironmentVariable("PATH"),
            .profileFolder = BrowserProfileFolder(settingsFolder),
            .headless = true};
}

// Both sides measure against a running browser: ours starts it with its first window, the raw
// client joins it. False, said on stderr and the browser closed, when there is none.
inline bool startAndJoin(ChromiumBrowser& browser, const std::filesystem::path& settingsFolder,
                         RawDevToolsClient& raw) {
    const auto first = browser.CreateBrowserWindow();
    const auto endpoint = ReadPortFile(BrowserProfileFolder(settingsFolder));
    if (first && endpoint && raw.open(*endpoint)) return true;
    std::fprintf(stderr, "no browser to measure: install the Debian package chromium\n");
    browser.CloseBrowser();
    return false;
}

// A new window at the address: Target.createTarget, Target.attachToTarget, Page.navigate. The
// window's target id.
inline QString openInNewTarget(RawDevToolsClient& raw, const QString& address) {
    const QString window =
        raw.call("Target.createTarget", {{"url", "about:blank"}, {"newWindow", true}}).value("targetId").toString();
    const QString session =
        raw.call("Target.attachToTarget", {{"targetId", window}, {"flatten", true}}).value("sessionId").toString();
    raw.send("Page.navigate", {{"url", address}}, session);
    return window;
}

// Milliseconds from the start of `open` until the server saw the request for `path`; -1 when it
// did not come within the limit.
template <typename Open>
double untilRequested(test::LocalHttpServer& server, const QString& path, int limitMs, Open&& open) {
    const qint64 start = server.clock.nsecsElapsed();
    open();
    if (!WaitUntil([&] { return server.lastRequestAt(path) >= 0; }, limitMs, 1)) return -1;
    return static_cast<double>(server.lastRequestAt(path) - start) / 1e6;
}

} // namespace cl::bench
