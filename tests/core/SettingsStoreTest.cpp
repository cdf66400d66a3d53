/*
 * Tests SettingsStore, which loads Preferences.ini from the settings folder into a Settings struct
 * and saves it back, enciphering passwordSMTP through a FileSecretStore. Each test gets a fresh
 * folder layout from the fixture, optionally writes a [Settings] section by hand, then loads
 * through a new store. The cases cover defaults and window centring on a first start, conversions
 * between file text and memory values, the rewriting of a file that holds foreign lines, hint
 * suppression, fields derived at load, and how the password is kept on disk.
 */
#include "core/SettingsStore.h"
#include "base/IniFile.h"
#include "core/FileSecretStore.h"
#include "core/SettingsKeys.h"
#include "CoreTestFolders.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

// The key file sits under config, outside the settings folder, so a search of the whole layout
// root also covers it.
class SettingsStoreTest : public ::testing::Test {
protected:
    ProgramFolderFixture layout;
    DataFolders folders = layout.resolve();
    fs::path keyFile = layout.root / "config" / "cardlinker" / "secret-key";
    // Tests may change this before calling load(); LoadSettings uses it to centre the browser
    // window.
    QSize screen{1024, 768};

    // writePreferences needs this folder to exist; the file itself is left absent so a test can
    // start without it.
    void SetUp() override { fs::create_directories(folders.SettingsFolder); }

    fs::path preferences() const { return folders.SettingsFolder / "Preferences.ini"; }
    // The caller supplies each line with its own trailing CRLF; only the single [Settings] header
    // is added here.
    void writePreferences(const std::string& lines) const {
        writeFile(preferences(), "[Settings]\r\n" + lines);
    }

    // A new store and a new FileSecretStore on each call read both the file and the key from disk,
    // the way a later start of the program would.
    SettingsStore load() const {
        SettingsStore store(std::make_shared<FileSecretStore>(keyFile));
        store.LoadSettings(folders, screen);
        return store;
    }
    // Reads the saved text straight from the file, so the test sees what a save wrote after
    // conversion, not the value in memory.
    std::optional<std::string> onDisk(std::string_view key) const {
        return IniFile(preferences()).value("Settings", key);
    }
};

// The in-memory value of a key, as text.
std::string memoryValue(const Settings& s, std::string_view name) {
    const SettingsKey* key = FindSettingsKey(name);
    if (key == nullptr) return "<no such key>";
    // SettingsKey::member holds either an int or a string pointer-to-member, and isInteger picks
    // which alternative std::get reads.
    if (key->isInteger()) return std::to_string(s.*std::get<int Settings::*>(key->member));
    return s.*std::get<std::string Settings::*>(key->member);
}

// Every line of the file that starts with `prefix`, compared with case.
int linesStartingWith(const std::string& content, const std::string& prefix) {
    int count = 0;
    // A match counts only at the start of the content or after a newline: in "a=1\r\nba=2" the
    // prefix "a=" is found at 0 and at 6, but only the first counts because 'b' precedes the
    // second.
    for (size_t at = 0; (at = content.find(prefix, at)) != std::string::npos; ++at)
        if (at == 0 || content[at - 1] == '\n') ++count;
    return count;
}

} // namespace

TEST_F(SettingsStoreTest, AFirstStartTakesTheDefaultsAndCentresTheBrowserWindow) {
    struct Case {
        QSize screen;
        int x, y;
    };
    // The expected values fit centring a 602 by 292 window: (1024-602)/2 = 211 and (768-292)/2 =
    // 238; on 801 by 601 the halves 99.5 and 154.5 become 99 and 154.
    const Case cases[] = {{{1024, 768}, 211, 238}, {{1920, 1080}, 659, 394}, {{801, 601}, 99, 154}};
    for (const auto& c : cases) {
        screen = c.screen;
        // No file has been written, so every load in the loop is a first start.
        SettingsStore store = load();
        EXPECT_TRUE(store.preferencesMissing());
        EXPECT_EQ(store.settings().Xcoordinate, c.x);
        EXPECT_EQ(store.settings().Ycoordinate, c.y);
    }
    const SettingsStore store = load();
    const Settings& s = store.settings();
    EXPECT_EQ(s.favorites, "Select Multi Launch Collection");
    EXPECT_FALSE(s.multiLaunchCollectionChosen());
    EXPECT_EQ(s.autoShowInterval, 30000);
    EXPECT_EQ(s.autoShowSetBackPeriod, 30000);
    EXPECT_EQ(s.browserHotKeyCapture, "On");
    EXPECT_EQ(s.BackgroundColor, 255);
    for (int band = 0; band < 8; ++band)
        EXPECT_EQ(s.eqBand(band), 64);
    // lastDirectoryEditor is empty by default, so the editor starts at the collections root.
    EXPECT_EQ(s.editorStartFolder(folders.CollectionsRoot), folders.CollectionsRoot);
}

