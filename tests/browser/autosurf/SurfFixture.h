/*
 * Sets up each Auto Surf test: a temporary data folder, a headless browser under test, a local
 * HTTP server, and recording classes for dialogs, keyboard activity, the screen saver and the
 * desktop's browser. save writes cardlinker files below collectionsRoot. makeSurf then builds the
 * AutoSurf over channel 1, with timers from a factory that registers each one by name, and routes
 * the hub hooks and the surfed signal into the recording lists. realTimers and channel contents
 * must be set before makeSurf, and timer() works only for names the surf has already created.
 * Members are destroyed in reverse order, so surf goes before the browser, server and recordings
 * it refers to.
 */
#pragma once
// Auto Surf over a real headless browser with pages served on 127.0.0.1, cardlinkers in real
// collection folders, its timers fired by the test, and the hub reduced to what it tells Auto Surf.

#include "BrowserUnderTest.h"
#include "LocalHttpServer.h"

#include "browser/autosurf/AutoSurf.h"
#include "browser/launch/WindowControl.h"
#include "collections/store/FileFacts.h"
#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "core/state/AppState.h"
#include "document/CardlinkerDocument.h"
#include "platform/ActivityMonitor.h"
#include "platform/ScreenSaverInhibition.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <map>

// Puts PrintTo in Qt's namespace, so that gtest finds it for QString arguments by
// argument-dependent lookup.
QT_BEGIN_NAMESPACE
// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace cl::test {

// Keyboard and pointer as the X server would report them, on a clock the test moves.
class ScriptedActivity final : public ActivityMonitor {
public:
    // With now starting at 1,000,000 ms and lastInput at 0, the user looks idle for 1000 s until
    // type() is called.
    std::optional<std::chrono::milliseconds> idleTime() override { return now - lastInput; }
    void type() { lastInput = now; }
    std::chrono::milliseconds now{1'000'000};
    std::chrono::milliseconds lastInput{0};
};

// The desktop's screen saver service, answering at once.
class RecordedInhibition final : public ScreenSaverInhibition {
public:
    // Records each reason, so a test can count how often inhibition was asked for.
    void inhibit(const QString& reason) override {
        held_ = true;
        reasons << reason;
    }
    // Counts every release call, including ones made when nothing is held.
    void release() override {
        held_ = false;
        ++releases;
    }
    bool held() const override { return held_; }
    QStringList reasons;
    int releases = 0;

private:
    bool held_ = false;
};

class RecordedDialogs final : public UserDialogs {
public:
    // Records every text and answers OK at once, so no test blocks on a question.
    QString ask(const QString& text, const QStringList&, Alignment) override {
        texts << text;
        return answer::OK;
    }
    QStringList texts;
};

// What the desktop's default browser is asked to open while the object lives.
class DesktopUrls : public QObject {
    Q_OBJECT
public:
    // While installed, Qt sends each http address opened through QDesktopServices to the slot
    // named "open". The destructor removes the handler again.
    DesktopUrls() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    ~DesktopUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

class SurfFixture : public ::testing::Test {
protected:
    // Fails the test at once if no browser program was found. It also clears the shared app state
    // and marks startup as complete.
    void SetUp() override {
        ASSERT_FALSE(under.browser->BrowserProgramPath().isEmpty()) << kMissingBrowser;
        appState().reset();
        appState().flags.startupComplete = true;
    }
    // Stops the surf before the app state is cleared, so no timer or hook outlives the test's
    // state.
    void TearDown() override {
        if (surf) surf->StopAutoSurf();
        appState().reset();
    }

    // A cardlinker of a site (or of another kind) in a collection below the root.
    std::string save(const std::string& collection, const std::string& name, const QString& address,
                     const std::string& kind = "0", const std::string& linkPage = {}) {
        const auto folder = collectionsRoot / collection;
        std::filesystem::create_directories(folder);
        // A 468 by 60 GIF carries the record. The file is written with the test keys' record key,
        // which is the same key set the fixture's reader is built with.
        auto document = CardlinkerDocument::fromGifData(makeGif(468, 60));
        EXPECT_TRUE(document);
        document->record.siteName = name;
        document->record.siteAddress = address.toStdString();
        document->record.kind = kind;
        document->record.linkPage = linkPage;
        const auto file = folder / (name + ".gif");
        EXPECT_EQ(SaveCardlinkerFile(*document, {}, file, {}, FieldCipher(testKeys().recordKey)),
                  SaveStatus::Saved);
        // Returns the file path, which tests use to delete the file or to compare it with what was
        // played.
        return file.string();
    }

