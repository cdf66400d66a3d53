/*
 * Opens an address in a new window of the controllable browser, using the desktop's default
 * browser only when no window can be created.
 */
#include "OpenAddress.h"

#include "BrowserAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace cl {

OpenedAddress OpenInNewBrowserWindow(WebBrowser& browser, const QString& address) {
    const auto target = BrowserAddress(address);
    if (!target) return {};
    if (const auto window = browser.CreateBrowserWindow()) {
        // A failed navigation does not fall back; the created window stays.
        if (!browser.Navigate(*window, *target)) return {};
        return {.opened = true, .window = window};
    }
    return {.opened = OpenInDefaultBrowser(*target), .window = std::nullopt};
}

bool OpenInDefaultBrowser(const QString& target) {
    return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

} // namespace cl
