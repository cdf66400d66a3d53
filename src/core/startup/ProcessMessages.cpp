/*
 * Waits on a nested event loop, and finds top-level windows by class name.
 */
#include "ProcessMessages.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace cl {

void ProcessMessagesFor(int seconds, int milliseconds) {
    const int total = seconds * 1000 + milliseconds;
    // A zero or negative time only runs the pending events once.
    if (total <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(total, &loop, &QEventLoop::quit);
    loop.exec();
}

QWidget* FindOpenWindowOfClass(const char* className) {
    // inherits also matches subclasses, and hidden windows count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className)) return w;
    return nullptr;
}

} // namespace cl
