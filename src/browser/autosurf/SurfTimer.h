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

inline SurfTimerFactory QtSurfTimers() {
    return [](const char*, Repeat repeat) { return std::make_unique<QtSurfTimer>(repeat); };
}

} // namespace cl
