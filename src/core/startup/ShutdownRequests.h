#pragma once
// The ways the system asks the program to end, turned into requests for the orderly shutdown:
// SIGTERM, SIGHUP and SIGINT (a signal handler only writes to a pipe that the event loop watches),
// and the session manager, which first asks the program to save its state (commit) and then to end
// (a quit request to the application). Left to the toolkit, a quit request would close the windows in
// any order and end the event loop before settings, previews and working folders are dealt with.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace cl {

class ShutdownRequests : public QObject {
    Q_OBJECT
public:
    // Only one may exist at a time: it owns the process's handlers of those signals.
    explicit ShutdownRequests(QObject* parent = nullptr);
    ~ShutdownRequests() override;

signals:
    // End the program through the whole shutdown. Emitted from the event loop, never from inside a
    // signal handler or the session manager's callback.
    void shutdownRequested();
    // The session manager wants the state saved now; the program may go on running.
    void saveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSignals();
    void watchSessionManager();

    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace cl
