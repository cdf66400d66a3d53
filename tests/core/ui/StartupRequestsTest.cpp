#include "core/startup/ProcessMessages.h"
#include "core/startup/ShutdownRequests.h"
#include "core/startup/SingleInstance.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <future>

using namespace cl;

namespace {
bool runUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        ProcessMessagesFor(0, 20);
    return condition();
}
} // namespace

TEST(SingleInstance, ALaterCopyIsRefusedAndItsFilesReachTheRunningCopy) {
    const QString name = QStringLiteral("cardlinker-test-guard-%1").arg(QCoreApplication::applicationPid());
    SingleInstanceGuard running(name);
    ASSERT_TRUE(running.claim());
    std::vector<QStringList> requests;
    QObject::connect(&running, &SingleInstanceGuard::comeForwardRequested,
                     [&](const QStringList& files) { requests.push_back(files); });

    const QStringList files = {"/a/plain.gif", "/b/with space/and\nline break.gif", "/c/Äpfel|x|x|.gif"};
    for (const QStringList& asked : {QStringList{}, files}) {
        SingleInstanceGuard later(name);
        EXPECT_FALSE(later.claim());
        // The later copy waits for the answer, which the running copy gives from its event loop.
        auto answered =
            std::async(std::launch::async, [&] { return later.askRunningCopyToComeForward(asked); });
        ASSERT_TRUE(runUntil(
            [&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        EXPECT_TRUE(answered.get());
    }
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].isEmpty());
    EXPECT_EQ(requests[1], files);
}

TEST(ShutdownRequests, EndSignalsAndQuitRequestsBecomeOneRequestFromTheEventLoop) {
    struct sigaction original {};
    ::sigaction(SIGTERM, nullptr, &original);
    {
        ShutdownRequests requests;
        int asked = 0;
        QObject::connect(&requests, &ShutdownRequests::shutdownRequested, [&] { ++asked; });
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
            const int earlier = asked;
            ::raise(number); // the process goes on: the handler only notes it
            EXPECT_EQ(asked, earlier);
            EXPECT_TRUE(runUntil([&] { return asked == earlier + 1; })) << number;
        }

        // A quit request (the session manager's end, QCoreApplication::quit) does not end the event
        // loop behind the program's back: it is answered later, from the loop.
        QEvent quit(QEvent::Quit);
        EXPECT_TRUE(QCoreApplication::sendEvent(QCoreApplication::instance(), &quit));
        EXPECT_EQ(asked, 3);
        EXPECT_TRUE(runUntil([&] { return asked == 4; }));
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, original.sa_handler); // the handlers are given back
}
