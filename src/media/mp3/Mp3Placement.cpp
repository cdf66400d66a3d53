/*
 * Computes the player window, VU meter and equaliser positions from the main window's geometry.
 * The player window's top is the main window's bottom, and its left comes from `PlaceNearBrowser`.
 */
#include "Mp3Placement.h"

#include "core/dialogs/Placement.h"

namespace cl {

QPoint Mp3WindowPosition(const QRect& main, const QSize& window, const QRect& screen, int taskBarTop) {
    QRect placed(QPoint(0, main.top() + main.height()), window);
    placed.moveLeft(main.left() + PlaceNearBrowser(main, placed, screen, taskBarTop));
    return placed.topLeft();
}

QRect VuWindowGeometry(const QRect& main, int width, int height, bool left) {
    // Example: main left 100 and width 800 with a 30-pixel VU window give x 70 on the left and x
    // 900 on the right.
    const int x = left ? main.left() - width : main.left() + main.width();
    return {x, main.top(), width, height};
}

QPoint EqualiserPosition(int eqTop, int eqLeft, const QRect& browser, int logoOffset, int screenWidth) {
    QPoint at(eqLeft, eqTop);
    if (eqTop == 0 && eqLeft == 0) at = {browser.left() + 60, browser.top() + logoOffset + 280};
    if (at.x() > screenWidth - 10) at.setX(browser.left() + browser.width() - 100);
    return at;
}

} // namespace cl
