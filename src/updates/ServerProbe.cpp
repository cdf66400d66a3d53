/*
 * Sends one HEAD request and waits for it inside a local event loop, then sorts the finished reply
 * into a ProbeResult. cancel() aborts the waiting reply and makes head() return Cancelled,
 * whatever the aborted reply says.
 */
#include "updates/ServerProbe.h"

#include <QEventLoop>

#include <algorithm>

#include <memory>

namespace cl {

ProbeResult ServerProbe::head(const QUrl& url) {
    cancelled_ = false;
    // The reply is owned here and deleted when head() returns; running_ is a QPointer, so cancel()
    // never reaches a deleted reply.
    const std::unique_ptr<QNetworkReply> reply(network_.head(UpdateRequest(url, limits_)));
    running_ = reply.get();
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop runs only while the reply is still pending, so a reply that has already finished
    // does not leave a loop waiting for a signal that has passed.
    if (!reply->isFinished()) loop.exec();
    running_.clear();
    // Tested before the reply is judged, because an aborted reply carries an error that would
    // otherwise read as Failed.
    if (cancelled_) return ProbeResult::cancelled();
    return resultOf(*reply);
}

void ServerProbe::cancel() {
    cancelled_ = true;
    if (running_) running_->abort();
}

ProbeResult ServerProbe::resultOf(const QNetworkReply& reply) {
    ProbeResult result;
    result.status = HttpStatusOf(reply);
    // Refused is tested first, as a refused connection has no status. A status of 400 or more
    // beats any network error. Anything else outside 200 to 299, such as a 304 or no status at all
    // (0), counts as Failed.
    if (reply.error() == QNetworkReply::ConnectionRefusedError) {
        result.kind = ProbeResult::Kind::Refused;
    } else if (result.status >= 400) {
        result.kind = ProbeResult::Kind::HttpError;
    } else if (reply.error() != QNetworkReply::NoError || result.status < 200 || result.status > 299) {
        result.kind = ProbeResult::Kind::Failed;
    } else {
        result.kind = ProbeResult::Kind::Found;
        // A missing length comes back from AnnouncedLengthOf as -1 and is stored as 0, which the
        // checker treats as nothing found.
        result.size = std::max<qint64>(0, AnnouncedLengthOf(reply));
        result.lastModified = QString::fromLatin1(reply.rawHeader("Last-Modified"));
    }
    return result;
}

} // namespace cl
