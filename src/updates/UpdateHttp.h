#pragma once
// How the update check talks to web servers: its user agent, the limits every request keeps, and
// what a finished request means.

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace cl {

inline constexpr const char* kUpdateUserAgent = "Cardlinker HTTP ver 1.0";

struct TransferLimits {
    static constexpr qint64 kDefaultDownloadLimit = 100LL * 1024 * 1024;

    qint64 downloadLimitBytes = kDefaultDownloadLimit;
    // A request that sees no data for this long ends, so a stalled server cannot hold the check.
    int timeoutMs = QNetworkRequest::DefaultTransferTimeoutConstant;
    int maxRedirects = 5;
};

// A request with the user agent and the limits. Redirects stay on http and https and never go
// from https back to http. The body comes as the server stores it (no compression), so its length
// is the announced one.
QNetworkRequest UpdateRequest(const QUrl& url, const TransferLimits& limits);

// The HTTP status of the final answer; 0 when none arrived.
int HttpStatusOf(const QNetworkReply& reply);
// The announced length of the body; -1 when none was announced.
qint64 AnnouncedLengthOf(const QNetworkReply& reply);

} // namespace cl
