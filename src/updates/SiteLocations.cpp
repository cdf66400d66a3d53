/*
 * Turns a site address the user entered into the site's root and folder addresses, and builds the
 * enhanced version's address below either one. Only the scheme, host, port and path of the parsed
 * address are carried over.
 */
#include "updates/SiteLocations.h"

namespace cl {

namespace {

QUrl parseAddress(const QString& siteAddress) {
    const QString text = siteAddress.trimmed();
    if (text.isEmpty()) return {};
    // An address with a scheme is parsed as written; anything else goes through
    // QUrl::fromUserInput, which takes a bare host such as example.org/a/ as http.
    if (text.contains(QLatin1String("://"))) return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromUserInput(text);
}

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

SiteLocations SiteLocationsOf(const QString& siteAddress) {
    const QUrl address = parseAddress(siteAddress);
    if (!isWebAddress(address)) return {};
    SiteLocations sites;
    sites.root.setScheme(address.scheme().toLower());
    sites.root.setHost(address.host());
    sites.root.setPort(address.port());
    sites.root.setPath(QStringLiteral("/"));
    const QString path = address.path(QUrl::FullyEncoded);
    // Everything up to and including the last slash: the path /a/b/page.html gives the folder
    // /a/b/. A path of "/" or "/page.html" gives "/", and an empty path gives "", so neither
    // yields a folder.
    const QString folderPath = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (folderPath.size() > 1) {
        sites.folder = sites.root;
        sites.folder.setPath(folderPath, QUrl::TolerantMode);
    }
    return sites;
}

QUrl EnhancedVersionUrl(const QUrl& base, const QString& fileName) {
    QUrl url = base;
    QString path = base.path(QUrl::FullyEncoded);
    // A base without a trailing slash gets one, so both the root "/" and a folder "/a/b/" end up
    // as .../cardlinker/full/ followed by the name.
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    path += QLatin1String(kEnhancedVersionPath) + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

} // namespace cl
