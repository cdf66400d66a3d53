#pragma once
// User activity on the desktop: how long keyboard and pointer have been left alone. Only an X11
// desktop tells (its screen-saver extension); elsewhere there is no monitor and the features that
// need one are absent.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cl {

class ActivityMonitor {
public:
    virtual ~ActivityMonitor() = default;
    // The time since the last keyboard or pointer input; nothing when it cannot be read.
    virtual std::optional<std::chrono::milliseconds> idleTime() = 0;
};

// The X11 screen-saver extension's idle time on the display ("" for $DISPLAY); null when the display
// cannot be opened or lacks the extension.
std::unique_ptr<ActivityMonitor> OpenX11ActivityMonitor(const std::string& display);

// The monitor of this session: the X11 one on an X11 desktop, none on Wayland (where an X server, if
// any, sees only the input of X programs) or without an X server.
std::unique_ptr<ActivityMonitor> CreateActivityMonitor();

// What the activity module answers: a number that changes whenever keyboard or pointer input happened
// since it was asked the last time. The idle time only grows while nobody touches anything, so input
// shows as an idle time below the last one plus the time that passed in between.
class ActivityStamp {
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    // The clock is steady time; tests give their own.
    explicit ActivityStamp(ActivityMonitor& monitor, Clock clock = {});

    long long current();

private:
    ActivityMonitor& monitor_;
    Clock clock_;
    long long stamp_ = 0;
    std::optional<std::chrono::milliseconds> lastIdle_;
    std::chrono::milliseconds lastAsked_{0};
};

} // namespace cl
