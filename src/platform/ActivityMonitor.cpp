#include "platform/ActivityMonitor.h"

#include <cstdlib>
#include <string_view>

namespace cl {

namespace {

// The idle time comes from the X server's clock, the time in between from ours; a reading may lag by
// a busy server's answer time. Input right after the previous reading may go unseen for that long,
// but the next input counts.
constexpr std::chrono::milliseconds kReadingSlack{250};

std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

bool environmentSays(const char* name, std::string_view value) {
    const char* set = std::getenv(name);
    return set && value == set;
}

} // namespace

std::unique_ptr<ActivityMonitor> CreateActivityMonitor() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((wayland && *wayland) || environmentSays("XDG_SESSION_TYPE", "wayland")) return nullptr;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    return OpenX11ActivityMonitor(display);
}

ActivityStamp::ActivityStamp(ActivityMonitor& monitor, Clock clock)
    : monitor_(monitor), clock_(clock ? std::move(clock) : Clock(steadyNow)) {
}

long long ActivityStamp::current() {
    const auto idle = monitor_.idleTime();
    const auto now = clock_();
    if (idle && lastIdle_ && *idle + kReadingSlack < *lastIdle_ + (now - lastAsked_)) ++stamp_;
    if (idle) {
        lastIdle_ = idle;
        lastAsked_ = now;
    }
    return stamp_;
}

} // namespace cl
