#pragma once
// Acts on a window of the program as it appears: each action is queued when the window shows, so
// it runs inside the window's own modal loop (or the next pumping of events), never by a timer.

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace cl::test {

class WindowDriver : public QObject {
public:
    WindowDriver() { qApp->installEventFilter(this); }
    ~WindowDriver() override { qApp->removeEventFilter(this); }

    // Every time a window of type T shows, the next planned action for T runs on it.
    template <typename T>
    void onShow(std::function<void(T&)> action) {
        plans_.push_back({[](QObject* o) { return qobject_cast<T*>(o) != nullptr; },
                          [action](QObject* o) { action(*qobject_cast<T*>(o)); }});
    }
    int pending() const { return static_cast<int>(plans_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        for (auto it = plans_.begin(); it != plans_.end(); ++it) {
            if (!it->matches(watched)) continue;
            auto run = it->run;
            plans_.erase(it);
            QPointer<QObject> target(watched);
            QMetaObject::invokeMethod(
                this, [run, target] {
                    if (target) run(target);
                },
                Qt::QueuedConnection);
            break;
        }
        return false;
    }

private:
    struct Plan {
        std::function<bool(QObject*)> matches;
        std::function<void(QObject*)> run;
    };
    std::vector<Plan> plans_;
};

} // namespace cl::test
