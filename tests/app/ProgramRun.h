#pragma once
// Real runs of the built program: a program folder to run on, the program as a child process that is
// always ended with the test, and a virtual X screen whose windows xdotool looks at.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>

namespace cl::test {

// A program folder with one collection, "Sport", holding one cardlinker.
void makeProgramFolder(const std::filesystem::path& home);

// The environment of a run: the test keys, its own single-instance name, Qt's offscreen platform.
QProcessEnvironment programEnvironment(const QString& instance);

QString qpath(const std::filesystem::path& path);

// Polls until the condition holds; false when it still does not after the deadline.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 30000);

// The next line the process writes on its standard output; empty when none comes in time.
QByteArray readLineOf(QProcess& process, int milliseconds = 30000);

// The running-status value that the program keeps in the settings folder ("On" while it runs).
std::string runningStatus(const std::filesystem::path& settingsFolder);

// The program (or another command) as a child process; killed with the object if still running.
class ChildProcess {
public:
    ChildProcess(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void signal(int number);
    // Waits for the end; false when it did not end in time.
    bool waitForEnd(int milliseconds = 60000);
    int exitCode() const { return process_.exitCode(); }
    bool crashed() const { return process_.exitStatus() == QProcess::CrashExit; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    std::string errorOutput() { return process_.readAllStandardError().toStdString(); }
    std::string output() { return process_.readAllStandardOutput().toStdString(); }

private:
    QProcess process_;
};

// An Xvfb server on a free display number.
class VirtualScreen {
public:
    VirtualScreen();
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // Empty when Xvfb could not start.
    const QString& display() const { return display_; }
    // The environment with this screen as the display and Qt's X11 platform.
    QProcessEnvironment environment(QProcessEnvironment base) const;
    // Whether a window with exactly this title is mapped on the screen.
    bool showsWindow(const QString& title) const;
    // Whether a window of exactly this size is mapped on the screen.
    bool showsWindowOfSize(int width, int height) const;
    // The titles of the mapped windows, for the message of a failed test.
    std::string titles() const;
    // A key typed on the screen, as by the user ("Return").
    void pressKey(const QString& key) const { xdotool({"key", key}); }

private:
    // Runs xdotool on this screen; its standard output, or nothing when it failed.
    QByteArray xdotool(const QStringList& arguments) const;

    QProcess server_;
    QString display_;
};

} // namespace cl::test
