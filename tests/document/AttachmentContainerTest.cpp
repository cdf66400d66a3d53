#include "document/AttachmentContainer.h"
#include "support/TestFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace cl;
using namespace cl::test;

namespace {

// Writes `gif` and the container for `index` into `target`, as a save does.
bool writeWithContainer(const std::filesystem::path& target, std::string_view gif,
                        const std::filesystem::path& source, AttachmentIndex& index) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = ::write(fd, gif.data(), gif.size()) == static_cast<ssize_t>(gif.size());
    ok = ok && WriteAttachmentContainer(fd, static_cast<long long>(gif.size()), source, index);
    ::close(fd);
    return ok;
}

} // namespace

TEST(AttachmentContainer, OffsetsCountFromTheFileStart) {
    TempDir dir;
    writeFile(dir / "a-attachment.1", std::string(10, 'a'));
    writeFile(dir / "b-attachment.2", std::string(20, 'b'));
    AttachmentIndex index;
    ASSERT_TRUE(index.addPending(dir / "a-attachment.1"));
    ASSERT_TRUE(index.addPending(dir / "b-attachment.2"));
    ASSERT_EQ(index.lines[0].size() + index.lines[1].size() + 4, 120u); // the index text is 120 bytes

    const std::string gif = std::string(999, 'G') + '\x3B';
    ASSERT_TRUE(writeWithContainer(dir / "c.gif", gif, {}, index));
    const std::string file = readFile(dir / "c.gif");
    EXPECT_EQ(file.size(), 1160u);
    EXPECT_EQ(index.entry(0).offset, "000001130");
    EXPECT_EQ(index.entry(0).offsetCopy, "000001130");
    EXPECT_EQ(index.entry(1).offset, "000001140");
    EXPECT_EQ(index.entry(1).storage, "S");
    EXPECT_EQ(index.diskPaths[0], "x");
    EXPECT_EQ(file.substr(1000, 5), "|x|x|");
    EXPECT_EQ(file.substr(1125, 5), "|z|z|");
    EXPECT_EQ(file.substr(1130), std::string(10, 'a') + std::string(20, 'b'));
    EXPECT_EQ(index.lines[0], " a-attachment.1 | N | 000001130 | 10 |  | S | 000001130 | ");

    // Read back, then saved again without changes: the same container bytes.
    AttachmentIndex read = ReadAttachmentIndex(dir / "c.gif");
    EXPECT_EQ(read.lines, index.lines);
    ASSERT_TRUE(writeWithContainer(dir / "again.gif", gif, dir / "c.gif", read));
    EXPECT_EQ(readFile(dir / "again.gif"), file);
}

TEST(AttachmentContainer, ANameWithTheOffsetDigitsKeepsItsName) {
    TempDir dir;
    const std::string name = "000001130.txt";
    writeFile(dir / name, "x");
    AttachmentIndex index;
    ASSERT_TRUE(index.addPending(dir / name));
    const size_t lineLength = index.lines[0].size() + 2;
    ASSERT_TRUE(writeWithContainer(dir / "c.gif", std::string(1130 - lineLength - 10, 'G'), {}, index));
    const AttachmentEntry e = index.entry(0);
    EXPECT_EQ(e.name, name);
    EXPECT_EQ(e.offset, "000001130");
    EXPECT_EQ(e.offsetCopy, "000001130");
}

TEST(AttachmentContainer, FindsMarkersInAnyCaseAndAcrossPieces) {
    TempDir dir;
    std::string data(70000, 'q');
    data.replace(32766, 5, "|X|x|"); // across the first 32768-byte piece
    writeFile(dir / "f", data);
    EXPECT_EQ(FindMarker(dir / "f", "|x|x|"), 32766);
    EXPECT_EQ(FindMarker(dir / "f", "|z|z|"), -1);
    EXPECT_EQ(FindMarker(dir / "missing", "|x|x|"), -1);
}

TEST(AttachmentContainer, AMarkerInsideTheFirst95BytesDoesNotCount) {
    TempDir dir;
    const std::string index = " a | N | 000000200 | 1 |  | S | 000000200 | \r\n";
    for (auto [at, expected] : {std::pair{90, 0u}, {94, 0u}, {95, 1u}, {200, 1u}}) {
        std::string data(static_cast<size_t>(at), 'G');
        data += "|x|x|" + index + "|z|z|" + "D";
        writeFile(dir / "f.gif", data);
        EXPECT_EQ(ReadAttachmentIndex(dir / "f.gif").size(), expected) << at;
    }
}

TEST(AttachmentContainer, ExtractionCopiesExactlyTheEntryOrNothing) {
    TempDir dir;
    writeFile(dir / "payload.bin", std::string("\0\1\2payload", 10));
    AttachmentIndex index;
    ASSERT_TRUE(index.addPending(dir / "payload.bin", "about it"));
    // A pending entry copies its disk file.
    ASSERT_TRUE(ExtractAttachment(dir / "none.gif", index, 0, dir / "pending.out"));
    EXPECT_EQ(readFile(dir / "pending.out"), readFile(dir / "payload.bin"));

    ASSERT_TRUE(writeWithContainer(dir / "c.gif", std::string(300, 'G'), {}, index));
    AttachmentIndex read = ReadAttachmentIndex(dir / "c.gif");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.entry(0).infoText(), "about it");
    ASSERT_TRUE(ExtractAttachment(dir / "c.gif", read, 0, dir / "stored.out"));
    EXPECT_EQ(readFile(dir / "stored.out"), readFile(dir / "payload.bin"));

    AttachmentEntry broken = read.entry(0);
    broken.size = "1000";
    read.setEntry(0, broken);
    EXPECT_FALSE(ExtractAttachment(dir / "c.gif", read, 0, dir / "past-end.out"));
    EXPECT_FALSE(std::filesystem::exists(dir / "past-end.out"));
}

TEST(AttachmentContainer, OnlyBareFileNamesLeaveTheContainer) {
    for (const char* good : {"song.mp3", "Site sound.wav", "..hidden", "a..b"}) EXPECT_TRUE(IsSafeAttachmentName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "a|b"})
        EXPECT_FALSE(IsSafeAttachmentName(bad)) << bad;
}

TEST(AttachmentContainer, SpaceCheckRefusesWhatCannotFit) {
    TempDir dir;
    AttachmentIndex small;
    EXPECT_TRUE(CheckAttachmentSpace(small, dir.path()));
    AttachmentIndex huge;
    AttachmentEntry e;
    e.name = "huge.bin";
    e.size = "900000000000000000";
    huge.lines.push_back(e.line());
    huge.diskPaths.emplace_back("x");
    EXPECT_FALSE(CheckAttachmentSpace(huge, dir.path()));
}
