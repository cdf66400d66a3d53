/*
 * Turns the process's arguments into a CommandLine: help, version, a refusal with its error text,
 * or a run with LaunchOptions filled in. A single describe() sets up the parser for both parse()
 * and usage(), so the help text always matches what parsing accepts. The toolkit's own options are
 * registered but hidden, so they parse without error yet never show in the help.
 * answerWithoutStarting() prints the answer for the non-run actions and gives exit code 0, or 2
 * for a refusal.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace cl {

namespace {

const QString kHome = QStringLiteral("home");
const QString kScreenshot = QStringLiteral("screenshot");
const QString kLaunch = QStringLiteral("launch");
const QString kWindow = QStringLiteral("window");

// Options that the application object takes for itself (platform, display, style, session restore);
// they must not count as mistakes here.
const char* const kToolkitOptionsWithValue[] = {"platform",      "platformpluginpath",
                                                "platformtheme", "plugin",
                                                "qmljsdebugger", "qwindowgeometry",
                                                "qwindowicon",   "qwindowtitle",
                                                "session",       "display",
                                                "geometry",      "style",
                                                "stylesheet",    "name"};
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Hidden options are still consumed by the parser; with takesValue the next argument is read as
// the value, so "-platform offscreen" never leaves "offscreen" behind as a file.
void addHidden(QCommandLineParser& parser, const QString& name, bool takesValue) {
    QCommandLineOption option(name);
    if (takesValue) option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Cardlinker keeps web sites as banner pictures, in collections."));
    // Toolkit options come with one dash ("-platform offscreen"); read them as whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
    parser.addVersionOption();
    parser.addOption({kHome, QStringLiteral("Use DIR as the program folder."), QStringLiteral("DIR")});
    parser.addOption({kScreenshot, QStringLiteral("Write a PNG picture of a window to FILE and quit."),
                      QStringLiteral("FILE")});
    parser.addOption({kLaunch, QStringLiteral("Launch the cardlinker FILE (in the running copy when there is one)."),
                      QStringLiteral("FILE")});
    parser.addOption({kWindow,
                      QStringLiteral("The window for --screenshot: browser (the default), splash, "
                                     "preview=COLLECTION or editor=FILE."),
                      QStringLiteral("NAME")});
    parser.addPositionalArgument(QStringLiteral("pause"),
                                 QStringLiteral("As the first argument: wait 5 seconds before starting."),
                                 QStringLiteral("[pause]"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A cardlinker to show."),
                                 QStringLiteral("[file...]"));
    for (const char* name : kToolkitOptionsWithValue)
        addHidden(parser, QString::fromLatin1(name), true);
    for (const char* name : kToolkitFlags)
        addHidden(parser, QString::fromLatin1(name), false);
}

// Empty means --window was not given. The prefixed forms need a name after '=': "preview=" alone
// is 8 characters and is refused, while "preview=A" is 9 and passes; "editor=" works the same way
// at 7.
bool isKnownWindow(const QString& name) {
    return name.isEmpty() || name == QLatin1String("browser") || name == QLatin1String("splash") ||
           (name.startsWith(QLatin1String("preview=")) && name.size() > 8) ||
           (name.startsWith(QLatin1String("editor=")) && name.size() > 7);
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    QCommandLineParser parser;
    describe(parser);
    // An unknown option or a missing value ends here, with only the action and the parser's error
    // text set.
    if (!parser.parse(arguments)) {
        result.action = Action::Refuse;
        result.error = parser.errorText();
        return result;
    }
    // Help is checked before version, so asking for both shows only the help.
    if (parser.isSet(QStringLiteral("help"))) {
        result.action = Action::ShowHelp;
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.action = Action::ShowVersion;
        return result;
    }

    LaunchOptions& options = result.options;
    QStringList positional = parser.positionalArguments();
    // Only the very first argument can be "pause"; anywhere else the word names a file.
    options.pause = arguments.size() > 1 && arguments[1].toLower() == QLatin1String("pause") &&
                    !positional.isEmpty() && positional.first() == arguments[1];
    // The positional check makes sure "pause" was read as an argument, not as some option's value.
    // "cardlinker pause a.cl" waits and shows a.cl; "cardlinker a.cl pause" treats "pause" as a
    // file.
    if (options.pause) positional.removeFirst();
    // Relative names are resolved against the current working directory.
    for (const QString& file : positional)
        options.files << QFileInfo(file).absoluteFilePath();
    // --launch replaces every positional file with its own single file.
    if (parser.isSet(kLaunch)) {
        options.files = QStringList{QFileInfo(parser.value(kLaunch)).absoluteFilePath()};
        options.launch = true;
    }
    // Without --home the optional stays empty.
    if (parser.isSet(kHome)) options.home = parser.value(kHome).toStdString();
    // value() gives an empty string when the option is absent, and isKnownWindow() accepts that.
    options.screenshotFile = parser.value(kScreenshot);
    options.screenshotWindow = parser.value(kWindow);
    // The options parsed so far stay filled in, but the action becomes Refuse.
    if (!isKnownWindow(options.screenshotWindow)) {
        result.action = Action::Refuse;
        result.error = QStringLiteral("Unknown window '%1' for --window.").arg(options.screenshotWindow);
    }
    return result;
}

QString CommandLine::usage() {
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

QString CommandLine::versionLine() {
    // CARDLINKER_VERSION must be a string literal for QStringLiteral to take it.
    return QStringLiteral("Cardlinker %1 for Linux").arg(QStringLiteral(CARDLINKER_VERSION));
}

int CommandLine::answerWithoutStarting() const {
    switch (action) {
    case Action::ShowHelp:
        std::fputs(qPrintable(usage()), stdout);
        return 0;
    case Action::ShowVersion:
        std::fprintf(stdout, "%s\n", qPrintable(versionLine()));
        return 0;
    case Action::Refuse:
        // The error comes first, then a blank line, then the full usage, all on stderr.
        std::fprintf(stderr, "%s\n\n%s", qPrintable(error), qPrintable(usage()));
        return 2;
    // A normal run prints nothing and gives 0.
    case Action::Run:
        break;
    }
    return 0;
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace cl
