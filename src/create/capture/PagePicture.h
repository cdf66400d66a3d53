#pragma once
// The picture of the page the controlled browser shows in front, taken by the browser itself: it
// works where the desktop gives no screen picture and while other windows cover the browser.

#include <QImage>

namespace cl {

class WebBrowser;

// The visible part of the front page at its own size; a null image when no browser shows a page.
QImage FrontPagePicture(WebBrowser& browser);

} // namespace cl
