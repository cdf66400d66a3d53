/*
 * Helpers that run the built program for real in tests: a program folder on disk, the environment
 * of a run, polling and line reading with deadlines, and the running status read back from the
 * settings registry. They also supply a child process that is killed if the test leaves it
 * running, and an Xvfb screen queried through xdotool. A test builds the folder, starts a
 * ChildProcess with programEnvironment, or with a VirtualScreen's environment layered on it, then
 * waits on output, status or windows. Each external tool is a QProcess with a bounded wait, and a
 * tool that does not start is recorded as a test failure.
 */
#include "ProgramRun.h"

#include "core/Registry.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <thread>

namespace cl::test {

void makeProgramFolder(const std::filesystem::path& home) {
    const auto sport = home / "Cardlinkers" / "Collections" / "Sport";
    std::filesystem::create_directories(sport);
    std::filesystem::create_directories(home / "Cardlinkers" / "Channels");
    // ASSERT_EQ in a void helper only returns from the helper, so a caller that must stop on a
    // failed save has to check for fatal failures itself.
    auto doc = CardlinkerDocument::fromGifData(makeGif(468, 60));
    doc->record.siteName = "Club";
    const FieldCipher cipher(testKeys().recordKey);
    ASSERT_EQ(SaveCardlinkerFile(*doc, {}, sport / "club.gif", {}, cipher), SaveStatus::Saved);
}

QProcessEnvironment programEnvironment(const QString& instance) {
    auto env = QProcessEnvironment::systemEnvironment();
    // Starting from the system environment keeps PATH and the like. The offscreen platform needs
    // no display, and a distinct instance name keeps runs apart as single instances.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("CARDLINKER_INSTANCE", instance);
    env.insert("CARDLINKER_KEYS", CARDLINKER_TEST_KEYS);
    return env;
}

QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // The condition is checked every 50 ms, and once more after the deadline so a late success
    // still counts; with 0 ms it is checked exactly once.
    while (clock.elapsed() < milliseconds) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

QByteArray readLineOf(QProcess& process, int milliseconds) {
    // Waits until a whole line is buffered; a timeout or the end of output stops the loop, and
    // readLine then returns any partial text, or empty.
    while (!process.canReadLine() && process.waitForReadyRead(milliseconds)) {
    }
    return process.readLine();
}

std::string runningStatus(const std::filesystem::path& settingsFolder) {
    // An absent value reads as an empty string.
    return Registry::inSettingsFolder(settingsFolder)
        .readString(kInstallerRegistryKey, kStatusValue)
        .value_or("");
}

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.start(program, arguments);
    // A start failure is only recorded; the object stays usable and running() is false.
    EXPECT_TRUE(process_.waitForStarted(30000)) << program.toStdString();
}

ChildProcess::~ChildProcess() {
    // Only a process the test left running is killed, and the wait makes sure it has ended before
    // the test moves on.
    if (!running()) return;
    process_.kill();
    process_.waitForFinished(10000);
}

void ChildProcess::signal(int number) {
    // Sends a POSIX signal such as SIGTERM straight to the process id, so tests reach the
    // program's own signal handling; does nothing once it has ended.
    if (running()) ::kill(static_cast<pid_t>(process_.processId()), number);
}

bool ChildProcess::waitForEnd(int milliseconds) {
    // True at once when the process already ended or never started.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(milliseconds);
}

VirtualScreen::VirtualScreen() {
    // Xvfb picks a free display itself and writes its number on the descriptor given. Without
    // -noreset it resets whenever its last client leaves, and a program started in that moment
    // cannot connect.
    server_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!server_.waitForStarted(10000)) {
        ADD_FAILURE() << "Xvfb does not start: install the xvfb package";
        return;
    }
    // The first output line is the display number, e.g. "99", which becomes ":99"; if none comes
    // within the default 30 s, display_ stays empty.
    const QByteArray number = readLineOf(server_).trimmed();
    if (number.isEmpty()) {
        ADD_FAILURE() << "Xvfb gave no display: " << server_.readAllStandardError().toStdString();
        return;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
}

VirtualScreen::~VirtualScreen() {
    if (server_.state() == QProcess::NotRunning) return;
    // Asked to end first, and killed only if it has not ended within 10 s.
    server_.terminate();
    if (!server_.waitForFinished(10000)) server_.kill();
}

QProcessEnvironment VirtualScreen::environment(QProcessEnvironment base) const {
    base.insert("DISPLAY", display_);
    // xcb is Qt's X11 platform; inserting it overrides the offscreen value that programEnvironment
    // set.
    base.insert("QT_QPA_PLATFORM", "xcb");
    return base;
}

QByteArray VirtualScreen::xdotool(const QStringList& arguments) const {
    QProcess tool;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", arguments);
    if (!tool.waitForStarted(10000)) {
        ADD_FAILURE() << "xdotool does not start: install the xdotool package";
        return {};
    }
    // A timeout or nonzero exit, as from a search that finds no window, gives empty output.
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0) return {};
    return tool.readAllStandardOutput();
}

bool VirtualScreen::showsWindow(const QString& title) const {
    // xdotool --name takes a regular expression, so the title is escaped and anchored; otherwise
    // '.' or '(' in it, or a longer title containing it, would also match.
    const QString exactly = "^" + QRegularExpression::escape(title) + "$";
    return !xdotool({"search", "--onlyvisible", "--name", exactly}).trimmed().isEmpty();
}

std::string VirtualScreen::titles() const {
    std::string all;
    // Window ids come one per line, and the class pattern matches anywhere in the class, so
    // "ardlinker" finds both "Cardlinker" and "cardlinker".
    for (const QByteArray& id : xdotool({"search", "--onlyvisible", "--class", "ardlinker"}).split('\n'))
        if (!id.isEmpty())
            all += "[" + xdotool({"getwindowname", QString::fromLatin1(id)}).trimmed().toStdString() + "] ";
    return all;
}

bool VirtualScreen::showsWindowOfSize(int width, int height) const {
    // getwindowgeometry --shell prints WIDTH and HEIGHT on consecutive lines, so 468 by 60 is
    // looked for as "WIDTH=468\nHEIGHT=60\n".
    const QByteArray size = QStringLiteral("WIDTH=%1\nHEIGHT=%2\n").arg(width).arg(height).toLatin1();
    for (const QByteArray& id : xdotool({"search", "--onlyvisible", "--class", "ardlinker"}).split('\n'))
        if (!id.isEmpty() &&
            xdotool({"getwindowgeometry", "--shell", QString::fromLatin1(id)}).contains(size))
            return true;
    return false;
}

} // namespace cl::test
