/*
 * Starts the built program as a separate process and checks what it leaves behind. This covers
 * exit codes and output for command-line answers, and the running status, saved settings, list of
 * open previews and cleaned work folders after signals, a session manager or a screenshot run.
 * Tests that need windows run against a VirtualScreen and poll its window titles or sizes with
 * waitFor; the others run without any display. LastSession builds the folder and settings a run
 * starts from, and the helpers read back what the run saved.
 */
#include "ProgramRun.h"

#include "core/dialogs/InfoDialog.h"
#include "core/SettingsStore.h"
#include "core/WindowsIni.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <QImage>

#include <csignal>
#include <set>
#include <unistd.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

const QString kBrowserTitle = QStringLiteral("Cardlinker Browser");
const QString kSportTitle = QStringLiteral("Sport");

// Every path below `folder`, for telling whether a run left a folder as it found it.
std::set<fs::path> treeOf(const fs::path& folder) {
    std::set<fs::path> entries;
    // The paths are stored relative to `folder`, so sets taken before and after a run compare
    // entry by entry.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.insert(fs::relative(entry.path(), folder));
    return entries;
}

// The settings a run starts from, written before it.
void writePreferences(const fs::path& settings, const std::string& startHidden) {
    fs::create_directories(settings);
    // The file is written whole, so only StartBrowserHidden is set and nothing from an earlier run
    // remains.
    writeFile(settings / kPreferencesFileName, "[Settings]\nStartBrowserHidden=" + startHidden + "\n");
}

void listOpenPreviews(const fs::path& home, const std::vector<fs::path>& folders) {
    std::vector<OpenPreview> previews;
    for (const auto& folder : folders)
        previews.push_back({folder, std::nullopt});
    // Written through the program's own WindowsIni, so the list is in the form the program
    // restores at start.
    ASSERT_TRUE(WindowsIni(home / "Settings", home / "Cardlinkers").SavePreviewList(previews));
}

std::vector<fs::path> openPreviews(const fs::path& home) {
    return WindowsIni(home / "Settings", home / "Cardlinkers").RestorePreviewList();
}

std::string savedSetting(const fs::path& settings, const std::string& key) {
    const std::string text = readFile(settings / kPreferencesFileName);
    // The leading newline keeps a key from matching the tail of a longer key.
    const std::string line = "\n" + key + "=";
    const auto at = text.find(line);
    // An absent key reads as an empty string.
    if (at == std::string::npos) return "";
    const auto start = at + line.size();
    // A value ends at \r or \n, so Windows line endings are cut off. On a last line without a
    // break, find_first_of gives npos and substr takes the rest of the text.
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

std::string savedStartHidden(const fs::path& settings) {
    return savedSetting(settings, "StartBrowserHidden");
}

QStringList homeArguments(const fs::path& home) {
    return {"--home", qpath(home)};
}

// A program folder with the "Sport" collection and the traces of a last session: whether it ended
// with the browser window hidden, and whether the Sport preview was open.
struct LastSession {
    TempDir home;
    // Declared after `home`, so both paths are built from its path.
    const fs::path settings = home / "Settings";
    const fs::path sport = home / "Cardlinkers" / "Collections" / "Sport";

    LastSession(const std::string& startHidden, bool sportWasOpen) {
        makeProgramFolder(home.path());
        writePreferences(settings, startHidden);
        if (sportWasOpen) listOpenPreviews(home.path(), {sport});
    }
};

} // namespace

