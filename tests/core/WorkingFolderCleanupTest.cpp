/*
 * Tests TempFileTracker, which remembers temporary files by path and deletes them on request, and
 * EmptyWorkingFolders, which at shutdown clears the working folders made by CreateWorkingFolders.
 * Each cleanup test flips DataFolders::settingsInProgramFolder to cover both layouts.
 */
#include "core/WorkingFolderCleanup.h"
#include "core/PathLookup.h"
#include "CoreTestFolders.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

void makeFiles(const fs::path& folder, std::initializer_list<const char*> names) {
    for (const char* name : names)
        writeFile(folder / name, "x");
}

bool present(const fs::path& p) {
    // symlink_status checks the entry itself without following it, so a dangling link still counts
    // as present.
    return fs::exists(fs::symlink_status(p));
}

} // namespace

TEST(TempFileTracker, RemembersAndRemovesOnlyItsFiles) {
    TempDir dir;
    makeFiles(dir.path(), {"ours.mp3", "theirs.mp3"});
    TempFileTracker tracker;
    tracker.track(dir / "ours.mp3");
    // A path with "." names the same file, so tracking it again adds no entry.
    tracker.track(dir.path() / "." / "ours.mp3"); // the same file once
    tracker.track(dir / "already gone.wav");
    // The missing wav is still tracked, which gives two entries: ours.mp3 once and the missing
    // file.
    EXPECT_EQ(tracker.files().size(), 2u);
    // The result is empty although one tracked file never existed, and theirs.mp3, which was never
    // tracked, survives.
    EXPECT_TRUE(tracker.removeTracked().empty());
    EXPECT_FALSE(present(dir / "ours.mp3"));
    EXPECT_TRUE(present(dir / "theirs.mp3"));
    EXPECT_TRUE(tracker.files().empty());
}

TEST(WorkingFolderCleanup, ShutdownEmptiesTheWorkingFoldersByTheirRules) {
    struct Case {
        bool settingsInProgramFolder;
        bool untrackedTempFileStays;
    };
    // With settings in the program folder even untracked temp files are removed; otherwise only
    // tracked ones go. In both layouts subfolders stay, and in the html folder only .htm files go,
    // in any letter case, while .html and .gif stay.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        ProgramFolderFixture layout;
        DataFolders f = layout.resolve();
        f.settingsInProgramFolder = c.settingsInProgramFolder;
        ASSERT_TRUE(CreateWorkingFolders(f, layout.root / "tmp").ok());
        makeFiles(f.screenDumpFolder, {"capture1.jpg", "capture2.bmp"});
        makeFiles(f.htmlFolder, {"links.htm", "OLD.HTM", "picture.gif", "page.html"});
        makeFiles(f.tempFolder, {"temp_banner.gif", "unknown.tmp"});
        fs::create_directories(f.screenDumpFolder / "kept");
        fs::create_directories(f.tempFolder / "sub");
        TempFileTracker tracker;
        tracker.track(f.tempFolder / "temp_banner.gif");

        EmptyWorkingFolders(f, tracker);

        EXPECT_FALSE(present(f.screenDumpFolder / "capture1.jpg"));
        EXPECT_FALSE(present(f.screenDumpFolder / "capture2.bmp"));
        EXPECT_TRUE(isFolder(f.screenDumpFolder / "kept"));
        EXPECT_FALSE(present(f.htmlFolder / "links.htm"));
        EXPECT_FALSE(present(f.htmlFolder / "OLD.HTM"));
        EXPECT_TRUE(present(f.htmlFolder / "picture.gif"));
        EXPECT_TRUE(present(f.htmlFolder / "page.html"));
        EXPECT_FALSE(present(f.tempFolder / "temp_banner.gif"));
        EXPECT_EQ(present(f.tempFolder / "unknown.tmp"), c.untrackedTempFileStays);
        EXPECT_TRUE(isFolder(f.tempFolder / "sub"));
        EXPECT_TRUE(tracker.files().empty());
    }
}

// With settings outside the program folder the temp folder is a private one inside the given tmp.
// Once emptied it is removed, but tmp itself stays.
TEST(WorkingFolderCleanup, APrivateTempFolderLeftEmptyIsRemoved) {
    ProgramFolderFixture layout;
    DataFolders f = layout.resolve();
    f.settingsInProgramFolder = false;
    ASSERT_TRUE(CreateWorkingFolders(f, layout.root / "tmp").ok());
    makeFiles(f.tempFolder, {"song.mp3"});
    TempFileTracker tracker;
    tracker.track(f.tempFolder / "song.mp3");
    EmptyWorkingFolders(f, tracker);
    EXPECT_FALSE(present(f.tempFolder));
    EXPECT_TRUE(isFolder(layout.root / "tmp"));
}
