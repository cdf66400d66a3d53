/*
 * Checks that Base64FileStream turns a file into the base64 text a mail reader expects, whatever
 * the file size and however many bytes each read asks for. The expected text is built separately
 * with QByteArray and cut into lines, and encodedSize must match it before any read. Rewinding
 * must restart the text from its start, and a missing file or a folder leaves the stream unopened.
 */
#include "support/TestFiles.h"

#include "sharing/mail/Base64FileStream.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

// The text a mail reader expects: base64 in lines of 76 characters, each ending in CR LF.
std::string mailBase64(const std::string& bytes) {
    // 57 input bytes give exactly 76 characters, so each full line holds 57 bytes. A last shorter
    // line still ends in CR LF, and empty input gives no lines at all.
    const QByteArray text = QByteArray::fromStdString(bytes).toBase64();
    std::string lines;
    for (qsizetype at = 0; at < text.size(); at += 76)
        lines += text.mid(at, 76).toStdString() + "\r\n";
    return lines;
}

std::string readAll(Base64FileStream& stream, size_t room) {
    std::string text;
    std::string buffer(room, '\0');
    // A read returning 0 ends the loop, so the stream may return 0 only once all its text has been
    // read.
    while (const size_t n = stream.read(buffer.data(), room))
        text.append(buffer, 0, n);
    return text;
}

std::string patternBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return bytes;
}

// Sizes around the line (57 bytes) and the piece the stream encodes at once (57 x 1024 bytes);
// each read in very small and in large pieces.
TEST(Base64FileStreamTest, TextIsTheFileInMailLinesWhateverThePieces) {
    const TempDir folder;
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{56}, size_t{57}, size_t{58},
          size_t{57 * 1024 - 1}, size_t{57 * 1024}, size_t{57 * 1024 + 1}, size_t{300'001}}) {
        const std::string bytes = patternBytes(size);
        const auto file = folder / ("f" + std::to_string(size));
        writeFile(file, bytes);
        const std::string expected = mailBase64(bytes);
        for (const size_t room : {size_t{1}, size_t{7}, size_t{65'536}}) {
            Base64FileStream stream(file);
            ASSERT_TRUE(stream.isOpen());
            // The size is checked before reading, so it must be known from the file alone.
            EXPECT_EQ(stream.encodedSize(), expected.size()) << size;
            EXPECT_EQ(readAll(stream, room), expected) << size << " bytes read " << room << " at a time";
            EXPECT_FALSE(stream.failed());
        }
    }
}

TEST(Base64FileStreamTest, RewindStartsTheTextAgain) {
    const TempDir folder;
    const std::string bytes = patternBytes(100'000);
    writeFile(folder / "f", bytes);
    Base64FileStream stream(folder / "f");
    std::string start(1000, '\0');
    // The partial read leaves the stream part way through, so the full texts read afterwards show
    // that rewind restarts both the file and the encoding.
    ASSERT_EQ(stream.read(start.data(), start.size()), start.size());
    ASSERT_TRUE(stream.rewind());
    EXPECT_EQ(readAll(stream, 4096), mailBase64(bytes));
    ASSERT_TRUE(stream.rewind());
    EXPECT_EQ(readAll(stream, 4096), mailBase64(bytes));
}

TEST(Base64FileStreamTest, MissingFileIsNotOpen) {
    const TempDir folder;
    EXPECT_FALSE(Base64FileStream(folder / "missing.gif").isOpen());
    // A folder path exists but cannot be read as a file, so it must fail like a missing one.
    EXPECT_FALSE(Base64FileStream(folder.path()).isOpen());
}

} // namespace
