#pragma once
// One WebSocket connection to a browser's DevTools endpoint: commands go out with an id and their
// replies are matched to them; everything else that arrives is an event. Nothing here blocks: a
// command's answer comes to its handler, or `call` waits for it while events are processed. A
// closed connection answers every open command with an error, and so does a session that ends (its
// page closed) for the commands sent to it.

#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <QWebSocket>

#include <functional>
#include <map>
#include <optional>

namespace cl {

struct DevToolsReply {
    QJsonObject result;
    QString error; // empty on success

    bool ok() const { return error.isEmpty(); }
};

class DevToolsConnection : public QObject {
    Q_OBJECT
public:
    using ReplyHandler = std::function<void(const DevToolsReply&)>;

    explicit DevToolsConnection(QObject* parent = nullptr);
    ~DevToolsConnection() override;

    // Connects to a ws:// address on this machine; waits at most `limitMs`.
    bool open(const QUrl& address, int limitMs);
    bool isOpen() const;
    void close();

    // Sends a command (to the browser, or to an attached page when `sessionId` is given). The
    // handler, when there is one, gets exactly one reply.
    void send(const QString& method, const QJsonObject& params = {}, const QString& sessionId = {},
              ReplyHandler onReply = {});
    // Sends and waits for the reply at most `limitMs`; a late reply is dropped.
    DevToolsReply call(const QString& method, const QJsonObject& params = {}, const QString& sessionId = {},
                       int limitMs = kCommandLimitMs);

    static constexpr int kCommandLimitMs = 10000;

signals:
    void eventReceived(const QString& method, const QJsonObject& params, const QString& sessionId);
    void closed();

private:
    void onMessage(const QString& text);
    void onDisconnected();
    // Answers the open commands (of one session, or all) with an error.
    void failPending(const QString& error, const std::optional<QString>& sessionId = std::nullopt);

    struct Pending {
        QString sessionId;
        ReplyHandler handler;
    };

    QWebSocket socket_;
    qint64 nextId_ = 1;
    std::map<qint64, Pending> pending_;
};

} // namespace cl