TEST_F(SettingsStoreTest, TheFirstSaveCreatesTheFileWithEveryKeyButTheHints) {
    SettingsStore store = load();
    ASSERT_TRUE(store.SaveAllSettings());
    const std::string content = readFile(preferences());
    // A new file starts with the header, then Xcoordinate, Ycoordinate and logoOff in that
    // spelling, each line ending in CRLF.
    EXPECT_TRUE(content.starts_with("[Settings]\r\nXcoordinate=211\r\nYcoordinate=238\r\nlogoOff=No\r\n"));
    for (const SettingsKey& key : AllSettingsKeys()) {
        // All values are still defaults here, so a key must appear exactly once when it is saved
        // and not skipped while empty, and not at all otherwise; nameForSaving is the spelling
        // written to the file.
        const bool expected = key.saved && !key.skippedWhileEmpty;
        EXPECT_EQ(linesStartingWith(content, std::string(key.nameForSaving()) + "="), expected ? 1 : 0)
            << key.name;
    }
    // The saved file now exists, so the next load is no longer a first start.
    EXPECT_FALSE(load().preferencesMissing());
}

TEST_F(SettingsStoreTest, ValuesConvertBetweenFileAndMemory) {
    const std::string root = folders.CollectionsRoot.string();
    struct Case {
        std::string key, inFile, inMemory, savedKey, savedAgain;
    };
    // Fields: key as written in the file, its text there, the expected memory value, the key
    // spelling after a save, and the text after a save. For example, the interval 7 in the file
    // becomes 7000 in memory and 7 again on disk, while an empty interval takes the default 30000
    // and is saved as 30.
    const Case cases[] = {
        {"autoShowInterval", "7", "7000", "autoShowInterval", "7"},
        {"autoShowSetBackPeriod", "45", "45000", "autoShowSetBackPeriod", "45"},
        {"favorites", "Sport\\Football", root + "Sport/Football", "favorites", "Sport\\Football"},
        {"favorites", "Select Multi Launch Collection", "Select Multi Launch Collection", "favorites",
         "Select Multi Launch Collection"},
        {"favorites", "..\\..\\..\\etc", "Select Multi Launch Collection", "favorites",
         "Select Multi Launch Collection"}, // a value climbing out of the root is not taken
        {"lastDirectoryEditor", "Sport\\", root + "Sport/", "lastDirectoryEditor", "Sport\\"},
        {"LogoOff", "Yes", "Yes", "logoOff", "Yes"},
        {"Xcoordinate", "12abc", "211", "Xcoordinate", "211"},     // not a number: the default
        {"JpegQuality", "99999999999", "75", "JpegQuality", "75"}, // beyond an integer: the default
        {"autoShowInterval", "", "30000", "autoShowInterval", "30"},
        {"previewSize", "Small", "Small", "previewSize", "Small"},
    };
    for (const auto& c : cases) {
        // Each case replaces the whole file with one line, so earlier cases leave nothing behind.
        writePreferences(c.key + "=" + c.inFile + "\r\n");
        SettingsStore store = load();
        EXPECT_FALSE(store.preferencesMissing());
        EXPECT_EQ(memoryValue(store.settings(), c.key), c.inMemory) << c.key << "=" << c.inFile;
        ASSERT_TRUE(store.SaveAllSettings());
        EXPECT_EQ(onDisk(c.savedKey), c.savedAgain) << c.key << "=" << c.inFile;
        // The written line carries the saving spelling of the key, in place of the old one.
        EXPECT_EQ(linesStartingWith(readFile(preferences()), c.savedKey + "="), 1) << c.key;
    }
}

