/*
 * Tests ProcessRun: arguments reach the program with no shell interpretation, waiting keeps the Qt
 * event loop serving timers, a time limit ends a long program, stop() called from a handler ends
 * the run, and the exit code and standard error come back.
 */
#include "platform/ProcessRun.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTimer>

using namespace cl;
using namespace std::chrono_literals;

TEST(ProcessRunTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    const QStringList words = {"two words", "$(touch /tmp/x)", "; echo no", "'\"", "|x|x|", "-n", "名前"};
    ProcessRun run;
    // The format "%s\n" prints each argument on its own line, so the output is the words joined by
    // newlines with one more at the end.
    const ProcessOutcome outcome = run.run("printf", QStringList{"%s\\n"} + words, 10s);
    ASSERT_TRUE(outcome.succeeded()) << outcome.errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(outcome.output), words.join('\n') + '\n');
}

TEST(ProcessRunTest, WaitingKeepsTheEventLoopRunning) {
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    ProcessRun run;
    const ProcessOutcome outcome = run.run("sleep", {"0.5"}, 10s);
    EXPECT_TRUE(outcome.succeeded());
    // At least one tick of the 10 ms timer during the half-second sleep shows that events were
    // handled while run() waited.
    EXPECT_GT(ticks, 0);
}

TEST(ProcessRunTest, AProgramThatOutlivesItsLimitIsEnded) {
    ProcessRun run;
    QElapsedTimer clock;
    clock.start();
    // The run must end long before the 60 seconds that sleep asks for.
    const ProcessOutcome outcome = run.run("sleep", {"60"}, 300ms);
    EXPECT_EQ(outcome.end, ProcessOutcome::End::TimedOut);
    EXPECT_LT(clock.elapsed(), 60000);
}

TEST(ProcessRunTest, StopEndsTheRunFromAHandlerThatRunsMeanwhile) {
    ProcessRun run;
    // This handler runs while run() is still waiting, which is the only way stop() can reach a
    // running program here.
    QTimer::singleShot(100, [&] {
        EXPECT_TRUE(run.running());
        run.stop();
    });
    const ProcessOutcome outcome = run.run("sleep", {"60"}, 60s);
    EXPECT_EQ(outcome.end, ProcessOutcome::End::Stopped);
    EXPECT_FALSE(run.running());
}

TEST(ProcessRunTest, ExitStatusAndErrorsComeBack) {
    ProcessRun run;
    const ProcessOutcome failed = run.run("sh", {"-c", "echo oops >&2; exit 4"}, 10s);
    EXPECT_EQ(failed.end, ProcessOutcome::End::Finished);
    EXPECT_EQ(failed.exitCode, 4);
    EXPECT_EQ(failed.errors, "oops\n");
    // A program that cannot be started is reported as FailedToStart, not as Finished.
    EXPECT_EQ(run.run("/nonexistent/program", {}, 10s).end, ProcessOutcome::End::FailedToStart);
}
