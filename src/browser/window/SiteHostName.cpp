/*
 * Cuts a site address down to the host part the ticker shows.
 */
#include "browser/window/SiteHostName.h"

namespace cl {

namespace {
QString upToSlash(const QString& text) {
    // indexOf gives -1 without a slash, and left(-1) returns the whole text.
    return text.left(text.indexOf(QLatin1Char('/')));
}
} // namespace

QString SiteHostName(const QString& address) {
    const qsizetype www = address.indexOf(QLatin1String("www."), 0, Qt::CaseInsensitive);
    if (www >= 0) return upToSlash(address.mid(www + 4));
    const qsizetype slashes = address.indexOf(QLatin1String("//"));
    if (slashes >= 0) return upToSlash(address.mid(slashes + 2));
    return upToSlash(address);
}

} // namespace cl