TEST(AppProcess, HelpVersionAndMistakesAnswerWithoutDisplayOrFolders) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* inOutput;      // expected on standard output
        const char* inErrorOutput; // expected on standard error
    };
    // An empty expected text always matches, since find("") gives 0; each case therefore checks
    // only the stream it names.
    const Case cases[] = {
        {{"--help"}, 0, "--screenshot", ""},   {{"-h"}, 0, "Usage:", ""},
        {{"--version"}, 0, "Cardlinker ", ""}, {{"--bogus"}, 2, "", "Unknown option 'bogus'."},
        {{"--home"}, 2, "", "Usage:"},
    };
    for (const auto& c : cases) {
        TempDir user;
        TempDir home;
        // No display, no platform, a user with nothing yet: none of it may be needed or created.
        auto env = QProcessEnvironment::systemEnvironment();
        // These are removed so that no inherited display or folder could be used or written. HOME
        // and TMPDIR then point at the user folder, which must stay empty.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "CARDLINKER_HOME",
                                 "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            env.remove(name);
        env.insert("HOME", qpath(user.path()));
        env.insert("TMPDIR", qpath(user.path()));
        // A program folder given first, so that a start would have used it.
        ChildProcess program(CARDLINKER_BINARY, QStringList{"--home=" + qpath(home.path())} + c.arguments,
                             env);
        ASSERT_TRUE(program.waitForEnd());
        const std::string out = program.output();
        const std::string err = program.errorOutput();
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_FALSE(program.crashed()) << what;
        EXPECT_EQ(program.exitCode(), c.exitCode) << what << "\n" << err;
        EXPECT_NE(out.find(c.inOutput), std::string::npos) << what << "\n" << out;
        EXPECT_NE(err.find(c.inErrorOutput), std::string::npos) << what << "\n" << err;
        // A failed run must write only to standard error.
        if (c.exitCode != 0) {
            EXPECT_TRUE(out.empty()) << what;
        }
        EXPECT_TRUE(fs::is_empty(user.path())) << what;
        EXPECT_TRUE(fs::is_empty(home.path())) << what;
    }
}

TEST(AppProcess, EndSignalsRunTheWholeShutdown) {
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    // Each signal gets a fresh session, so what one run cleans up cannot hide what another leaves
    // behind.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        const LastSession last("No", true);
        const TempDir& home = last.home;
        const fs::path& settings = last.settings;
        for (const char* folder : {"Temp", "Screen Dump", "HTML"})
            fs::create_directories(home / folder);
        // One file in each work folder. After the end, the three others must be gone and only
        // keep.css in HTML may remain.
        writeFile(home / "Temp" / "extracted.mp3", "x");
        writeFile(home / "Screen Dump" / "capture.jpg", "x");
        writeFile(home / "HTML" / "links.htm", "x");
        writeFile(home / "HTML" / "keep.css", "x");

        ChildProcess program(CARDLINKER_BINARY, homeArguments(home.path()),
                             screen.environment(programEnvironment("cardlinker-test-signals")));
        // Both windows showing means the Sport preview came back from the list, so the signal
        // below ends a run with it open.
        ASSERT_TRUE(waitFor([&] {
            return screen.showsWindow(kBrowserTitle) && screen.showsWindow(kSportTitle);
        })) << signalNumber
            << " shows " << screen.titles() << program.errorOutput();
        EXPECT_EQ(runningStatus(settings), "On");

        program.signal(signalNumber);
        ASSERT_TRUE(program.waitForEnd()) << signalNumber;
        EXPECT_FALSE(program.crashed()) << signalNumber;
        EXPECT_EQ(program.exitCode(), 0) << signalNumber << program.errorOutput();
        EXPECT_EQ(runningStatus(settings), "Off") << signalNumber;
        // The run did not start hidden, so the setting stays No.
        EXPECT_EQ(savedStartHidden(settings), "No") << signalNumber;
        ASSERT_EQ(openPreviews(home.path()).size(), 1u) << signalNumber; // the previews come back next time
        EXPECT_TRUE(fs::equivalent(openPreviews(home.path()).front(), last.sport));
        EXPECT_FALSE(fs::exists(home / "Temp" / "extracted.mp3")) << signalNumber;
        EXPECT_FALSE(fs::exists(home / "Screen Dump" / "capture.jpg")) << signalNumber;
        EXPECT_FALSE(fs::exists(home / "HTML" / "links.htm")) << signalNumber;
        EXPECT_TRUE(fs::exists(home / "HTML" / "keep.css")) << signalNumber;
    }
}

