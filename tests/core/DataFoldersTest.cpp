/*
 * Tests how folders are found and made: which program folder is chosen, where every derived folder
 * lies, the per-user fallback for a read-only program folder, and the creation of working folders,
 * which stops at the first failure. Missing data folders are reported but never created. It also
 * tests the writability check and the detection of optional modules from file names.
 * ProgramFolderFixture supplies each temporary layout.
 */
#include "core/FileSecretStore.h"
#include "core/OptionalModules.h"
#include "core/PathLookup.h"
#include "core/SettingsStore.h"
#include "CoreTestFolders.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

TEST(ProgramFolder, IsChosenByOptionThenVariableThenExecutableThenXdg) {
    TempDir dir;
    fs::create_directories(dir / "withData" / "cardlinkers"); // any case of the name
    fs::create_directories(dir / "withoutData");
    struct Case {
        std::optional<std::string> option, variable;
        fs::path executable, expected;
    };
    // In order: the option beats the variable; without an option, the variable wins; empty texts
    // count as unset, so the executable's folder with data is used; an executable folder with no
    // cardlinkers folder falls back to xdg/cardlinker.
    const Case cases[] = {
        {"/opt/a", "/opt/b", dir / "withData", "/opt/a"},
        {std::nullopt, "/opt/b", dir / "withData", "/opt/b"},
        {"", "", dir / "withData", dir / "withData"},
        {std::nullopt, std::nullopt, dir / "withoutData", dir / "xdg" / "cardlinker"},
    };
    for (const auto& c : cases) {
        FolderSources s;
        s.homeOption = c.option;
        s.homeVariable = c.variable;
        s.executableFolder = c.executable;
        s.xdgDataHome = dir / "xdg";
        EXPECT_EQ(ChooseProgramFolder(s), c.expected) << c.executable;
    }
}

