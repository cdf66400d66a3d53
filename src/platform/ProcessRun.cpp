/*
 * Runs one program per call inside a nested event loop that ends on the program's finish, on the
 * time limit or on stop(). A program still running after that is killed, and the way the run ended
 * is then classified.
 */
#include "platform/ProcessRun.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace cl {

namespace {

// Starting is a fork and an exec; ending a killed program takes a moment. Neither may hang the caller.
constexpr int kStartLimitMs = 10000;
constexpr int kEndLimitMs = 5000;

} // namespace

ProcessOutcome ProcessRun::run(const QString& program, const QStringList& arguments,
                               std::chrono::milliseconds limit, const QProcessEnvironment& environment) {
    ProcessOutcome outcome;
    // A second run while one is in progress returns FailedToStart with no error text.
    if (running()) return outcome;

    QProcess process;
    process.setProcessEnvironment(environment);
    // Nothing may wait for an answer typed on a terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(kStartLimitMs)) {
        outcome.errors = process.errorString().toUtf8();
        return outcome;
    }

    QEventLoop loop;
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limitTimer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    stopRequested_ = false;
    loop_ = &loop;
    limitTimer.start(limit);
    // A program that has already ended is not waited for.
    if (process.state() != QProcess::NotRunning) loop.exec();
    loop_ = nullptr;

    // A program still running after the time limit or stop() is killed and waited for up to 5 s.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kEndLimitMs);
    }
    outcome.output = process.readAllStandardOutput();
    outcome.errors = process.readAllStandardError();
    // stop() takes precedence over the time limit, which takes precedence over a crash; exitCode
    // stays -1 unless the end is Finished.
    if (stopRequested_)
        outcome.end = ProcessOutcome::End::Stopped;
    else if (timedOut)
        outcome.end = ProcessOutcome::End::TimedOut;
    else if (process.exitStatus() == QProcess::CrashExit)
        outcome.end = ProcessOutcome::End::Crashed;
    else {
        outcome.end = ProcessOutcome::End::Finished;
        outcome.exitCode = process.exitCode();
    }
    return outcome;
}

void ProcessRun::stop() {
    // Only quits the loop; the kill happens in run once the loop returns.
    if (!loop_) return;
    stopRequested_ = true;
    loop_->quit();
}

} // namespace cl
