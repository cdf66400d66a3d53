/*
 * Turns an address into a form the browser is given, or refuses it.
 */
#include "BrowserAddress.h"

#include <QUrl>

namespace cl {

namespace {

const char* const kAllowedSchemes[] = {"http", "https", "ftp", "file"};

} // namespace

std::optional<QString> BrowserAddress(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // This check comes before QUrl because "about" is not in the allowed schemes; any letter case
    // gives the lowercase form.
    if (text.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("about:blank");
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid()) return std::nullopt;
    for (const char* scheme : kAllowedSchemes)
        if (url.scheme() == QLatin1String(scheme)) return url.toString(QUrl::FullyEncoded);
    return std::nullopt;
}

} // namespace cl
