/*
 * Waits that keep the Qt event loop running: PumpedWait runs a nested loop until finish or a time
 * limit, AnswerCount finishes one shared wait when every expected answer has come, and WaitUntil
 * polls a condition between short pumped pauses.
 */
#include "PumpedWait.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace cl {

void PumpedWait::finish() {
    finished_ = true;
    loop_.quit();
}

bool PumpedWait::wait(int limitMs) {
    // A finish before the wait would be lost in the loop, so it is checked first.
    if (finished_) return true;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop_, &QEventLoop::quit);
    limit.start(limitMs);
    loop_.exec();
    return finished_;
}

std::function<void()> AnswerCount::expectOne() {
    ++*open_;
    return [done = done_, open = open_] {
        if (--*open == 0) done->finish();
    };
}

bool AnswerCount::wait(int limitMs) {
    return *open_ == 0 || done_->wait(limitMs);
}

bool WaitUntil(const std::function<bool()>& condition, int limitMs, int intervalMs) {
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        PumpedWait pause;
        // The pause is at least 1 ms and never passes the deadline: with a 100 ms interval and 30
        // ms left it lasts 30 ms.
        pause.wait(std::min<int>(intervalMs, std::max<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

} // namespace cl
