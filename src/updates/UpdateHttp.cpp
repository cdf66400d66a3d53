/*
 * Builds every request of the update check with its user agent, redirect and transfer limits and
 * no cache, and reads the status and the announced length from finished replies.
 */
#include "updates/UpdateHttp.h"

namespace cl {

QNetworkRequest UpdateRequest(const QUrl& url, const TransferLimits& limits) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUpdateUserAgent));
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    // Together with the save attribute, each probe and download goes to the server and stores
    // nothing, so a cached HEAD answer cannot announce a stale size.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(limits.timeoutMs);
    return request;
}

int HttpStatusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

qint64 AnnouncedLengthOf(const QNetworkReply& reply) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 value = length.toLongLong(&ok);
    // An absent header, one that does not parse, and a negative value all give -1.
    return length.isValid() && ok && value >= 0 ? value : -1;
}

} // namespace cl
