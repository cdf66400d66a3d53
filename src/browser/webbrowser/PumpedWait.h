#pragma once
// Waiting for something the event loop will bring (a reply, a file, a closed connection) while
// events keep being processed, as ProcessMessagesFor does, but ending as soon as it has come.

#include <QEventLoop>

#include <functional>
#include <memory>

namespace cl {

class PumpedWait {
public:
    // Shared, so that a reply arriving after the wait gave up still finds the object alive.
    static std::shared_ptr<PumpedWait> create() { return std::make_shared<PumpedWait>(); }

    void finish();
    bool finished() const { return finished_; }
    // True when finish() came before the limit. Returns at once when it came already.
    bool wait(int limitMs);

private:
    QEventLoop loop_;
    bool finished_ = false;
};

// Waits for several answers that come one by one, in any order.
class AnswerCount {
public:
    // One more answer to wait for; its handler calls the function given back, once.
    std::function<void()> expectOne();
    // True when every expected answer came within the limit.
    bool wait(int limitMs);

private:
    std::shared_ptr<PumpedWait> done_ = PumpedWait::create();
    std::shared_ptr<int> open_ = std::make_shared<int>(0);
};

// Checks `condition` every `intervalMs` while events are processed; true as soon as it holds,
// false when `limitMs` passed first.
bool WaitUntil(const std::function<bool()>& condition, int limitMs, int intervalMs = 50);

} // namespace cl