TEST(AppProcess, AnEndBeforeThePreviewsAreBackKeepsThemListed) {
    const LastSession last("No", true);
    const TempDir& home = last.home;
    const fs::path& settings = last.settings;
    ChildProcess program(CARDLINKER_BINARY, homeArguments(home.path()),
                         programEnvironment("cardlinker-test-early"));
    // "On" is written while the windows are made, before the previews come back.
    ASSERT_TRUE(waitFor([&] { return runningStatus(settings) == "On"; })) << program.errorOutput();
    // The signal arrives before the previews reopen; the list must survive for the next start.
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd());
    EXPECT_EQ(program.exitCode(), 0) << program.errorOutput();
    EXPECT_EQ(runningStatus(settings), "Off");
    EXPECT_EQ(openPreviews(home.path()).size(), 1u);
    EXPECT_EQ(savedStartHidden(settings), "No");
}

TEST(AppProcess, AHiddenStartWithNothingToReopenShowsTheBrowser) {
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    // Two ways to have nothing to reopen: an empty preview list, and a list naming a folder that
    // no longer exists.
    for (const bool listedFolderDeleted : {false, true}) {
        const LastSession last("Yes", false);
        const TempDir& home = last.home;
        const fs::path& settings = last.settings;
        // The remote control was closed as well: without it nothing at all would show.
        writeFile(settings / kPreferencesFileName, readFile(settings / kPreferencesFileName) + "remoteFormActive=No\n");
        if (listedFolderDeleted) {
            const fs::path gone = home / "Cardlinkers" / "Collections" / "Gone";
            fs::create_directories(gone);
            listOpenPreviews(home.path(), {gone});
            // Removed before the run, so the listed folder is gone when the program looks for it.
            fs::remove(gone);
        }
        ChildProcess program(CARDLINKER_BINARY, homeArguments(home.path()),
                             screen.environment(programEnvironment("cardlinker-test-hidden")));
        EXPECT_TRUE(waitFor([&] { return screen.showsWindow(kBrowserTitle); }))
            << listedFolderDeleted << " shows " << screen.titles();
        program.signal(SIGTERM);
        ASSERT_TRUE(program.waitForEnd());
        EXPECT_EQ(program.exitCode(), 0) << program.errorOutput();
        EXPECT_EQ(savedStartHidden(settings), "No") << listedFolderDeleted; // and the next start shows it
    }
}

TEST(AppProcess, AnUnreadableMasterPasswordFileIsToldAndTheBrowserShowsAfterIt) {
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    const LastSession last("No", false);
    fs::create_directories(last.home / "Passwords");
    // Text that is no master password file, so reading it at start fails and the program tells the
    // user.
    writeFile(last.home / "Passwords" / "key.kry", "not a master password file");
    ChildProcess program(CARDLINKER_BINARY, homeArguments(last.home.path()),
                         screen.environment(programEnvironment("cardlinker-test-key-file")));
    // The message window is recognised by the dialog's client size, not by a title.
    const QSize message = TinfoDialogForm::kClientSize;
    ASSERT_TRUE(waitFor([&] { return screen.showsWindowOfSize(message.width(), message.height()); }))
        << screen.titles() << program.errorOutput();
    // Return dismisses the message; only after that may the browser window show.
    screen.pressKey(QStringLiteral("Return"));
    EXPECT_TRUE(waitFor([&] { return screen.showsWindow(kBrowserTitle); })) << screen.titles();
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd());
    EXPECT_EQ(program.exitCode(), 0) << program.errorOutput();
}

