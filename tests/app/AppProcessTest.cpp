#include "core/Registry.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace cl;
using namespace cl::test;

namespace {

// A program folder with one collection holding one cardlinker.
void makeProgramFolder(const std::filesystem::path& home) {
    const auto sport = home / "Cardlinkers" / "Collections" / "Sport";
    std::filesystem::create_directories(sport);
    std::filesystem::create_directories(home / "Cardlinkers" / "Channels");
    auto doc = CardlinkerDocument::fromGifData(makeGif(468, 60));
    doc->record.siteName = "Club";
    const FieldCipher cipher(testKeys().recordKey);
    ASSERT_EQ(SaveCardlinkerFile(*doc, {}, sport / "club.gif", {}, cipher), SaveStatus::Saved);
}

QProcessEnvironment programEnvironment(const QString& instance) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("CARDLINKER_INSTANCE", instance);
    env.insert("CARDLINKER_KEYS", CARDLINKER_TEST_KEYS);
    return env;
}

QString path(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

} // namespace

TEST(AppProcess, ShutdownSavesSettingsAndCleansTheWorkingFolders) {
    TempDir home;
    makeProgramFolder(home.path());
    for (const char* folder : {"Temp", "Screen Dump", "HTML"}) std::filesystem::create_directories(home / folder);
    writeFile(home / "Temp" / "extracted.mp3", "x");
    writeFile(home / "Screen Dump" / "capture.jpg", "x");
    writeFile(home / "HTML" / "links.htm", "x");
    writeFile(home / "HTML" / "keep.css", "x");
    std::filesystem::create_directories(home / "Temp" / "kept-folder");

    QProcess program;
    program.setProcessEnvironment(programEnvironment("cardlinker-test-shutdown"));
    const auto shot = home / "browser.png";
    program.start(CARDLINKER_BINARY, {"--home", path(home.path()), "--screenshot", path(shot)});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_TRUE(std::filesystem::exists(home / "Settings" / "Preferences.ini"));
    EXPECT_TRUE(std::filesystem::exists(home / "Settings" / "Windows.ini"));
    const Registry registry = Registry::inSettingsFolder(home / "Settings");
    EXPECT_EQ(registry.readString(kInstallerRegistryKey, kStatusValue), "Off");
    EXPECT_EQ(registry.readString(kInstallerRegistryKey, kInstallerValue), "Off");
    EXPECT_EQ(registry.readString(kInstallerRegistryKey, kInstallerPathValue), "-");
    EXPECT_FALSE(std::filesystem::exists(home / "Temp" / "extracted.mp3"));
    EXPECT_TRUE(std::filesystem::exists(home / "Temp" / "kept-folder"));
    EXPECT_FALSE(std::filesystem::exists(home / "Screen Dump" / "capture.jpg"));
    EXPECT_FALSE(std::filesystem::exists(home / "HTML" / "links.htm"));
    EXPECT_TRUE(std::filesystem::exists(home / "HTML" / "keep.css"));
    const std::string preferences = readFile(home / "Settings" / "Preferences.ini");
    EXPECT_NE(preferences.find("StartBrowserHidden=No"), std::string::npos);
}

TEST(AppProcess, ASecondCopyEndsWithoutTouchingAnything) {
    TempDir first;
    TempDir second;
    makeProgramFolder(first.path());
    const QString instance = "cardlinker-test-single";

    QProcess running;
    running.setProcessEnvironment(programEnvironment(instance));
    running.start(CARDLINKER_BINARY, {"--home", path(first.path())});
    ASSERT_TRUE(running.waitForStarted());
    const Registry registry = Registry::inSettingsFolder(first / "Settings");
    ASSERT_TRUE(waitFor([&] { return registry.readString(kInstallerRegistryKey, kStatusValue) == "On"; }, 30000));

    QProcess later;
    later.setProcessEnvironment(programEnvironment(instance));
    later.start(CARDLINKER_BINARY, {"--home", path(second.path())});
    ASSERT_TRUE(later.waitForFinished(30000));
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(second.path())); // no settings, no folders, no windows
    EXPECT_EQ(running.state(), QProcess::Running);         // the first copy goes on

    running.terminate();
    running.waitForFinished(10000);
    if (running.state() != QProcess::NotRunning) running.kill();
}
