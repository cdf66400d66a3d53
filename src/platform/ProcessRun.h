#pragma once
// Runs a program with an argument list, never through a shell, and waits for its end while the event
// loop goes on, so that the windows stay usable. A time limit ends a program that hangs; stop() ends
// it at once from any handler that runs meanwhile.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

class QEventLoop;

namespace cl {

struct ProcessOutcome {
    enum class End { Finished, FailedToStart, Crashed, TimedOut, Stopped };
    End end = End::FailedToStart;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;

    bool succeeded() const { return end == End::Finished && exitCode == 0; }
};

class ProcessRun {
public:
    ProcessRun() = default;
    ProcessRun(const ProcessRun&) = delete;
    ProcessRun& operator=(const ProcessRun&) = delete;

    // One run at a time per object; a second call while one runs fails to start.
    ProcessOutcome run(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Ends the program of the run in progress, which then reports Stopped; nothing when none runs.
    void stop();
    bool running() const { return loop_ != nullptr; }

private:
    QEventLoop* loop_ = nullptr;
    bool stopRequested_ = false;
};

} // namespace cl
