/*
 * Tests the container written after a GIF: a start marker, an index of attachment lines, an end
 * marker, then the attached bytes, with offsets counted from the file start. writeWithContainer
 * saves as the program does and gifOfSize builds GIFs of exact length; the tests read indexes
 * back, search markers, extract, check names, edit, reorder and check space.
 */
#include "document/AttachmentContainer.h"
#include "document/GifFile.h"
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
    // The container goes straight after the GIF bytes, and the GIF's size is passed so the offsets
    // written into the index count from the file start.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = ::write(fd, gif.data(), gif.size()) == static_cast<ssize_t>(gif.size());
    ok = ok && WriteAttachmentContainer(fd, static_cast<long long>(gif.size()), source, index);
    ::close(fd);
    return ok;
}

// A complete GIF of exactly `size` bytes (17, or 19 and more): a screen without colours, one
// comment as padding, the trailer.
std::string gifOfSize(size_t size) {
    // Header, a 1 by 1 screen with no colour table and the comment-extension introducer make 15
    // bytes; the comment terminator and the trailer add the last 2.
    std::string gif("GIF89a\x01\x00\x01\x00\x00\x00\x00\x21\xFE", 15);
    size_t left = size - gif.size() - 2; // for the comment's sub-blocks
    while (left > 0) {
        size_t piece = std::min<size_t>(left - 1, 255);
        // Example: size 274 leaves 257 bytes; a 255-byte block would leave 1, a lone zero length
        // that would end the comment, so it becomes 254 and a 1-byte block follows.
        if (left - 1 - piece == 1) --piece; // a sub-block needs two bytes at least
        gif += static_cast<char>(piece);
        gif.append(piece, 'c');
        left -= piece + 1;
    }
    gif += '\0';
    return gif + '\x3B';
}

} // namespace

TEST(AttachmentContainer, ATestGifHasTheSizeAskedFor) {
    // 272, 273 and 274 fall around one full 255-byte sub-block, where the split rule matters.
    for (size_t size : {17u, 19u, 90u, 272u, 273u, 274u, 1000u}) {
        const std::string gif = gifOfSize(size);
        EXPECT_EQ(gif.size(), size);
        EXPECT_EQ(measureGif(gif).end, size);
    }
}

TEST(AttachmentContainer, OffsetsCountFromTheFileStart) {
    TempDir dir;
    writeFile(dir / "a-attachment.1", std::string(10, 'a'));
    writeFile(dir / "b-attachment.2", std::string(20, 'b'));
    AttachmentIndex index;
    ASSERT_TRUE(index.addPending(dir / "a-attachment.1"));
    ASSERT_TRUE(index.addPending(dir / "b-attachment.2"));
    ASSERT_EQ(index.line(0).size() + index.line(1).size() + 4, 120u); // the index text is 120 bytes

    const std::string gif = gifOfSize(1000);
    ASSERT_TRUE(writeWithContainer(dir / "c.gif", gif, {}, index));
    const std::string file = readFile(dir / "c.gif");
    // 1000 GIF bytes, the 5-byte start marker at 1000, 120 bytes of index, the end marker at 1125,
    // then 10 bytes of a at 1130 and 20 of b at 1140: 1160 in all.
    EXPECT_EQ(file.size(), 1160u);
    EXPECT_EQ(index.entry(0).offset, "000001130");
    EXPECT_EQ(index.entry(0).offsetCopy, "000001130");
    EXPECT_EQ(index.entry(1).offset, "000001140");
    EXPECT_EQ(index.entry(1).storage, "S");
    // After writing, the entries are stored ones whose disk path is the placeholder x.
    EXPECT_EQ(index.diskPath(0), "x");
    EXPECT_EQ(file.substr(1000, 5), "|x|x|");
    EXPECT_EQ(file.substr(1125, 5), "|z|z|");
    EXPECT_EQ(file.substr(1130), std::string(10, 'a') + std::string(20, 'b'));
    EXPECT_EQ(index.line(0), " a-attachment.1 | N | 000001130 | 10 |  | S | 000001130 | ");

    // Read back, then saved again without changes: the same container bytes.
    AttachmentIndex read = ReadAttachmentIndex(dir / "c.gif");
    EXPECT_EQ(read.lines(), index.lines());
    // Saving the read index again with c.gif as source takes the stored bytes from that file and
    // must reproduce it exactly.
    ASSERT_TRUE(writeWithContainer(dir / "again.gif", gif, dir / "c.gif", read));
    EXPECT_EQ(readFile(dir / "again.gif"), file);
}

TEST(AttachmentContainer, ANameWithTheOffsetDigitsKeepsItsName) {
    TempDir dir;
    const std::string name = "000001130.txt";
    writeFile(dir / name, "x");
    AttachmentIndex index;
    ASSERT_TRUE(index.addPending(dir / name));
    // Offsets are nine digits wide, so the line keeps its length when they are filled in; the GIF
    // size puts the data at 1130: GIF, 5, line with CR LF, 5.
    const size_t lineLength = index.line(0).size() + 2;
    ASSERT_TRUE(writeWithContainer(dir / "c.gif", gifOfSize(1130 - lineLength - 10), {}, index));
    const AttachmentEntry e = index.entry(0);
    EXPECT_EQ(e.name, name);
    EXPECT_EQ(e.offset, "000001130");
    EXPECT_EQ(e.offsetCopy, "000001130");
}

TEST(AttachmentContainer, FindsMarkersInAnyCaseAndAcrossPieces) {
    TempDir dir;
    std::string data(70000, 'q');
    // Mixed case at 32766 straddles the first piece's end, checking case-insensitive matching and
    // the overlap between pieces together.
    data.replace(32766, 5, "|X|x|"); // across the first 32768-byte piece
    writeFile(dir / "f", data);
    EXPECT_EQ(FindMarker(dir / "f", "|x|x|"), 32766);
    EXPECT_EQ(FindMarker(dir / "f", "|z|z|"), -1);
    EXPECT_EQ(FindMarker(dir / "missing", "|x|x|"), -1);
}

