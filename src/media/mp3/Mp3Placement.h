#pragma once
// Where the player's windows stand: the player window directly under the main window (the browser
// window, else the editor window), the VU meter windows at its left and right edges, the equaliser
// where the user left it.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace cl {

// `main` and the result are outer (frame) geometries.
QPoint Mp3WindowPosition(const QRect& main, const QSize& window, const QRect& screen, int taskBarTop);

// A VU window of `width` just outside the main window's left or right edge, at its top, `height`
// tall.
QRect VuWindowGeometry(const QRect& main, int width, int height, bool left);

// EQTop/EQLeft, or when both are 0 at 60 pixels right of the browser window's left edge and 280
// below its picture's top; a left edge beyond the screen width less 10 moves to the browser window's
// right edge less 100.
QPoint EqualiserPosition(int eqTop, int eqLeft, const QRect& browser, int logoOffset, int screenWidth);

} // namespace cl
