#pragma once
// Where the remote control opens: its last place, or beside the hub's top right corner on a first
// open; always with enough of it on the screen to be grabbed.

#include <QPoint>
#include <QRect>

namespace cl {

inline constexpr QSize kRemoteSize{161, 339};

// `top`/`left` are the remote's last place (both 0: never placed); `browser` is the hub's frame.
QPoint RemotePosition(int top, int left, const QRect& browser, const QRect& screen);

} // namespace cl
