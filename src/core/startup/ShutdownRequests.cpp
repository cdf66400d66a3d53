#include "ShutdownRequests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace cl {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int signalPipe[2] = {-1, -1};
struct sigaction previousActions[std::size(kEndSignals)];

// Runs inside the signal handler: only async-signal-safe calls.
void onEndSignal(int number) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

ShutdownRequests::ShutdownRequests(QObject* parent) : QObject(parent) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &ShutdownRequests::readSignals);
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < std::size(kEndSignals); ++i)
            ::sigaction(kEndSignals[i], &action, &previousActions[i]);
    }
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    watchSessionManager();
}

ShutdownRequests::~ShutdownRequests() {
    if (!notifier_) return;
    for (size_t i = 0; i < std::size(kEndSignals); ++i)
        ::sigaction(kEndSignals[i], &previousActions[i], nullptr);
    notifier_.reset();
    for (int& end : signalPipe) {
        ::close(end);
        end = -1;
    }
}

void ShutdownRequests::readSignals() {
    char bytes[64];
    bool any = false;
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0)
        any = true;
    if (any) emit shutdownRequested();
}

void ShutdownRequests::watchSessionManager() {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui) return;
    // Called for a checkpoint as well as before the end of the session, so it only saves; the end
    // itself comes as a quit request.
    connect(
        gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { emit saveRequested(); },
        Qt::DirectConnection);
}

bool ShutdownRequests::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance()) return false;
    // Not now: the request may come from inside the session manager's callback.
    QMetaObject::invokeMethod(this, &ShutdownRequests::shutdownRequested, Qt::QueuedConnection);
    return true;
}

} // namespace cl
