/*
 * Checks that an ActivityStamp changes its value only when the idle time from a monitor drops in a
 * way that shows input, and that an X11 monitor is made only for an X server that can be opened
 * and never under Wayland. The first test scripts both the idle times and the clock through
 * ScriptedMonitor and an injected clock. The last one opens a virtual X screen and sends real
 * pointer and key input with xdotool.
 */
#include "platform/ActivityMonitor.h"
#include "app/ProgramRun.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTest>

using namespace cl;
using namespace std::chrono_literals;

namespace {

// Idle times and clock readings as a test scripts them.
class ScriptedMonitor final : public ActivityMonitor {
public:
    // The idle time that the next idleTime call returns; nullopt stands for a reading that failed.
    std::optional<std::chrono::milliseconds> next;
    std::optional<std::chrono::milliseconds> idleTime() override { return next; }
};

} // namespace

// Between the two readings the clock moves on by elapsed, so without input the idle time grows by
// about as much: 10000 ms is expected to become 10500 ms. A reading 20 ms short (10480) still
// counts as no input, while a fall to 100 ms, or from 100 ms to 20 ms, counts as input.
TEST(ActivityStampTest, ChangesOnlyWhenTheIdleTimeShowsInput) {
    const struct {
        std::optional<std::chrono::milliseconds> before;
        std::chrono::milliseconds elapsed;
        std::optional<std::chrono::milliseconds> after;
        bool input;
    } cases[] = {
        {10000ms, 500ms, 10500ms, false}, // nobody touched anything
        {10000ms, 500ms, 10480ms, false}, // a slow answer of the server
        {10000ms, 500ms, 100ms, true},    // input 100 ms ago
        {100ms, 500ms, 600ms, false},          {100ms, 500ms, 20ms, true},
        {10000ms, 500ms, std::nullopt, false}, // unreadable now
        {std::nullopt, 500ms, 20ms, false},    // nothing to compare with
    };
    for (const auto& c : cases) {
        ScriptedMonitor monitor;
        std::chrono::milliseconds now{5000};
        // The clock lambda captures now by reference, so advancing now between the two current()
        // calls is the elapsed time the stamp sees.
        ActivityStamp stamp(monitor, [&] { return now; });
        monitor.next = c.before;
        const long long first = stamp.current();
        now += c.elapsed;
        monitor.next = c.after;
        // Only whether the stamp changed is checked, not by how much; the message prints -1 for a
        // missing reading.
        EXPECT_EQ(stamp.current() != first, c.input)
            << (c.before ? c.before->count() : -1) << " -> " << (c.after ? c.after->count() : -1);
    }
}

// DISPLAY and WAYLAND_DISPLAY are set for CreateActivityMonitor to read, and DISPLAY is put back
// at the end so that later tests see the old value.
TEST(ActivityMonitorTest, NoMonitorWithoutAnXServerOrOnWayland) {
    EXPECT_EQ(OpenX11ActivityMonitor(":4711"), nullptr);
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4711");
    EXPECT_EQ(CreateActivityMonitor(), nullptr);
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_EQ(CreateActivityMonitor(), nullptr);
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", display);
}

TEST(ActivityMonitorTest, PointerAndKeysOnARealXServerShowAsActivity) {
    test::VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    const auto monitor = OpenX11ActivityMonitor(screen.display().toStdString());
    ASSERT_NE(monitor, nullptr);
    ActivityStamp stamp(*monitor);

    // xdotool runs with the virtual screen's environment so that its input goes to that display; a
    // tool that is missing or exits nonzero fails the test.
    const auto xdotool = [&](const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(screen.environment(QProcessEnvironment::systemEnvironment()));
        tool.start("xdotool", arguments);
        ASSERT_TRUE(tool.waitForFinished(30000)) << "xdotool does not run: install the xdotool package";
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    };
    const QList<QStringList> inputs = {{"mousemove", "200", "150"}, {"key", "a"}, {"click", "1"}};
    for (const QStringList& input : inputs) {
        // Untouched, the idle time grows ...
        std::chrono::milliseconds before{0};
        // Waits until the idle time reaches 300 ms so that the drop after the input stands out;
        // before keeps the last reading.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                before = monitor->idleTime().value_or(0ms);
                return before >= 300ms;
            },
            30000));
        // Two readings with no input between them give the same stamp.
        const long long quiet = stamp.current();
        EXPECT_EQ(stamp.current(), quiet);
        // ... and input makes it drop.
        xdotool(input);
        // value_or(before) makes a failed reading fail the check instead of passing it.
        EXPECT_LT(monitor->idleTime().value_or(before), before) << input.join(' ').toStdString();
        EXPECT_NE(stamp.current(), quiet) << input.join(' ').toStdString();
    }
}