    // Auto Surf with channel 1 made of the given collections.
    void makeSurf(std::vector<std::string> channelOne) {
        // The channel lambda uses operator[], so asking for any channel other than 1 inserts and
        // returns an empty list.
        channels[1] = std::move(channelOne);
        // The pauses in SurfTimings are kept to tens of milliseconds, because with the test's own
        // timers these are the waits left to real time.
        AutoSurfSetup setup{settings,
                            *under.browser,
                            control,
                            reader,
                            dialogs,
                            QString::fromStdString(collectionsRoot.string()),
                            [this](int channel) { return channels[channel]; },
                            &activity,
                            [this] { return activity.now; },
                            &screenSaver,
                            realTimers ? QtSurfTimers()
                                       : SurfTimerFactory([this](const char* name, Repeat repeat) {
                                             // Each timer the surf asks for is stored under its
                                             // name. A second timer with the same name would take
                                             // over that name.
                                             auto timer = std::make_unique<HandFiredTimer>(repeat);
                                             timers[name] = timer.get();
                                             return timer;
                                         }),
                            SurfTimings{.busySettleMs = 50,
                                        .startupPollMs = 20,
                                        .switchOffPauseMs = 10,
                                        .folderLookPauseMs = 10,
                                        .previewOpenPauseMs = 10}};
        surf = std::make_unique<AutoSurf>(std::move(setup));
        AutoSurf::Hooks& h = surf->hooks;
        // Records the path as the hub's current cardlinker and its base name as shown, and always
        // reports success.
        h.showCardlinker = [this](const QString& path) {
            current = path;
            shown << QFileInfo(path).completeBaseName();
            return true;
        };
        h.currentCardlinker = [this] { return current; };
        h.openChannelPreferences = [this](int channel) { preferencesChannel = channel; };
        h.playSound = [this](const QString& name) { sounds << name; };
        // Each surfed signal adds the address and its window, keeping the two lists index for
        // index.
        QObject::connect(surf.get(), &AutoSurf::surfed,
                         [this](const QString& address, const QString& window) {
                             surfed << address;
                             surfWindows << window;
                         });
    }

    // std::map::at throws for a name the surf has not created yet.
    HandFiredTimer& timer(const char* name) { return *timers.at(name); }
    // One tick of the step timer.
    void tick() { timer("step").fire(); }
    // The time per cardlinker passes, then the step timer ticks.
    void nextStep() {
        timer("period").fire();
        tick();
    }
    QString page(const QString& name) const { return server.url(QStringLiteral("/page/") + name); }
    // Waits in the browser until the surf window shows the address, and fails if the wait runs
    // out.
    bool showing(const QString& address) {
        return waitUntilShown(*under.browser, surf->surfWindow(), address);
    }

    TempDir data;
    // Declared after data, so data.path() exists when this member is initialised.
    std::filesystem::path collectionsRoot = data.path() / "Collections";
    BrowserUnderTest under;
    LocalHttpServer server;
    BrowserWindowControl control{*under.browser};
    RecordFileReader reader{testKeys()};
    Settings settings;
    RecordedDialogs dialogs;
    ScriptedActivity activity;
    RecordedInhibition screenSaver;
    // Channel numbers mapped to collection keys, filled by makeSurf.
    std::map<int, std::vector<std::string>> channels;
    std::map<std::string, HandFiredTimer*> timers;
    bool realTimers = false; // the event loop's timers instead of the test's hand
    // Declared after everything it is set up with, so it is destroyed first.
    std::unique_ptr<AutoSurf> surf;
    QString current;
    QStringList shown;
    QStringList sounds;
    QStringList surfed;
    QStringList surfWindows;
    std::optional<int> preferencesChannel;
};

} // namespace cl::test
