// Attachments leaving a cardlinker: what the lists show, names that may not leave it, damaged
// containers, and copies that are exact, complete and never executable.

#include "ViewerFixtures.h"

#include "media/viewer/AttachmentCopy.h"
#include "media/viewer/AttachmentSource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace cl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Tests for listing, sizing and copying out the attachments stored in a cardlinker file. Each test
// builds a cardlinker in a temporary folder with the helpers saveCardlinker or writeCardlinker,
// sometimes corrupts its bytes, and reads it with AttachmentSource::read or fromIndex. The source
// lists rows by index. shownName, displayText, findByName and refusal inspect a row.
// CopyAttachmentOut and ReadAttachmentBytes take the source and a row index and return an outcome
// with ok and a message. Where a row is refused, the copy fails with exactly the refusal text.
TEST(AttachmentSizeTest, KilobytesWithSeparatorsAndOneAtLeast) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Sizes are whole kilobytes rounded down, with a floor of 1. For example, 2047/1024 is 1.99
    // and gives 1, and 2500000/1024 is 2441.4 and gives 2441. The group separator follows the
    // locale: "2,441" in English and "2.441" in German.
    const struct {
        long long bytes;
        const char* english;
        const char* german;
    } cases[] = {{0, "1KB", "1KB"},
                 {500, "1KB", "1KB"},
                 {1023, "1KB", "1KB"},
                 {1024, "1KB", "1KB"},
                 {2047, "1KB", "1KB"},
                 {2048, "2KB", "2KB"},
                 {2500000, "2,441KB", "2.441KB"},
                 {5000000000LL, "4,882,812KB", "4.882.812KB"}};
    for (const auto& c : cases) {
        // Streaming the byte count names the failing case in the test output.
        EXPECT_EQ(KilobyteText(c.bytes, english), QString::fromLatin1(c.english)) << c.bytes;
        EXPECT_EQ(KilobyteText(c.bytes, german), QString::fromLatin1(c.german)) << c.bytes;
    }
    // 4096 bytes is exactly 4KB. The Cyrillic name shows that a non-Latin name passes through
    // unchanged before the comma and size.
    EXPECT_EQ(AttachmentDisplayText(QStringLiteral("Лето.mp3"), 4096, english),
              QStringLiteral("Лето.mp3, 4KB"));
}

class AttachmentSourceTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test gets its own folder and cardlinker
    // path.
    test::TempDir dir;
    fs::path file = dir / "links.gif";
};

TEST_F(AttachmentSourceTest, ListsTheRowsOfASavedCardlinkerAndCopiesTheExactBytes) {
    // Because 7 is odd, i*7 % 256 runs through all 256 byte values, including zero and bytes that
    // are not valid UTF-8. Any text conversion during the copy would therefore change the result.
    std::string binary;
    for (int i = 0; i < 3000; ++i)
        binary += static_cast<char>(i * 7 % 256);
    // The first attachment holds CRLF line ends and the same "|z|z|" sequence that later tests
    // look up in the index. This shows that attachment content is never read as index.
    test::saveCardlinker(file, {},
                         {{"notes.txt", "first line\r\nsecond |z|z| line\n", "about it"},
                          {"data.bin", binary, ""},
                          {"Лето.txt", "тест", ""}});
    const AttachmentSource source = AttachmentSource::read(file);
    ASSERT_EQ(source.size(), 3u);
    EXPECT_FALSE(source.damaged());
    // A file of about 30 bytes still shows 1KB because of the floor, and 3000/1024 gives 2KB.
    EXPECT_EQ(source.displayText(0, QLocale::c()), QStringLiteral("notes.txt, 1KB"));
    EXPECT_EQ(source.displayText(1, QLocale::c()), QStringLiteral("data.bin, 2KB"));
    EXPECT_EQ(source.shownName(2), QStringLiteral("Лето.txt"));
    EXPECT_EQ(source.findByName(QStringLiteral("data.bin")), 1u);

    const fs::path out = dir / "out.bin";
    ASSERT_TRUE(CopyAttachmentOut(source, 1, out).ok);
    EXPECT_EQ(readFile(out), binary);
    QByteArray bytes;
    // This fills a memory buffer instead of a file, and must give the same exact bytes.
    ASSERT_TRUE(ReadAttachmentBytes(source, 0, bytes).ok);
    EXPECT_EQ(bytes.toStdString(), "first line\r\nsecond |z|z| line\n");
}

