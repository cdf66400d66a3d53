#pragma once
// Whether the Internet can be reached: through a proxy, through a dial-up connection that is up, or
// not at all. A proxy is what the environment names in http_proxy or https_proxy (either case).

#include "platform/DialUp.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace cl {

enum class ConnectionState { Proxy, Connected, NotConnected };

// "Proxy", "Connected" or "NotConnected".
QString ConnectionStateText(ConnectionState state);

using EnvironmentLookup = std::function<QByteArray(const char* name)>;

// A non-empty http_proxy, https_proxy, HTTP_PROXY or HTTPS_PROXY.
bool ProxyConfigured(const EnvironmentLookup& environment);

// A proxy wins; otherwise connected while a dial-up connection is established.
ConnectionState ConnectionStateFrom(bool proxy, const ActiveDialUps& active);

} // namespace cl
