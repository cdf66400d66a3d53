#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace cl::test {

// Runs `act` on the next modal window of type T once it shows (polled from the event loop, so that
// it runs inside the modal window's own loop).
template <typename T> void whenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

} // namespace cl::test