TEST(AttachmentContainer, AMarkerInsideTheFirst95BytesDoesNotCount) {
    TempDir dir;
    const std::string index = " a | N | 000000200 | 1 |  | S | 000000200 | \r\n";
    // The start marker lands right after a GIF of at bytes: at 90 and 94 it is ignored, from 95 on
    // the entry is read.
    for (auto [at, expected] : {std::pair{90, 0u}, {94, 0u}, {95, 1u}, {200, 1u}}) {
        std::string data = gifOfSize(static_cast<size_t>(at));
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

    ASSERT_TRUE(writeWithContainer(dir / "c.gif", gifOfSize(300), {}, index));
    AttachmentIndex read = ReadAttachmentIndex(dir / "c.gif");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.entry(0).infoText(), "about it");
    ASSERT_TRUE(ExtractAttachment(dir / "c.gif", read, 0, dir / "stored.out"));
    EXPECT_EQ(readFile(dir / "stored.out"), readFile(dir / "payload.bin"));

    AttachmentEntry broken = read.entry(0);
    // A size of 1000 reaches past the end of the file, so extraction fails and creates no output
    // file.
    broken.size = "1000";
    read.setEntry(0, broken);
    EXPECT_FALSE(ExtractAttachment(dir / "c.gif", read, 0, dir / "past-end.out"));
    EXPECT_FALSE(std::filesystem::exists(dir / "past-end.out"));
}

TEST(AttachmentContainer, OnlyBareFileNamesLeaveTheContainer) {
    // Plain names pass, leading or doubled dots included; empty and dot names, either kind of path
    // separator, bars and line breaks are refused.
    for (const char* good : {"song.mp3", "Site sound.wav", "..hidden", "a..b"}) EXPECT_TRUE(IsSafeAttachmentName(good)) << good;
    for (const char* bad :
         {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "a|b", "a\nb", "a\rb", "|z|z|"})
        EXPECT_FALSE(IsSafeAttachmentName(bad)) << bad;
}

TEST(AttachmentContainer, ANameThatWouldBreakTheIndexNeverEntersIt) {
    TempDir dir;
    writeFile(dir / "two\nlines.txt", "x");
    writeFile(dir / "good.txt", "g");
    writeFile(dir / "other.txt", "o");
    AttachmentIndex index;
    // A file whose name holds a line break cannot be added, since it would split its index line.
    EXPECT_FALSE(index.addPending(dir / "two\nlines.txt"));
    ASSERT_TRUE(index.addPending(dir / "good.txt"));
    ASSERT_TRUE(index.addPending(dir / "other.txt"));
    const auto before = index.lines();

    for (const char* bad : {"a|b", "a\nb", "a\r\nb", "../good.txt", ""})
        EXPECT_FALSE(index.rename(0, bad)) << bad;
    AttachmentEntry barInInfo = index.entry(1);
    barInInfo.info = "QQ|==";
    EXPECT_FALSE(index.setEntry(1, barInInfo));
    EXPECT_EQ(index.lines(), before);

    // Renaming changes only the name; size and data still come from good.txt.
    ASSERT_TRUE(index.rename(0, "renamed.txt"));
    EXPECT_EQ(index.entry(0).name, "renamed.txt");
    EXPECT_EQ(index.entry(0).size, "1");

    // The renamed entry still saves, and its data is still that of its own file.
    ASSERT_TRUE(writeWithContainer(dir / "c.gif", gifOfSize(300), {}, index));
    const AttachmentIndex read = ReadAttachmentIndex(dir / "c.gif");
    ASSERT_EQ(read.size(), 2u);
    ASSERT_TRUE(ExtractAttachment(dir / "c.gif", read, 0, dir / "out"));
    EXPECT_EQ(readFile(dir / "out"), "g");
}

TEST(AttachmentContainer, ReorderingMovesEachLineWithItsFile) {
    TempDir dir;
    AttachmentIndex index;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        writeFile(dir / name, name);
        ASSERT_TRUE(index.addPending(dir / name));
    }
    // move(2,0) gives c, a, b and move(1,2) then gives c, b, a; each disk path follows its line.
    index.move(2, 0);
    index.move(1, 2);
    std::vector<std::string> order;
    for (size_t i = 0; i < index.size(); ++i) {
        order.push_back(index.entry(i).name);
        EXPECT_EQ(std::filesystem::path(index.diskPath(i)).filename(), index.entry(i).name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
    ASSERT_TRUE(writeWithContainer(dir / "c.gif", gifOfSize(300), {}, index));
    // Each file holds its own name, so extracting entry 0 after the save shows the data was
    // written in the new order.
    ASSERT_TRUE(ExtractAttachment(dir / "c.gif", index, 0, dir / "first"));
    EXPECT_EQ(readFile(dir / "first"), "c.txt");
}

TEST(AttachmentContainer, SpaceCheckRefusesWhatCannotFit) {
    TempDir dir;
    AttachmentIndex small;
    EXPECT_TRUE(CheckAttachmentSpace(small, dir.path()));
    AttachmentIndex huge;
    AttachmentEntry e;
    e.name = "huge.bin";
    // A size of 900000000000000000 bytes cannot fit in the temporary folder, while the empty index
    // above fits.
    e.size = "900000000000000000";
    ASSERT_TRUE(huge.addStored(e.line()));
    EXPECT_FALSE(CheckAttachmentSpace(huge, dir.path()));
}