TEST(DataFolders, EveryFolderIsAFullPathBelowTheProgramFolder) {
    ProgramFolderFixture layout;
    fs::create_directories(layout.program / "html"); // found in any case of its name
    const DataFolders f = layout.resolve();
    // Expected paths are built from the canonical program path, as the resolved folders are, and
    // every one ends in a separator.
    const fs::path program = fs::canonical(layout.program);
    struct Case {
        fs::path actual, expected;
    };
    const Case cases[] = {
        {f.programFolder, program.string() + "/"},
        {f.DataRoot, program.string() + "/Cardlinkers/"},
        {f.CollectionsRoot, program.string() + "/Cardlinkers/Collections/"},
        {f.ChannelsRoot, program.string() + "/Cardlinkers/Channels/"},
        {f.SettingsFolder, program.string() + "/Settings/"},
        {f.programSettingsFolder, program.string() + "/Settings/"},
        {f.htmlFolder, program.string() + "/html/"},
        {f.screenDumpFolder, program.string() + "/Screen Dump/"},
        {f.signatureFolder, program.string() + "/Signature/"},
        {f.skinsFolder, program.string() + "/Skins/"},
        {f.modulesFolder, program.string() + "/Modules/"},
        {f.passwordsFolder, program.string() + "/Passwords/"},
        {f.helpFolder, program.string() + "/help/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_TRUE(f.settingsInProgramFolder);
    EXPECT_FALSE(isFolder(f.SettingsFolder)); // created later, with the working folders
}

TEST(DataFolders, AMissingProgramFolderStopsTheStart) {
    TempDir dir;
    FolderSources s;
    s.homeOption = (dir / "nowhere").string();
    const FolderResolution r = ResolveFolders(s);
    // The whole message is compared, including the path that could not be found.
    EXPECT_EQ(r.error, "Path " + (dir / "nowhere").string() + " does not exist!");
}

TEST(DataFolders, AProgramFolderThatCannotBeWrittenKeepsEverythingItWritesPerUser) {
    ProgramFolderFixture layout;
    // Read and search for everyone, write for no one.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(layout.program, readOnly);
    DataFolders f = layout.resolve();
    EXPECT_FALSE(f.settingsInProgramFolder);
    // The per-user folder lies in the XDG config home, under "Cardlinker settings".
    const fs::path perUser = (layout.root / "config" / "Cardlinker settings").string() + "/";
    EXPECT_EQ(f.SettingsFolder, perUser);
    EXPECT_TRUE(isFolder(f.SettingsFolder));

    SettingsStore store(std::make_shared<FileSecretStore>(layout.root / "key"));
    store.LoadSettings(f, {1024, 768});
    // Nothing has been written there yet, so there are no preferences to load.
    EXPECT_TRUE(store.preferencesMissing());
    EXPECT_EQ(store.preferencesFile(), f.SettingsFolder / "Preferences.ini");

    // The superuser could still create folders there, so the test sees every user's view: nothing
    // is made in the program folder.
    const WorkingFoldersResult w = CreateWorkingFolders(f, layout.root / "tmp");
    // Write permission is restored before the assertion below, so the temporary folder can still
    // be removed if that assertion ends the test.
    fs::permissions(layout.program, fs::perms::owner_all);
    ASSERT_TRUE(w.ok()) << w.error;
    // The working folders move below the per-user folder; HTML is spelled in capitals there.
    EXPECT_EQ(f.htmlFolder, perUser / "HTML/");
    EXPECT_EQ(f.screenDumpFolder, perUser / "Screen Dump/");
    EXPECT_EQ(f.signatureFolder, perUser / "Signature/");
    for (const fs::path& folder : {f.htmlFolder, f.screenDumpFolder, f.signatureFolder})
        EXPECT_TRUE(isFolder(folder)) << folder;
    for (const char* name : {"Temp", "HTML", "Screen Dump", "Settings", "Signature"})
        EXPECT_FALSE(fs::exists(layout.program / name)) << name;
    // The temp folder lies inside the system temp folder and is open to its owner alone, with mode
    // 0700.
    EXPECT_TRUE(f.tempFolderIsPrivate);
    EXPECT_TRUE(isInsideFolder(f.tempFolder, layout.root / "tmp"));
    EXPECT_EQ(fs::status(f.tempFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(w.dataFoldersMissing());
}

TEST(DataFolders, MissingWorkingFoldersAreCreated) {
    ProgramFolderFixture layout;
    DataFolders f = layout.resolve();
    const WorkingFoldersResult w = CreateWorkingFolders(f, layout.root / "tmp");
    ASSERT_TRUE(w.ok()) << w.error;
    for (const char* name : {"Temp", "HTML", "Screen Dump", "Settings", "Signature"})
        EXPECT_TRUE(isFolder(layout.program / name)) << name;
    // With a writable program folder, the temp folder lies in it and is not made private.
    EXPECT_EQ(f.tempFolder, f.programFolder / "Temp/");
    EXPECT_FALSE(f.tempFolderIsPrivate);
    EXPECT_FALSE(w.dataFoldersMissing());
}

TEST(DataFolders, AFolderThatCannotBeCreatedStopsTheRest) {
    ProgramFolderFixture layout;
    // A plain file named "Screen Dump" blocks that folder. HTML is created before it, and
    // Signature, which comes after it, is not created.
    writeFile(layout.program / "Screen Dump", "a file in the folder's place");
    DataFolders f = layout.resolve();
    const WorkingFoldersResult w = CreateWorkingFolders(f, layout.root / "tmp");
    EXPECT_EQ(w.error, "Cannot create " + f.programFolder.string() + "Screen Dump/");
    EXPECT_TRUE(isFolder(layout.program / "HTML"));
    EXPECT_FALSE(isFolder(layout.program / "Signature"));
}

TEST(DataFolders, MissingDataFoldersAreReportedAndNeverCreated) {
    struct Case {
        bool cardlinkers, collections;
    };
    // Both folders present, Cardlinkers without Collections, and neither.
    const Case cases[] = {{true, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        ProgramFolderFixture layout;
        // Collections goes first, because fs::remove only deletes an empty folder.
        if (!c.collections) fs::remove(layout.program / "Cardlinkers" / "Collections");
        if (!c.cardlinkers) fs::remove(layout.program / "Cardlinkers");
        DataFolders f = layout.resolve();
        const WorkingFoldersResult w = CreateWorkingFolders(f, layout.root / "tmp");
        ASSERT_TRUE(w.ok()) << w.error;
        EXPECT_EQ(w.cardlinkersFolderPresent, c.cardlinkers);
        EXPECT_EQ(w.collectionsFolderPresent, c.collections);
        // In these cases dataFoldersMissing follows whether Collections is present.
        EXPECT_EQ(w.dataFoldersMissing(), !c.collections);
        // Reporting a missing Collections folder does not create it.
        EXPECT_EQ(isFolder(f.CollectionsRoot), c.collections);
    }
    // The exact text, including its "\n\r\n\r" line breaks.
    EXPECT_EQ(
        kMissingFoldersMessage,
        "Sorry, but either the Cardlinkers or Collections folder is missing. Please check that you have all "
        "the correct folders in place before trying to run again!\n\r\n\rShutting down Cardlinker...");
}

TEST(DataFolders, FolderWritabilityIsTestedByBitsAndByAProbe) {
    TempDir dir;
    fs::create_directories(dir / "open");
    fs::create_directories(dir / "closed");
    // Read and search only, so the write bits already show the folder cannot be written.
    fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(isFolderWritable(dir / "open"));
    EXPECT_FALSE(isFolderWritable(dir / "closed"));
    EXPECT_FALSE(isFolderWritable(dir / "missing"));
    EXPECT_TRUE(fs::is_empty(dir / "open")); // the probe file is gone
    // Restored so that the temporary folder can be removed.
    fs::permissions(dir / "closed", fs::perms::owner_all);
}

TEST(OptionalModules, EachFileAddsItsFeature) {
    struct Case {
        std::vector<std::string> files;
        bool mp3, stub, activity;
        size_t soundModules;
    };
    // No files give no features. Two .esp files, whatever the case of the extension, count as two
    // sound modules, and readme.txt is ignored. ZIPSFX32.BIN and KvtmMon.dll bring the installer
    // stub and the activity module.
    const Case cases[] = {
        {{}, false, false, false, 0},
        {{"Zuvuv.esp", "other.ESP", "readme.txt"}, true, false, false, 2},
        {{"zuvuv.ESP", "ZIPSFX32.BIN", "KvtmMon.dll"}, true, true, true, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const auto& name : c.files)
            writeFile(dir / name, "x");
        fs::create_directories(dir / "folder.esp"); // a folder is no module
        const OptionalModules m = FindOptionalModules(dir.path());
        EXPECT_EQ(m.mp3PlayerAvailable, c.mp3);
        EXPECT_EQ(m.installerStub.has_value(), c.stub);
        EXPECT_EQ(m.activityModule.has_value(), c.activity);
        EXPECT_EQ(m.soundPlayerModules.size(), c.soundModules);
    }
}
