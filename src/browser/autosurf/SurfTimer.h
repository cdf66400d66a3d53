#pragma once
// The timers of Auto Surf behind a small interface, so that tests decide when time has passed.

#include <QTimer>

#include <functional>
#include <memory>

namespace cl {

class SurfTimer {
public:
    virtual ~SurfTimer() = default;
    // (Re)starts the timer; it calls `fired` after the interval, once or every interval.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> fired;
};

enum class Repeat { Once, Always };

using SurfTimerFactory = std::function<std::unique_ptr<SurfTimer>(const char* name, Repeat repeat)>;

// Timers of the event loop.
class QtSurfTimer final : public SurfTimer {
public:
    explicit QtSurfTimer(Repeat repeat) {
        timer_.setSingleShot(repeat == Repeat::Once);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (fired) fired();
        });
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

// A timer that fires only when its owner says so; tests and measurements decide when time passes.
class HandFiredTimer final : public SurfTimer {
public:
    explicit HandFiredTimer(Repeat repeat) : repeat_(repeat) {}
    void start(int intervalMs) override {
        active_ = true;
        interval = intervalMs;
        ++starts;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    // Fires when running, as the event loop would.
    void fire() {
        if (!active_) return;
        if (repeat_ == Repeat::Once) active_ = false;
        if (fired) fired();
    }
    int interval = 0;
    int starts = 0;

private:
    Repeat repeat_;
    bool active_ = false;
};

inline SurfTimerFactory QtSurfTimers() {
    return [](const char*, Repeat repeat) { return std::make_unique<QtSurfTimer>(repeat); };
}

} // namespace cl
