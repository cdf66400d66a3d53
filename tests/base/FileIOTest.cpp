/*
 * Tests the atomic file replacement helpers. It checks that a writer killed in mid-write leaves
 * the old file, plus a named temporary where unnamed files aren't used, and that the next write
 * clears temporaries of writers that are gone. It also checks that a prepared replacement changes
 * nothing until committed, that a folder refusing new files keeps the old file, and that a long
 * range copy reports its progress. The killed-writer tests run the writer in a StoppedChild that
 * reaches stopHere before the test looks at the folder and kills it. Each test works in its own
 * TempDir and compares folder listings by name.
 */
#include "base/FileIO.h"
#include "support/FailureConditions.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

// Lists only the folder's direct entries by file name. They are sorted so that comparing with an
// expected vector does not depend on directory iteration order.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
pid_t endedProcess() {
    // The child exits at once and waitpid reaps it. The returned pid therefore names a process
    // that has already ended.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

} // namespace

// One point at which the writer is killed, and what the folder should then hold.
struct KilledWriteCase {
    const char* what;
    bool unnamedFiles;   // the file system allows unnamed files
    size_t stopAfter;    // bytes written when the writer is killed
    bool leavesLeftover; // a named temporary file stays behind the killed writer
};

class KilledWriteTest : public ::testing::TestWithParam<KilledWriteCase> {};

TEST_P(KilledWriteTest, TheOldFileStaysAndTheNextWriteLeavesNothingBehind) {
    const KilledWriteCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "Passwords.ini";
    const std::string old = "[a.gif]\r\nPassword=00\r\n";
    writeFile(file, old);
    // The content is 3 << 20 = 3,145,728 bytes, so the stop at 1 << 20 = 1,048,576 bytes in the
    // middle cases falls well inside the write.
    const std::string content(3 << 20, 'n');

    // The child starts replaceFileAtomically, writes the first stopAfter bytes and pauses at
    // stopHere. The rest is written only if it is let go, which never happens here.
    StoppedChild writer(
        [&] {
            replaceFileAtomically(file, [&](int fd) {
                writeAll(fd, std::string_view(content).substr(0, c.stopAfter));
                stopHere();
                return writeAll(fd, std::string_view(content).substr(c.stopAfter));
            });
        },
        !c.unnamedFiles);
    ASSERT_TRUE(writer.stopped());
    // While the writer is in the middle, only a file system without unnamed files shows its work.
    EXPECT_EQ(namesIn(dir.path()).size(), c.leavesLeftover ? 2u : 1u);
    // The child dies inside the writer callback, so the replacement never returns and nothing is
    // committed.
    writer.kill();

    // The kill leaves the original content in place. In the named cases the temporary still sits
    // beside it, which makes two entries.
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(namesIn(dir.path()).size(), c.leavesLeftover ? 2u : 1u);
    // The next atomic write of the same file must clear the killed writer's leftover, leaving
    // Passwords.ini alone with the new text.
    ASSERT_TRUE(writeFileAtomically(file, "next"));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Passwords.ini"});
    EXPECT_EQ(readFile(file), "next");
}

// The cases cross both file-system kinds with a stop before the first byte and one at 1 MiB; only
// the named kinds expect a leftover.
INSTANTIATE_TEST_SUITE_P(Points, KilledWriteTest,
                         ::testing::Values(KilledWriteCase{"unnamed, before the first byte", true, 0, false},
                                           KilledWriteCase{"unnamed, in the middle", true, 1 << 20, false},
                                           KilledWriteCase{"named, before the first byte", false, 0, true},
                                           KilledWriteCase{"named, in the middle", false, 1 << 20, true}));