TEST(AppProcess, ASecondCopyBringsAHiddenBrowserForward) {
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    const LastSession last("Yes", true);
    const TempDir& home = last.home;
    const fs::path& settings = last.settings;
    TempDir other;
    // Both copies get the same display and program environment, so the second can reach the first.
    const auto env = screen.environment(programEnvironment("cardlinker-test-forward"));

    ChildProcess first(CARDLINKER_BINARY, homeArguments(home.path()), env);
    ASSERT_TRUE(waitFor([&] { return screen.showsWindow(kSportTitle); }))
        << screen.titles() << first.errorOutput();
    EXPECT_FALSE(screen.showsWindow(kBrowserTitle)); // a hidden start with a preview: only the preview

    // The second copy names another, empty program folder and a file. It must hand over to the
    // running copy, end with 0 and write nothing into that folder.
    ChildProcess second(CARDLINKER_BINARY, {"--home", qpath(other.path()), qpath(last.sport / "club.gif")}, env);
    ASSERT_TRUE(second.waitForEnd());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(fs::is_empty(other.path())); // no settings, no folders
    EXPECT_TRUE(waitFor([&] { return screen.showsWindow(kBrowserTitle); })) << screen.titles() << first.errorOutput();
    EXPECT_TRUE(first.running());

    first.signal(SIGTERM);
    ASSERT_TRUE(first.waitForEnd());
    // Bringing the browser forward made the session visible, so the saved setting turns to No.
    EXPECT_EQ(savedStartHidden(settings), "No");
    EXPECT_EQ(openPreviews(home.path()).size(), 1u);
}

// `cardlinker FILE.gif` shows the file in the hub, in a new copy and through a running one; the
// hub's folder is what the next start opens.
TEST(AppProcess, AFileNamedOnTheCommandLineShowsInTheHub) {
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    const LastSession last("Yes", false);
    const fs::path collections = last.home / "Cardlinkers" / "Collections";
    fs::create_directories(collections / "Music");
    // A second cardlinker in another collection, so each file points to a different folder.
    fs::copy_file(last.sport / "club.gif", collections / "Music" / "tune.gif");
    const auto env = screen.environment(programEnvironment("cardlinker-test-files"));
    // Read only after a run has ended.
    const auto lastFolder = [&] { return fs::path(savedSetting(last.settings, "lastAccessedDirectory")); };

    // The first copy starts with tune.gif in Music; the second copy then passes club.gif from
    // Sport to it.
    ChildProcess first(CARDLINKER_BINARY, homeArguments(last.home.path()) << qpath(collections / "Music" / "tune.gif"),
                       env);
    ASSERT_TRUE(waitFor([&] { return screen.showsWindow(kBrowserTitle); })) << first.errorOutput();
    TempDir other;
    ChildProcess second(CARDLINKER_BINARY, {"--home", qpath(other.path()), qpath(last.sport / "club.gif")}, env);
    ASSERT_TRUE(second.waitForEnd());
    EXPECT_EQ(second.exitCode(), 0);
    first.signal(SIGTERM);
    ASSERT_TRUE(first.waitForEnd());
    // The later copy's file replaced the first one's.
    EXPECT_TRUE(fs::equivalent(lastFolder(), last.sport)) << lastFolder();

    // A fresh start with tune.gif must move the last folder back to Music.
    ChildProcess again(CARDLINKER_BINARY, homeArguments(last.home.path()) << qpath(collections / "Music" / "tune.gif"),
                       env);
    ASSERT_TRUE(waitFor([&] { return screen.showsWindow(kBrowserTitle); })) << again.errorOutput();
    again.signal(SIGTERM);
    ASSERT_TRUE(again.waitForEnd());
    EXPECT_TRUE(fs::equivalent(lastFolder(), collections / "Music")) << lastFolder();
}

