/*
 * Computes where a preview window first appears and shortens its height so that it stays on the
 * screen.
 */
#include "collections/preview/PreviewPlacement.h"

namespace cl {

PreviewGeometry FirstShowPlacement(const PreviewGeometry& stored, QSize screen, int randomX, int randomY) {
    PreviewGeometry place;
    // A zero coordinate counts as unset; for example, a 1920-wide screen with randomX 37 gives a
    // left of 997.
    place.left = stored.left != 0 ? stored.left : screen.width() / 2 + randomX;
    place.top = stored.top != 0 ? stored.top : screen.height() / 2 + randomY;
    place.height = stored.height > kSmallestStoredHeight ? stored.height : kDefaultPreviewHeight;
    place.scrollPos = stored.scrollPos;
    return place;
}

int HeightOnScreen(int top, int height, int screenHeight) {
    // For example, top 900 and height 346 on a 1080-high screen: 1246 exceeds 1080, so the height
    // becomes 1080 - 900 - 50 = 130.
    return top + height > screenHeight ? screenHeight - top - kScreenBottomGap : height;
}

} // namespace cl
