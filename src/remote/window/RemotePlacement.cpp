#include "remote/window/RemotePlacement.h"

#include <algorithm>

namespace cl {

namespace {
// At least this much of the remote stays on the screen, so that it can be dragged back.
constexpr int kGrip = 40;
} // namespace

QPoint RemotePosition(int top, int left, const QRect& browser, const QRect& screen) {
    QPoint place(left, top);
    if (top == 0 && left == 0) {
        place = QPoint(browser.x() + browser.width(), browser.y());
        if (place.x() > screen.width() - 10) place.setX(browser.x() + browser.width() - 100);
    }
    // A place saved on a larger screen, or a hub off the screen, must not lose the remote.
    place.setX(std::clamp(place.x(), screen.left() - kRemoteSize.width() + kGrip, screen.right() - kGrip));
    place.setY(std::clamp(place.y(), screen.top(), screen.bottom() - kGrip));
    return place;
}

} // namespace cl