TEST(AppProcess, AScreenshotRunLeavesTheSettingsAsFound) {
    // Each window kind is shot from a fresh session that ended hidden with the Sport preview open.
    for (const std::string kind : {"browser", "preview=Sport", "editor"}) {
        const LastSession last("Yes", true);
        // The editor takes a file after "=": the path of club.gif in Sport.
        const std::string window = kind == "editor" ? "editor=" + (last.sport / "club.gif").string() : kind;
        const TempDir& home = last.home;
        const fs::path& settings = last.settings;
        // Both settings files are kept whole, to compare byte for byte after the run.
        const std::string preferences = readFile(settings / "Preferences.ini");
        const std::string windows = readFile(settings / "Windows.ini");
        fs::create_directories(home / "Screen Dump");
        writeFile(home / "Screen Dump" / "capture.jpg", "x");

        const fs::path shot = home / "shot.png";
        ChildProcess program(CARDLINKER_BINARY,
                             homeArguments(home.path())
                                 << "--screenshot" << qpath(shot) << "--window" << QString::fromStdString(window),
                             programEnvironment("cardlinker-test-screenshot"));
        ASSERT_TRUE(program.waitForEnd());
        EXPECT_EQ(program.exitCode(), 0) << window << program.errorOutput();
        // More than 1000 bytes: a real image was written, not an empty file.
        EXPECT_GT(fs::file_size(shot), 1000u) << window;
        EXPECT_EQ(readFile(settings / "Preferences.ini"), preferences) << window;
        EXPECT_EQ(readFile(settings / "Windows.ini"), windows) << window;
        EXPECT_EQ(runningStatus(settings), "Off") << window;
        // The run still clears Screen Dump as an ordinary end does, even though its settings stay
        // unchanged.
        EXPECT_FALSE(fs::exists(home / "Screen Dump" / "capture.jpg")) << window;
    }
}

TEST(AppProcess, AProgramFolderTheUserCannotWriteKeepsEverythingPerUser) {
    TempDir program;
    TempDir user;
    makeProgramFolder(program.path());
    // Owner rwx, group and others r-x: readable by every user.
    fs::permissions(program.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    // The tree before the run, to show afterwards that nothing was added to it.
    const std::set<fs::path> installed = treeOf(program.path());

    auto env = programEnvironment("cardlinker-test-readonly");
    env.insert("HOME", qpath(user.path()));
    env.insert("XDG_CONFIG_HOME", qpath(user / ".config"));
    env.insert("XDG_DATA_HOME", qpath(user / ".local/share"));
    env.insert("TMPDIR", qpath(user / "tmp"));
    // Removed so that no inherited run-time folder is used.
    env.remove("XDG_RUNTIME_DIR");
    fs::create_directories(user / "tmp");
    QString binary = CARDLINKER_BINARY;
    QStringList arguments = homeArguments(program.path());
    TempDir systemWide; // what a system-wide install puts where every user can read it
    if (::geteuid() == 0) {
        // The superuser writes anywhere: the run is made by an ordinary user who owns only their home,
        // with the program and its keys copied out of a build folder that user may not reach.
        fs::copy_file(CARDLINKER_BINARY, systemWide / "cardlinker");
        fs::copy_file(CARDLINKER_TEST_KEYS, systemWide / "keys.ini");
        env.insert("CARDLINKER_KEYS", qpath(systemWide / "keys.ini"));
        for (const auto& entry : fs::recursive_directory_iterator(user.path()))
            ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(user.path().c_str(), 65534, 65534), 0);
        // setpriv runs the copied program with those ids and no supplementary groups; the
        // program's own arguments follow "--".
        arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                qpath(systemWide / "cardlinker")} +
                    arguments;
        binary = "setpriv";
    } else {
        // For an ordinary user, removing the owner's write bit makes the folder unwritable.
        fs::permissions(program.path(), fs::perms::owner_write, fs::perm_options::remove);
    }

    // The settings folder below XDG_CONFIG_HOME, where the program must keep everything when it
    // cannot write its own folder.
    const fs::path perUser = user / ".config" / "Cardlinker settings";
    ChildProcess run(binary, arguments, env);
    // Waits for either the running status or an early exit, so a run that fails at start does not
    // use up the whole wait; the next assert tells which one happened.
    ASSERT_TRUE(waitFor([&] { return runningStatus(perUser) == "On" || !run.running(); }))
        << run.errorOutput();
    ASSERT_TRUE(run.running()) << run.errorOutput();
    for (const char* folder : {"HTML", "Screen Dump", "Signature"})
        EXPECT_TRUE(fs::is_directory(perUser / folder)) << folder;
    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.exitCode(), 0) << run.errorOutput();
    EXPECT_EQ(runningStatus(perUser), "Off");
    EXPECT_TRUE(fs::exists(perUser / "Preferences.ini"));
    EXPECT_EQ(treeOf(program.path()), installed); // nothing was created in the program folder
    for (const auto& entry : fs::directory_iterator(user / "tmp")) // the run's own Temp folder is gone
        EXPECT_FALSE(entry.path().filename().string().starts_with("cardlinker-")) << entry.path();
    // The write bit is given back so the temporary folder can be deleted afterwards.
    fs::permissions(program.path(), fs::perms::owner_all, fs::perm_options::add);
}

