/*
 * Turns arrow-key presses and releases into at most one step per heartbeat tick; a held key wins
 * over a tap.
 */
#include "browser/window/ArrowKeys.h"

#include <Qt>

namespace cl {

namespace {
std::optional<StepDirection> directionOf(int key) {
    if (key == Qt::Key_Right) return StepDirection::Plus;
    if (key == Qt::Key_Left) return StepDirection::Minus;
    return std::nullopt;
}
} // namespace

bool ArrowKeys::press(int key, bool autoRepeat) {
    const auto direction = directionOf(key);
    if (!direction) return false;
    if (!autoRepeat) {
        held_ = direction;
        tapped_ = direction;
    }
    return true;
}

bool ArrowKeys::release(int key, bool autoRepeat) {
    const auto direction = directionOf(key);
    if (!direction) return false;
    // Only the key last pressed is cleared: with Right held and then Left pressed, releasing Right
    // keeps Left stepping.
    if (!autoRepeat && held_ == direction) held_.reset();
    return true;
}

std::optional<StepDirection> ArrowKeys::takeStep() {
    const auto step = held_ ? held_ : tapped_;
    tapped_.reset();
    return step;
}

void ArrowKeys::clear() {
    held_.reset();
    tapped_.reset();
}

} // namespace cl
