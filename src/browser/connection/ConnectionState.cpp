/*
 * Names a connection state and derives one. A non-empty proxy variable in either case wins over
 * any dial-up; otherwise an established dial-up means connected.
 */
#include "browser/connection/ConnectionState.h"

namespace cl {

QString ConnectionStateText(ConnectionState state) {
    switch (state) {
    case ConnectionState::Proxy:
        return QStringLiteral("Proxy");
    case ConnectionState::Connected:
        return QStringLiteral("Connected");
    case ConnectionState::NotConnected:
        // Any value outside the three cases also falls through to "NotConnected".
        break;
    }
    return QStringLiteral("NotConnected");
}

bool ProxyConfigured(const EnvironmentLookup& environment) {
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        if (!environment(name).trimmed().isEmpty()) return true;
    return false;
}

ConnectionState ConnectionStateFrom(bool proxy, const ActiveDialUps& active) {
    if (proxy) return ConnectionState::Proxy;
    return active.anyEstablished() ? ConnectionState::Connected : ConnectionState::NotConnected;
}

} // namespace cl