TEST(AppProcess, TheSessionManagerSavesAndEndsTheProgramThroughTheWholeShutdown) {
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    const LastSession last("No", true);
    const TempDir& home = last.home;
    const fs::path& settings = last.settings;
    fs::create_directories(home / "Screen Dump");
    writeFile(home / "Screen Dump" / "capture.jpg", "x");

    QProcess manager;
    // The peer first prints the address the program connects to, then one line per event it sees.
    manager.start(SESSION_MANAGER_PEER, {});
    ASSERT_TRUE(manager.waitForStarted());
    const auto nextLine = [&manager] { return readLineOf(manager).trimmed().toStdString(); };
    const std::string address = nextLine();
    ASSERT_FALSE(address.empty()) << manager.readAllStandardError().toStdString();

    auto env = screen.environment(programEnvironment("cardlinker-test-session"));
    env.insert("SESSION_MANAGER", QString::fromStdString(address));
    ChildProcess program(CARDLINKER_BINARY, homeArguments(home.path()), env);
    // The program registers with the manager named in SESSION_MANAGER before its windows are
    // checked.
    ASSERT_EQ(nextLine(), "registered");
    ASSERT_TRUE(waitFor([&] { return screen.showsWindow(kBrowserTitle) && screen.showsWindow(kSportTitle); }))
        << screen.titles();

    // A checkpoint: the state is written, the program goes on.
    manager.write("checkpoint\n");
    EXPECT_EQ(nextLine(), "saved");
    // The saved preferences now hold an Xcoordinate entry.
    EXPECT_NE(readFile(settings / kPreferencesFileName).find("Xcoordinate="), std::string::npos);
    EXPECT_TRUE(program.running());
    EXPECT_EQ(runningStatus(settings), "On");

    // An end request: the program saves, then dies, and only after its exit does the peer report
    // the connection closed.
    manager.write("end\n");
    EXPECT_EQ(nextLine(), "saved");
    EXPECT_EQ(nextLine(), "died");
    ASSERT_TRUE(program.waitForEnd());
    EXPECT_EQ(program.exitCode(), 0) << program.errorOutput();
    EXPECT_EQ(nextLine(), "closed");
    EXPECT_EQ(runningStatus(settings), "Off");
    EXPECT_EQ(savedStartHidden(settings), "No");
    EXPECT_EQ(openPreviews(home.path()).size(), 1u);
    EXPECT_FALSE(fs::exists(home / "Screen Dump" / "capture.jpg"));
    manager.closeWriteChannel();
    manager.waitForFinished(10000);
}

TEST(AppProcess, TheGreetingPictureIsFoundWhateverTheCaseOfItsName) {
    VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    const LastSession last("No", false);
    const TempDir& home = last.home;
    const fs::path& settings = last.settings;
    // An unusual size makes the greeting window recognisable among the others.
    QImage greeting(321, 123, QImage::Format_RGB32);
    greeting.fill(Qt::darkCyan);
    // The name is stored as Splash.JPG, so the run must find it whatever the case of its letters.
    ASSERT_TRUE(greeting.save(qpath(settings / "Splash.JPG"), "JPG"));

    ChildProcess program(CARDLINKER_BINARY, homeArguments(home.path()),
                         screen.environment(programEnvironment("cardlinker-test-greeting")));
    EXPECT_TRUE(waitFor([&] { return screen.showsWindowOfSize(321, 123); })) << program.errorOutput();
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd());
    EXPECT_EQ(program.exitCode(), 0);
}
