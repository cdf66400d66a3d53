#pragma once
// The online seconds of the program's own connection: back to 0 when the program dials, counted
// while that connection is up, and reported when the program hangs up.

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace cl {

class OnlineTime {
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    // The clock is steady time; tests give their own.
    explicit OnlineTime(Clock clock = {});

    void start();
    // Keeps the seconds counted so far.
    void stop();
    bool counting() const { return startedAt_.has_value(); }
    int seconds() const;

private:
    Clock clock_;
    std::optional<std::chrono::milliseconds> startedAt_;
    int stoppedAt_ = 0;
};

// "You have been online for N minutes..." from 60 seconds on, "... N seconds..." below.
QString OnlineTimeReport(int seconds);

} // namespace cl
