#pragma once
// The HEAD request that asks a site whether an enhanced version is there. It waits for the answer
// with the event loop running, so the interface stays alive and the user can cancel.

#include "updates/UpdateHttp.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

namespace cl {

struct ProbeResult {
    enum class Kind {
        Found,     // a successful answer; `size` is its announced length (0 when none)
        HttpError, // the server answered with an error status
        Refused,   // nobody accepts connections there
        Failed,    // anything else: unknown host, time-out, broken connection, too many redirects
        Cancelled, // the user cancelled while waiting
    };
    Kind kind = Kind::Failed;
    int status = 0;
    qint64 size = 0;
    QString lastModified;

    static ProbeResult cancelled() {
        ProbeResult result;
        result.kind = Kind::Cancelled;
        return result;
    }
};

class ServerProbe : public QObject {
    Q_OBJECT
public:
    ServerProbe(QNetworkAccessManager& network, TransferLimits limits) : network_(network), limits_(limits) {}

    ProbeResult head(const QUrl& url);
    // Ends a waiting head() with the result Cancelled.
    void cancel();

private:
    static ProbeResult resultOf(const QNetworkReply& reply);

    QNetworkAccessManager& network_;
    TransferLimits limits_;
    QPointer<QNetworkReply> running_;
    bool cancelled_ = false;
};

} // namespace cl
