/*
 * Turns the browser's PNG of its front page into a QImage; no bytes give a null image.
 */
#include "create/capture/PagePicture.h"

#include "browser/webbrowser/WebBrowser.h"

namespace cl {

QImage FrontPagePicture(WebBrowser& browser) {
    const QByteArray png = browser.FrontPagePicture();
    if (png.isEmpty()) return {};
    return QImage::fromData(png, "PNG");
}

} // namespace cl
