#pragma once
// The program's command line. It is read before the application object exists, so that --help,
// --version and mistakes are answered on a terminal without a display and without touching any folder.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace cl {

// Heads the files a later copy hands to the running one when they are to be launched.
inline constexpr char kLaunchMarker[] = "--launch";

// What a run of the program is asked to do.
struct LaunchOptions {
    bool pause = false;              // the first argument is "pause" (any case): wait 5 s before showing
    std::optional<std::string> home; // --home DIR: the program folder
    QString screenshotFile;          // --screenshot FILE: write a PNG of a window and quit
    QString screenshotWindow;        // --window NAME: "browser" (default), "splash" or "preview=COLLECTION"
    QStringList files;               // cardlinkers named on the command line, as absolute paths
    bool launch = false;             // --launch FILE: launch that cardlinker by its kind
};

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Run;
    LaunchOptions options;
    QString error; // why the command line is refused

    // `arguments` as the process got them, the program's own name first.
    static CommandLine parse(const QStringList& arguments);

    // The usage text: the options and what they do.
    static QString usage();
    static QString versionLine();

    // Prints the help, the version or the refusal; gives the process's exit code.
    int answerWithoutStarting() const;
};

// The process's arguments decoded as the application object would decode them.
QStringList argumentsOf(int argc, char** argv);

} // namespace cl
