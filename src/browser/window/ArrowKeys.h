#pragma once
// The Left and Right arrow keys step through the folder on the heartbeat: one step per tick while a
// key is held, and one for a key that was pressed and released between two ticks.

#include "browser/window/FolderList.h"

#include <optional>

namespace cl {

class ArrowKeys {
public:
    // Qt key codes; other keys and the keyboard's own repeats are not taken.
    bool press(int key, bool autoRepeat);
    bool release(int key, bool autoRepeat);
    // The step due on this heartbeat tick, if any.
    std::optional<StepDirection> takeStep();
    void clear();

private:
    std::optional<StepDirection> held_;
    std::optional<StepDirection> tapped_;
};

} // namespace cl
