#pragma once
// Opening an address in a new window of the controllable browser, or, where no such browser can be
// found or started, with the desktop's default browser (which the program then cannot control).

#include "WebBrowser.h"

#include <optional>

namespace cl {

struct OpenedAddress {
    bool opened = false;
    std::optional<QString> window; // only when our browser shows it
};

OpenedAddress OpenInNewBrowserWindow(WebBrowser& browser, const QString& address);
// The desktop's default browser shows the address (one BrowserAddress gave); false when it cannot.
bool OpenInDefaultBrowser(const QString& target);

} // namespace cl