// lastDirectoryEditor is left out of the file while empty. Once set, it is stored relative to the
// collections root with backslashes, and a reload turns it back into the full path that
// editorStartFolder returns.
TEST_F(SettingsStoreTest, AnEmptyLastDirectoryEditorIsNotWritten) {
    SettingsStore store = load();
    ASSERT_TRUE(store.SaveAllSettings());
    EXPECT_EQ(onDisk("lastDirectoryEditor"), std::nullopt);

    store.settings().lastDirectoryEditor = (folders.CollectionsRoot / "Sport" / "Football").string();
    ASSERT_TRUE(store.SaveAllSettings());
    EXPECT_EQ(onDisk("lastDirectoryEditor"), "Sport\\Football");

    const SettingsStore reloaded = load();
    EXPECT_EQ(reloaded.settings().lastDirectoryEditor,
              (folders.CollectionsRoot / "Sport" / "Football").string());
    EXPECT_EQ(reloaded.settings().editorStartFolder(folders.CollectionsRoot),
              folders.CollectionsRoot / "Sport" / "Football");
}

TEST_F(SettingsStoreTest, AReadOnlyFileKeepsItsValues) {
    writePreferences("autoShowInterval=7\r\n");
    // Only read permission remains, so the save below cannot replace the file.
    fs::permissions(preferences(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SettingsStore store = load();
    store.settings().autoShowInterval = 9000;
    EXPECT_FALSE(store.SaveAllSettings());
    // A failed save leaves the file byte for byte as it was.
    EXPECT_EQ(readFile(preferences()), "[Settings]\r\nautoShowInterval=7\r\n");
    EXPECT_EQ(store.settings().autoShowInterval, 9000); // the running program keeps what the user set
}

TEST_F(SettingsStoreTest, OtherEntriesOfTheFileSurviveASave) {
    // The file holds a comment line, an unknown key with spaces around '=', a blank line and a
    // foreign section with a key that looks like a window entry.
    const std::string foreign = "; kept by hand\r\n[Settings]\r\nmyOwnKey = "
                                "1\r\n\r\n[Other]\r\nCollections\\Sport\\ XCoordinate=5\r\n";
    writeFile(preferences(), foreign);
    SettingsStore store = load();
    ASSERT_TRUE(store.SaveAllSettings());
    const std::string content = readFile(preferences());
    // The unknown key keeps its spacing, and the known keys are added after the existing lines of
    // [Settings].
    EXPECT_TRUE(content.starts_with("; kept by hand\r\n[Settings]\r\nmyOwnKey = 1\r\nXcoordinate=211\r\n"));
    // The blank line and the [Other] section after it come through untouched.
    EXPECT_TRUE(content.ends_with("\r\n\r\n[Other]\r\nCollections\\Sport\\ XCoordinate=5\r\n"));
}

TEST_F(SettingsStoreTest, HintsAreSuppressedOneByOne) {
    // Each hint key starts as Yes. WriteHintSuppressed sets it to No in memory and in the file in
    // one call, with no SaveAllSettings, and a reload keeps No.
    for (const std::string key : {"howToFindBrowser", "howToCapture", "howToModem", "howToTotalTime"}) {
        SettingsStore store = load();
        EXPECT_EQ(memoryValue(store.settings(), key), "Yes");
        ASSERT_TRUE(store.WriteHintSuppressed(key));
        EXPECT_EQ(memoryValue(store.settings(), key), "No");
        EXPECT_EQ(onDisk(key), "No");
        EXPECT_EQ(memoryValue(load().settings(), key), "No");
    }
    SettingsStore store = load();
    // A key that is not a hint is refused and nothing is written for it.
    EXPECT_FALSE(store.WriteHintSuppressed("previewMode")); // only hint keys
    EXPECT_EQ(onDisk("previewMode"), std::nullopt);
}

TEST_F(SettingsStoreTest, TheLoadDerivesTheRemoteSkinAndThePreviewFlag) {
    struct Case {
        std::string skin, showPreviews, hidden, remoteSkin;
        bool flag;
    };
    // remoteSkin drops the last four characters of skinToUse and appends -remote.jpg, so Wood.bmp
    // gives Wood-remote.jpg and the two-letter ab leaves only -remote.jpg. The flag needs Yes in
    // both showPreviewWindowsAtStart and StartBrowserHidden.
    const Case cases[] = {
        {"Metal non-slip.jpg", "Yes", "Yes", "Metal non-slip-remote.jpg", true},
        {"Wood.bmp", "Yes", "No", "Wood-remote.jpg", false},
        {"ab", "No", "Yes", "-remote.jpg", false},
        {"Glass.jpg", "yes", "Yes", "Glass-remote.jpg", false}, // only the exact word counts
    };
    for (const auto& c : cases) {
        writePreferences("skinToUse=" + c.skin + "\r\nshowPreviewWindowsAtStart=" + c.showPreviews +
                         "\r\nStartBrowserHidden=" + c.hidden + "\r\n");
        const SettingsStore store = load();
        EXPECT_EQ(store.settings().remoteSkin, c.remoteSkin) << c.skin;
        EXPECT_EQ(store.settings().showPreviewsWhileHidden, c.flag) << c.showPreviews << "/" << c.hidden;
    }
}

namespace {

// Whether any file below `folder` holds `text`.
bool anyFileContains(const fs::path& folder, const std::string& text) {
    // Walks every regular file under the folder, key file included, reading each one whole.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && readFile(entry.path()).find(text) != std::string::npos) return true;
    return false;
}

} // namespace

TEST_F(SettingsStoreTest, TheSmtpPasswordIsNeverInClearAfterASave) {
    const std::string password = "s3cret-Passw0rd";
    writePreferences("userIdSMTP=me\r\npasswordSMTP=" + password + "\r\n");
    SettingsStore old = load();
    // The stored password is plain text without the protected: prefix, yet it still loads.
    EXPECT_EQ(old.settings().passwordSMTP, password); // an old clear value is accepted once
    ASSERT_TRUE(old.SaveAllSettings());
    // After the save the clear password is in no file under the layout root, key file included.
    EXPECT_FALSE(anyFileContains(layout.root.path(), password));
    const std::string stored = onDisk("passwordSMTP").value_or("");
    EXPECT_TRUE(stored.starts_with("protected:")) << stored;
    EXPECT_EQ(fs::status(keyFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    SettingsStore next = load();
    EXPECT_EQ(next.settings().passwordSMTP, password);
    ASSERT_TRUE(next.SaveAllSettings());
    // protect gives a new text on each call, so an identical stored value shows that an unchanged
    // password keeps its old protected text.
    EXPECT_EQ(onDisk("passwordSMTP"), stored); // unchanged: not enciphered again

    next.settings().passwordSMTP = "another one";
    ASSERT_TRUE(next.SaveAllSettings());
    EXPECT_FALSE(anyFileContains(layout.root.path(), "another one"));
    EXPECT_EQ(load().settings().passwordSMTP, "another one");

    next.settings().passwordSMTP.clear();
    ASSERT_TRUE(next.SaveAllSettings());
    // An emptied password is saved as an empty value, not as protected text.
    EXPECT_EQ(onDisk("passwordSMTP"), "");
}

// Once the key file is gone the stored text cannot be revealed, so memory holds an empty password.
// The save then writes the old protected text back, unlike an empty password set by the user,
// which is written as empty.
TEST_F(SettingsStoreTest, AProtectedPasswordThatCannotBeReadIsKeptAsItIs) {
    SettingsStore first = load();
    first.settings().passwordSMTP = "kept";
    ASSERT_TRUE(first.SaveAllSettings());
    const auto stored = onDisk("passwordSMTP");
    fs::remove(keyFile); // for example a settings folder copied from another account

    SettingsStore second = load();
    EXPECT_EQ(second.settings().passwordSMTP, "");
    ASSERT_TRUE(second.SaveAllSettings());
    EXPECT_EQ(onDisk("passwordSMTP"), stored);
}
