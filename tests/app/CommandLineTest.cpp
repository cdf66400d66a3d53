/*
 * Checks CommandLine::parse through a local helper that prepends a program name, so each case
 * lists only the words a user would type after it. The tests cover when a leading "pause" sets the
 * pause option, which inputs end in help, version or refusal instead of a run, and how option
 * values and file names are stored. Relative files come back absolute against the current folder.
 * They also cover the words the usage text must and must not name, and the --launch flag.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace cl;
using Action = CommandLine::Action;

namespace {
// The parser takes the whole argument list, program name included, so the helper adds one.
CommandLine parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("cardlinker"));
    return CommandLine::parse(arguments);
}
} // namespace

TEST(CommandLine, OnlyTheExactFirstWordPauses) {
    struct Case {
        QStringList arguments;
        bool pause;
        QStringList files;
    };
    // Relative file names come back joined to the current folder with a slash, so the expected
    // files are built on this prefix; e.g. "pauses" becomes here + "pauses".
    const QString here = QDir::currentPath() + QLatin1Char('/');
    // Pause is matched in any case, but only as the whole first word: a second "pause", one after
    // "--home x", and "pauses" are all taken as files.
    const Case cases[] = {
        {{"pause"}, true, {}},
        {{"PAUSE"}, true, {}},
        {{"Pause", "--home", "x"}, true, {}},
        {{"pauses"}, false, {here + "pauses"}},
        {{"--home", "x", "pause"}, false, {here + "pause"}},
        {{"pause", "pause"}, true, {here + "pause"}},
        {{}, false, {}},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        // Every case here must still run; if one does not, the parser's error is printed.
        EXPECT_EQ(line.action, Action::Run) << line.error.toStdString();
        EXPECT_EQ(line.options.pause, c.pause) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.options.files, c.files) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, HelpVersionAndMistakesAreAnsweredWithoutRunning) {
    struct Case {
        QStringList arguments;
        Action action;
    };
    // Help wins even after pause. A window value ending in '=' is refused, while one naming a file
    // after '=' runs. Qt's own options such as -platform and -style=Fusion pass through, and a
    // word after -- is a file even when it looks like an option.
    const Case cases[] = {
        {{"--help"}, Action::ShowHelp},
        {{"-h"}, Action::ShowHelp},
        {{"pause", "--help"}, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion},
        {{"-v"}, Action::ShowVersion},
        {{"--bogus"}, Action::Refuse},
        {{"-x"}, Action::Refuse},
        {{"--home"}, Action::Refuse},       // the folder is missing
        {{"--screenshot"}, Action::Refuse}, // the file is missing
        {{"--screenshot", "a.png", "--window", "editor"}, Action::Refuse},
        {{"--window", "preview="}, Action::Refuse},
        {{"--window", "editor="}, Action::Refuse},
        {{"--window", "editor=/c/one.gif"}, Action::Run},
        {{"-platform", "offscreen", "-style=Fusion", "-reverse", "-session", "1_2"},
         Action::Run},                    // the toolkit's own
        {{"--", "--bogus"}, Action::Run}, // a file of that name
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.arguments).action, c.action) << c.arguments.join(' ').toStdString();
    // The refusal message names the option without its dashes.
    EXPECT_EQ(parse({"--bogus"}).error, "Unknown option 'bogus'.");
}

TEST(CommandLine, OptionsAndFiles) {
    // Each value is the next word; the window value is kept whole, '=' included, and the absolute
    // file stays as given while two.gif gains the current folder.
    const CommandLine line = parse({"--home", "/x", "--screenshot", "a.png", "--window",
                                    "preview=Travel/Europe", "/c/one.gif", "two.gif"});
    ASSERT_EQ(line.action, Action::Run) << line.error.toStdString();
    EXPECT_EQ(line.options.home, "/x");
    EXPECT_EQ(line.options.screenshotFile, "a.png");
    EXPECT_EQ(line.options.screenshotWindow, "preview=Travel/Europe");
    EXPECT_EQ(line.options.files, (QStringList{"/c/one.gif", QDir::currentPath() + "/two.gif"}));
    // --home also takes its value after '=' in the same word, and it is unset rather than empty
    // when absent.
    EXPECT_EQ(parse({"--home=/y"}).options.home, "/y");
    EXPECT_FALSE(parse({}).options.home.has_value());
}

TEST(CommandLine, TheUsageNamesEveryOptionButNotTheToolkits) {
    const QString usage = CommandLine::usage();
    // The static usage text must list every option of this program and the pause and file words,
    // but not Qt's -platform.
    for (const char* word : {"--home", "--screenshot", "--window", "--launch", "--help", "--version", "pause", "file"})
        EXPECT_TRUE(usage.contains(QLatin1String(word))) << word;
    EXPECT_FALSE(usage.contains(QLatin1String("platform")));
}

TEST(CommandLine, LaunchNamesTheOneCardlinkerToLaunch) {
    const QString here = QDir::currentPath() + QLatin1Char('/');
    // --launch takes the next word as the one file, kept with its space and made absolute; --home
    // x after it still parses, and --launch with nothing after it is refused.
    const CommandLine line = parse({"--launch", "Sites/a b.gif", "--home", "x"});
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_TRUE(line.options.launch);
    EXPECT_EQ(line.options.files, QStringList{here + "Sites/a b.gif"});
    EXPECT_FALSE(parse({"Sites/a.gif"}).options.launch);
    EXPECT_EQ(parse({"--launch"}).action, Action::Refuse);
}