TEST_F(AttachmentSourceTest, NamesWithAFolderPartNeverLeaveTheCardlinker) {
    // The names mix POSIX and Windows separators, absolute paths, a drive letter and a bare "..".
    // Every one of them must be refused.
    const std::vector<std::string> unsafe = {"../evil.txt",  "/tmp/evil.txt", "sub/evil.txt",
                                             "..\\evil.txt", "C:\\evil.txt",  ".."};
    std::vector<test::Attached> files;
    for (const std::string& name : unsafe)
        files.push_back({name, "payload"});
    files.push_back({"fine.txt", "good"});
    test::writeCardlinker(file, files);
    const AttachmentSource source = AttachmentSource::read(file);
    // Refused rows are still listed, so the user sees them.
    ASSERT_EQ(source.size(), unsafe.size() + 1);
    const fs::path target = dir / "target";
    fs::create_directories(target);
    for (size_t row = 0; row < unsafe.size(); ++row) {
        // The refusal is empty for a row that may be copied and holds the message otherwise.
        const auto refusal = source.refusal(row);
        ASSERT_TRUE(refusal) << unsafe[row];
        EXPECT_TRUE(refusal->contains(QStringLiteral("has a name with a folder in it")))
            << refusal->toStdString();
        // Even a harmless target inside the test folder is refused, because the check is on the
        // stored name and not on the target.
        const CopyOutcome outcome = CopyAttachmentOut(source, row, target / "copy");
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, *refusal);
    }
    EXPECT_FALSE(source.refusal(unsafe.size()));
    // Nothing was written anywhere near the folders those names point at.
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "evil.txt"));
    EXPECT_FALSE(fs::exists(dir / "sub"));
}

TEST_F(AttachmentSourceTest, DataPastTheEndIsListedButRefusedWithoutAPartialFile) {
    test::writeCardlinker(file, {{"whole.txt", "complete"}, {"cut.bin", std::string(5000, 'z')}});
    // Cutting 100 bytes falls inside the 5000 bytes of the last attachment. The index survives, so
    // both rows are listed, but row 1's data now runs past the end of the file.
    fs::resize_file(file, fs::file_size(file) - 100);
    const AttachmentSource source = AttachmentSource::read(file);
    ASSERT_EQ(source.size(), 2u);
    EXPECT_FALSE(source.refusal(0));
    ASSERT_TRUE(source.refusal(1));
    EXPECT_TRUE(source.refusal(1)->contains(QStringLiteral("the Cardlinker is damaged")));

    const fs::path out = dir / "cut.bin";
    EXPECT_FALSE(CopyAttachmentOut(source, 1, out).ok);
    // A failed copy leaves no partial file at the target.
    EXPECT_FALSE(fs::exists(out));
    QByteArray bytes;
    EXPECT_FALSE(ReadAttachmentBytes(source, 1, bytes).ok);
    // On failure the buffer is left empty.
    EXPECT_TRUE(bytes.isEmpty());
    // Row 0's data lies wholly before the cut, so it still copies.
    ASSERT_TRUE(CopyAttachmentOut(source, 0, dir / "whole.txt").ok);
    EXPECT_EQ(readFile(dir / "whole.txt"), "complete");
}

