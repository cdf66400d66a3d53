/*
 * Counts the seconds of the program's own connection on a millisecond clock. start() records the
 * start and clears the kept total, stop() keeps the total reached and clears the start, and
 * seconds() reads the clock only while counting.
 */
#include "browser/connection/OnlineTime.h"

namespace cl {

namespace {

std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

OnlineTime::OnlineTime(Clock clock) : clock_(clock ? std::move(clock) : Clock(steadyNow)) {
}

void OnlineTime::start() {
    startedAt_ = clock_();
    stoppedAt_ = 0;
}

void OnlineTime::stop() {
    stoppedAt_ = seconds();
    startedAt_.reset();
}

int OnlineTime::seconds() const {
    // Stopped or never started: the kept total, which is 0 before any stop.
    if (!startedAt_) return stoppedAt_;
    // Whole seconds, cut off: 59,999 ms reads 59.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(clock_() - *startedAt_).count());
}

QString OnlineTimeReport(int seconds) {
    // Minutes are rounded down: 125 seconds reads "2 minutes".
    if (seconds >= 60) return QStringLiteral("You have been online for %1 minutes...").arg(seconds / 60);
    return QStringLiteral("You have been online for %1 seconds...").arg(seconds);
}

} // namespace cl
