/*
 * Matches DevTools commands to their replies by a rising numeric id and passes every message
 * without an id on as an event. A command with a handler stays in pending_ until its reply
 * arrives, the socket disconnects, close runs, or its session detaches; failPending answers the
 * last three with an error, so each handler hears once. open and call wait by pumping the event
 * loop, so replies and events keep arriving while they block.
 */
#include "DevToolsConnection.h"

#include "PumpedWait.h"

#include <QJsonDocument>
#include <QNetworkProxy>

namespace cl {

namespace {

const QString kConnectionClosed = QStringLiteral("connection closed");
const QString kSessionEnded = QStringLiteral("session ended");

} // namespace

// No origin is given, so the handshake carries no Origin header: the browser accepts such clients
// without being told to trust any web origin.
DevToolsConnection::DevToolsConnection(QObject* parent) : QObject(parent), socket_(QString()) {
    // The endpoint is on this machine; a proxy from the environment must not see it.
    socket_.setProxy(QNetworkProxy::NoProxy);
    connect(&socket_, &QWebSocket::textMessageReceived, this, &DevToolsConnection::onMessage);
    connect(&socket_, &QWebSocket::disconnected, this, &DevToolsConnection::onDisconnected);
}

DevToolsConnection::~DevToolsConnection() {
    // Cut the socket's signals first, so nothing the socket emits while it is destroyed reaches
    // this half-destroyed object.
    socket_.disconnect(this);
    failPending(kConnectionClosed);
}

bool DevToolsConnection::open(const QUrl& address, int limitMs) {
    if (address.scheme() != QLatin1String("ws") || address.host() != QLatin1String("127.0.0.1")) return false;
    // Aborts any earlier connection and fails its commands before the new one starts.
    close();
    auto done = PumpedWait::create();
    const auto connected = connect(&socket_, &QWebSocket::connected, this, [done] { done->finish(); });
    // A disconnect ends the wait early; otherwise the time limit does.
    const auto failed = connect(&socket_, &QWebSocket::disconnected, this, [done] { done->finish(); });
    socket_.open(address);
    done->wait(limitMs);
    disconnect(connected);
    disconnect(failed);
    // Decides by the socket state, not by which signal fired, so a handshake still running at the
    // limit is aborted too.
    if (!isOpen()) {
        socket_.abort();
        return false;
    }
    return true;
}

bool DevToolsConnection::isOpen() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void DevToolsConnection::close() {
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
    failPending(kConnectionClosed);
}

void DevToolsConnection::send(const QString& method, const QJsonObject& params, const QString& sessionId,
                              ReplyHandler onReply) {
    if (!isOpen()) {
        // The handler is answered at once, before send returns.
        if (onReply) onReply({{}, kConnectionClosed});
        return;
    }
    const qint64 id = nextId_++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}};
    if (!params.isEmpty()) message.insert(QStringLiteral("params"), params);
    if (!sessionId.isEmpty()) message.insert(QStringLiteral("sessionId"), sessionId);
    // A command sent without a handler is not tracked; its reply later finds no entry and is
    // dropped.
    if (onReply) pending_.emplace(id, Pending{sessionId, std::move(onReply)});
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

DevToolsReply DevToolsConnection::call(const QString& method, const QJsonObject& params,
                                       const QString& sessionId, int limitMs) {
    auto done = PumpedWait::create();
    auto reply = std::make_shared<DevToolsReply>();
    send(method, params, sessionId, [done, reply](const DevToolsReply& r) {
        *reply = r;
        done->finish();
    });
    // After a timeout the handler stays pending; the shared reply and wait keep it valid if the
    // answer still comes, but nobody reads it.
    if (!done->wait(limitMs)) return {{}, QStringLiteral("no reply to ") + method};
    return *reply;
}

void DevToolsConnection::onMessage(const QString& text) {
    // Text that is not a JSON object parses to an empty object and is ignored.
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.isEmpty()) return;
    const QString sessionId = message.value(QStringLiteral("sessionId")).toString();
    const QJsonValue id = message.value(QStringLiteral("id"));
    if (id.isUndefined()) {
        const QString method = message.value(QStringLiteral("method")).toString();
        const QJsonObject params = message.value(QStringLiteral("params")).toObject();
        const QString ended = params.value(QStringLiteral("sessionId")).toString();
        // The ended session is named in the event's params, not in the message's sessionId; its
        // commands fail before the event is passed on.
        if (method == QLatin1String("Target.detachedFromTarget") && !ended.isEmpty())
            failPending(kSessionEnded, ended);
        if (!method.isEmpty()) emit eventReceived(method, params, sessionId);
        return;
    }
    const auto it = pending_.find(id.toInteger());
    if (it == pending_.end()) return;
    // Taken out and erased before the call, so a handler that sends or closes cannot touch this
    // entry.
    ReplyHandler handler = std::move(it->second.handler);
    pending_.erase(it);
    DevToolsReply reply;
    if (message.contains(QStringLiteral("error"))) {
        reply.error =
            message.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        // ok() tests for a non-empty error, so an error without a message must still get some text
        // to count as a failure.
        if (reply.error.isEmpty()) reply.error = QStringLiteral("protocol error");
    } else {
        reply.result = message.value(QStringLiteral("result")).toObject();
    }
    handler(reply);
}

void DevToolsConnection::onDisconnected() {
    // Handlers get their error before listeners of closed() run.
    failPending(kConnectionClosed);
    emit closed();
}

void DevToolsConnection::failPending(const QString& error, const std::optional<QString>& sessionId) {
    // Handlers may send again; take the commands out first.
    std::vector<ReplyHandler> failed;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // With a session given, commands of other sessions stay, including browser commands, whose
        // sessionId is empty.
        if (sessionId && it->second.sessionId != *sessionId) {
            ++it;
            continue;
        }
        failed.push_back(std::move(it->second.handler));
        it = pending_.erase(it);
    }
    for (ReplyHandler& handler : failed)
        handler({{}, error});
}

} // namespace cl