TEST(FileIO, OnlyLeftoversOfWritersThatAreGoneAreRemoved) {
    TempDir dir;
    const fs::path file = dir / "site.gif";
    writeFile(file, "old");
    // The paused child supplies the pid of a writer still alive, and endedProcess supplies one
    // that is gone.
    StoppedChild living([] { stopHere(); });
    ASSERT_TRUE(living.stopped());
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(living.pid());

    // Each candidate name and whether the next write of site.gif deletes it. Only the dotted
    // .site.gif.saving- names with a dead pid and one number, or with the bare older number, are
    // removed. A live pid, another file's name, a non-numeric suffix, an extra number or a missing
    // leading dot all keep the file.
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".site.gif.saving-" + dead + "-123456", true},   // its writer was killed
        {".site.gif.saving-987654321", true},             // named by an earlier version, writer unknown
        {".site.gif.saving-" + alive + "-123456", false}, // its writer is still at work
        {".other.gif.saving-" + dead + "-123456", false}, // another file's
        {".site.gif.saving-notes", false},                // the user's own files
        {".site.gif.saving-" + dead + "-1-2", false},
        {"site.gif.saving-" + dead + "-123456", false},
    };
    for (const auto& c : cases)
        writeFile(dir / c.name, "leftover");

    // The write of site.gif triggers the cleanup checked below.
    ASSERT_TRUE(writeFileAtomically(file, "new"));

    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_EQ(readFile(file), "new");
}

TEST(FileIO, APreparedReplacementChangesNothingUntilItIsCommitted) {
    TempDir dir;
    const fs::path file = dir / "key.kry";
    writeFile(file, "old");
    ::chmod(file.c_str(), 0600);
    {
        // A replacement that goes out of scope without commit must leave the old content and no
        // temporary file behind.
        auto dropped = FileReplacement::prepare(file, [](int fd) { return writeAll(fd, "dropped"); });
        ASSERT_TRUE(dropped);
        EXPECT_EQ(readFile(file), "old");
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"key.kry"});

    // The trailing && false makes the callback fail after some bytes are written. prepare must
    // then return nothing and remove the partial file.
    EXPECT_FALSE(FileReplacement::prepare(file, [](int fd) { return writeAll(fd, "half") && false; }));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"key.kry"});

    // The replacement is fully written but invisible until commit; reading the file still gives
    // the old text.
    auto kept = FileReplacement::prepare(file, [](int fd) { return writeAll(fd, "new"); });
    ASSERT_TRUE(kept);
    EXPECT_EQ(readFile(file), "old");
    ASSERT_TRUE(kept->commit());
    EXPECT_EQ(readFile(file), "new");
    // The 0600 mode set on the old file is carried over to the committed file.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"key.kry"});
}

TEST(FileIO, AFolderThatCannotTakeFilesKeepsTheOldOne) {
    TempDir dir;
    fs::create_directory(dir / "closed");
    const fs::path file = dir / "closed" / "Passwords.ini";
    writeFile(file, "old");
    // With only read and exec on the folder, the file can be read but no new entry can be created
    // there, so no temporary can be made.
    fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    bool written;
    {
        PermissionsBind bind;
        written = writeFileAtomically(file, "new");
    }
    // Write permission is restored right after the write, before the checks, so the folder is
    // writable again whatever they find.
    fs::permissions(dir / "closed", fs::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(namesIn(dir / "closed"), std::vector<std::string>{"Passwords.ini"});
}

TEST(FileIO, ALongCopyTellsHowFarItGot) {
    TempDir dir;
    // With progress reported in one-mebibyte pieces (1,048,576 bytes), 2,500,000 bytes gives at
    // least three reports.
    const std::string data(2500000, 'd');
    writeFile(dir / "in", "xyz" + data);
    for (const long long offset : {0LL, 3LL}) { // the in-kernel copy and the buffered one
        SCOPED_TRACE(offset);
        const int in = ::open((dir / "in").c_str(), O_RDONLY);
        const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<long long> heard;
        // From offset 0 the whole file is copied: 3 + 2,500,000 = 2,500,003 bytes. From offset 3
        // the xyz prefix is skipped and 2,500,000 bytes are copied.
        const long long length =
            offset == 0 ? 3 + static_cast<long long>(data.size()) : static_cast<long long>(data.size());
        ASSERT_TRUE(copyRange(in, offset, length, out, [&](long long copied) { heard.push_back(copied); }));
        ::close(in);
        ::close(out);
        ASSERT_GE(heard.size(), 3u); // pieces of one mebibyte
        // Progress values are running totals, so they never decrease and the last one equals the
        // full length.
        EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
        EXPECT_EQ(heard.back(), length);
        // The output must equal the input from the offset onward.
        EXPECT_EQ(readFile(dir / "out"), readFile(dir / "in").substr(static_cast<size_t>(offset)));
    }
}