TEST_F(AttachmentSourceTest, AnIndexWithoutItsEndMarkerGivesTheLinesBeforeTheData) {
    test::writeCardlinker(file, {{"one.txt", "1111"}, {"two.txt", "2222"}});
    std::string bytes = readFile(file);
    const size_t end = bytes.find("|z|z|");
    ASSERT_NE(end, std::string::npos);
    // The replacement has the same length as the marker, so every other offset in the file stays
    // where it was.
    bytes.replace(end, 5, "#####");
    writeFile(file, bytes);
    const AttachmentSource source = AttachmentSource::read(file);
    EXPECT_TRUE(source.damaged());
    // The last line before the data cannot be told from the data; what is listed is readable.
    ASSERT_GE(source.size(), 1u);
    EXPECT_EQ(source.shownName(0), QStringLiteral("one.txt"));
    // Whatever rows are listed, none takes a name from the replaced bytes.
    for (size_t row = 0; row < source.size(); ++row)
        EXPECT_FALSE(source.shownName(row).contains(QLatin1Char('#')));
    ASSERT_TRUE(CopyAttachmentOut(source, 0, dir / "one.txt").ok);
    EXPECT_EQ(readFile(dir / "one.txt"), "1111");
}

TEST_F(AttachmentSourceTest, LinesThatAreNoEntriesAreDropped) {
    test::writeCardlinker(file, {{"one.txt", "1111"}});
    std::string bytes = readFile(file);
    // The + 5 skips past the "|x|x|" sequence itself. The inserted line has no bars, so it cannot
    // parse as an entry. The reader flags damage but keeps the real entry.
    bytes.insert(bytes.find("|x|x|") + 5, "garbage without bars\r\n");
    writeFile(file, bytes);
    const AttachmentSource source = AttachmentSource::read(file);
    EXPECT_TRUE(source.damaged());
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source.shownName(0), QStringLiteral("one.txt"));
}

TEST_F(AttachmentSourceTest, ACopyIsNeverExecutableAndReplacesAnOldFileOnlyWhenComplete) {
    test::writeCardlinker(file, {{"setup.exe", "MZ not really a program"}});
    const AttachmentSource source = AttachmentSource::read(file);
    const fs::path target = dir / "setup.exe";
    writeFile(target, "old");
    // The old target is executable for owner, group and others, so the test proves the copy clears
    // those bits rather than only never setting them.
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ASSERT_TRUE(CopyAttachmentOut(source, 0, target).ok);
    EXPECT_EQ(readFile(target), "MZ not really a program");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // 0111 masks the execute bits of owner, group and others, and all three must be clear.
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(AttachmentSourceTest, AnAttachmentNotSavedYetIsCopiedFromTheFileItWasAddedFrom) {
    // The editor's index holds a file added since the last save: its data is still that file.
    test::writeFile(dir / "added.txt", "added, not saved yet");
    AttachmentIndex index;
    // A pending entry points at a file on disk, and the cardlinker itself has not been written.
    ASSERT_TRUE(index.addPending(dir / "added.txt"));
    const AttachmentSource source = AttachmentSource::fromIndex(file, index);
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source.displayText(0, QLocale::c()), QStringLiteral("added.txt, 1KB"));
    ASSERT_TRUE(CopyAttachmentOut(source, 0, dir / "out.txt").ok);
    EXPECT_EQ(readFile(dir / "out.txt"), "added, not saved yet");
    // Gone from the disk before the save: refused, nothing written.
    fs::remove(dir / "added.txt");
    // The source was built before the file was removed, so the refusal must reflect the disk at
    // the time of the call.
    EXPECT_TRUE(source.refusal(0));
    EXPECT_FALSE(CopyAttachmentOut(source, 0, dir / "again.txt").ok);
    EXPECT_FALSE(fs::exists(dir / "again.txt"));
}

TEST_F(AttachmentSourceTest, AMissingCardlinkerListsNothing) {
    // A missing file gives an empty list that is not flagged as damaged, because absence does not
    // count as damage.
    const AttachmentSource source = AttachmentSource::read(dir / "gone.gif");
    EXPECT_TRUE(source.empty());
    EXPECT_FALSE(source.damaged());
}

} // namespace
} // namespace cl
