/*
 * Turns the connection kinds into their names and decides the kind: a proxy variable wins over the
 * dial-up check.
 */
#include "ConnectionState.h"

namespace cl {

QString ConnectionText(Connection state) {
    switch (state) {
    case Connection::Proxy:
        return QStringLiteral("Proxy");
    case Connection::Connected:
        return QStringLiteral("Connected");
    case Connection::NotConnected:
        break;
    }
    return QStringLiteral("NotConnected");
}

Connection ConnectionState(const QProcessEnvironment& environment,
                           const std::function<bool()>& dialUpActive) {
    // Names are compared without regard to case, so HTTP_PROXY counts too. A value of blanks only
    // is ignored.
    for (const QString& name : environment.keys()) {
        const bool proxy = name.compare(QLatin1String("http_proxy"), Qt::CaseInsensitive) == 0 ||
                           name.compare(QLatin1String("https_proxy"), Qt::CaseInsensitive) == 0;
        if (proxy && !environment.value(name).trimmed().isEmpty()) return Connection::Proxy;
    }
    // An empty callable counts as no dial-up connection.
    return dialUpActive && dialUpActive() ? Connection::Connected : Connection::NotConnected;
}

} // namespace cl
