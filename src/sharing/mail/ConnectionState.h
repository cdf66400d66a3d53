#pragma once
// How the machine reaches the Internet, as the mail and the connection checks ask it: through a
// proxy (a non-empty http_proxy or https_proxy, in either case), over an active dial-up
// connection, or not at all.

#include <QProcessEnvironment>
#include <QString>

#include <functional>

namespace cl {

enum class Connection { Proxy, Connected, NotConnected };

// "Proxy", "Connected" or "NotConnected".
QString ConnectionText(Connection state);

// `dialUpActive` tells whether a dial-up connection is up; without it there is none.
Connection ConnectionState(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                           const std::function<bool()>& dialUpActive = {});

} // namespace cl
