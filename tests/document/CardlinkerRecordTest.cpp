/*
 * Tests how a CardlinkerRecord is written into a GIF as a row of comment extensions, the slots,
 * and how it is read back. WriteCardlinkerExtensions fills a parsed GifFile in place.
 * ReadCardlinkerData reads serialized bytes and reports a status, a quick test and whether an
 * editor accepts the file, and ReadCardlinker does the same from a path. The fixture builds a full
 * sample record and a generated picture, so each test writes, edits blocks by slot position
 * counted from the first comment, and rereads. The cases cover sub-block sizes, line endings,
 * defaults for missing or malformed slots, and inputs that are no cardlinker.
 */
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/PipeRecord.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

class CardlinkerRecordTest : public ::testing::Test {
protected:
    FieldCipher cipher{testKeys().recordKey};

    // Every field gets a value that differs from its default, and the multi-line ones end in CR
    // LF, so a round trip that dropped or swapped a field would show.
    CardlinkerRecord sampleRecord() const {
        CardlinkerRecord r;
        r.siteAddress = "https://example.org/";
        r.netId = "12";
        r.creator = "Ann";
        r.created = "01/02/2026 10:11:12";
        r.siteName = "Example";
        r.description = "line one\r\nline two\r\n";
        r.tickerText = "Hello";
        r.tickerAddress = "https://example.org/news";
        r.comments = "c\r\n";
        r.emailAddress = "ann@example.org";
        r.ccList = "a@example.org\r\nb@example.org";
        r.bccList = "c@example.org";
        r.printText = "print me";
        r.addressInfo = "Street 1\r\nTown\r\n";
        r.language = "English -- en";
        r.distributor = "dist";
        r.channel = "News";
        r.country = "Norway -- no";
        r.referFlag = "0";
        r.kind = "1";
        r.ccEnabled = "1";
        r.bccEnabled = "0";
        r.linkPage = "links\r\n";
        r.locationX = 120;
        r.locationY = -7;
        r.refreshSeconds = 30;
        r.respondAddress = "r@example.org";
        r.respondSubject = "subject";
        r.respondMessage = "message";
        return r;
    }

    // The picture must parse as Complete before any slot is written into it. A transparent picture
    // starts with the graphic control block that a later test checks.
    GifFile picture(bool transparent = false) const {
        auto parsed = parseGif(makeGif(468, 60, 16, transparent));
        EXPECT_EQ(parsed.status, GifParseStatus::Complete);
        return parsed.file;
    }

    // Serializes the file and reads it back through the same cipher.
    CardlinkerRead reread(const GifFile& file) const { return ReadCardlinkerData(file.serialize(), cipher); }

    // false is the isNew flag, so created keeps the record's own date, and "now" is used only for
    // a date shorter than four characters.
    GifFile written(CardlinkerRecord r, bool transparent = false) const {
        GifFile file = picture(transparent);
        WriteCardlinkerExtensions(file, r, false, cipher, "now");
        return file;
    }

    // Slots start at the first comment block. When there is none, the function returns
    // blocks.size().
    static size_t firstComment(const GifFile& f) {
        for (size_t i = 0; i < f.blocks.size(); ++i)
            if (f.blocks[i].isComment()) return i;
        return f.blocks.size();
    }
};

} // namespace

TEST_F(CardlinkerRecordTest, EveryFieldSurvivesAWriteAndARead) {
    CardlinkerRecord r = sampleRecord();
    const CardlinkerRead read = reread(written(r));
    ASSERT_EQ(read.status, CardlinkerStatus::Cardlinker);
    EXPECT_TRUE(read.quickTest);
    EXPECT_TRUE(read.editorAccepts);
    CardlinkerRecord expected = r;
    // The reader fills productWord and revision itself, so they are added to the expected record.
    expected.productWord = "Cardlinker";
    expected.revision = "1.00";
    EXPECT_EQ(read.record, expected);
}

TEST_F(CardlinkerRecordTest, WriterCleansBarsAndDatesNewRecords) {
    CardlinkerRecord r = sampleRecord();
    r.siteAddress = "https://exa|mple.org/";
    r.respondMessage = "a|b";
    GifFile file = picture();
    // isNew is true here, so created becomes the nowText given.
    WriteCardlinkerExtensions(file, r, true, cipher, "13/12/2026 18:00:00");
    // The writer takes the record by reference and strips the bars from it, not only from the
    // written copy.
    EXPECT_EQ(r.siteAddress, "https://example.org/");
    EXPECT_EQ(r.created, "13/12/2026 18:00:00");
    const auto read = reread(file).record;
    EXPECT_EQ(read.siteAddress, "https://example.org/");
    EXPECT_EQ(read.respondMessage, "ab");

    // An old record keeps its date unless it is shorter than four characters.
    CardlinkerRecord old = sampleRecord();
    WriteCardlinkerExtensions(file, old, false, cipher, "later");
    EXPECT_EQ(old.created, "01/02/2026 10:11:12");
    old.created = "x";
    // "x" is shorter than four characters, so the next write replaces it.
    WriteCardlinkerExtensions(file, old, false, cipher, "later");
    EXPECT_EQ(old.created, "later");
}

TEST_F(CardlinkerRecordTest, SlotDataIsCutIntoSubBlocksOf255) {
    CardlinkerRecord r = sampleRecord();
    // The 600 characters plus the CR LF the writer adds make 602 bytes, cut as 255 + 255 + 92.
    r.siteName = std::string(600, 'n');
    r.printText.clear();
    const GifFile file = written(r);
    const size_t first = firstComment(file);
    const std::string& name = file.blocks[first + 1].bytes;
    // Two header bytes come first, then each sub-block's length byte and data, then a zero
    // terminator: 2 + 256 + 256 + 93 + 1 = 608.
    ASSERT_EQ(name.size(), 2 + 1 + 255 + 1 + 255 + 1 + 92 + 1);
    EXPECT_EQ(static_cast<unsigned char>(name[2]), 255);
    EXPECT_EQ(static_cast<unsigned char>(name[2 + 256]), 255);
    EXPECT_EQ(static_cast<unsigned char>(name[2 + 512]), 92);
    // The data ends with CR LF and the block with its terminator.
    EXPECT_EQ(name.substr(name.size() - 3), std::string("\r\n\0", 3));
    EXPECT_EQ(file.blocks[first + 6].bytes, std::string("\x21\xFE\x00", 3)); // empty slot
    const auto read = reread(file).record;
    EXPECT_EQ(read.siteName, r.siteName);
    EXPECT_EQ(read.printText, "");
}

TEST_F(CardlinkerRecordTest, MultiLineValuesAreStoredAsCrLfLines) {
    CardlinkerRecord r = sampleRecord();
    // A lone LF becomes CR LF, and a final CR LF is added.
    r.description = "a\nb";
    const GifFile file = written(r);
    // Slot 2 holds the description.
    EXPECT_EQ(file.blocks[firstComment(file) + 2].extensionData(), "a\r\nb\r\n");
    EXPECT_EQ(reread(file).record.description, "a\r\nb\r\n");
}

TEST_F(CardlinkerRecordTest, RewritingKeepsOneLoopAndEighteenSlotsBehindTheGraphicControl) {
    GifFile file = written(sampleRecord(), true);
    CardlinkerRecord again = sampleRecord();
    // The record is written three times in all, and each write must replace the earlier slots
    // rather than add more.
    WriteCardlinkerExtensions(file, again, false, cipher, "now");
    WriteCardlinkerExtensions(file, again, false, cipher, "now");
    const size_t frameEnd = file.firstImageIndex();
    // One graphic control block, one loop block and 18 slots put the first image at index 20.
    ASSERT_EQ(frameEnd, 1u + 1u + 18u);
    EXPECT_TRUE(file.blocks[0].isGraphicControl());
    EXPECT_TRUE(file.blocks[1].isNetscapeLoop());
    EXPECT_EQ(file.blocks[1].bytes, std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    for (size_t i = 2; i < frameEnd; ++i) EXPECT_TRUE(file.blocks[i].isComment()) << i;
    // Image data and trailer are untouched.
    const GifFile original = picture(true);
    EXPECT_EQ(file.blocks.back().bytes, original.blocks.back().bytes);
    EXPECT_EQ(file.head, original.head);
}

TEST_F(CardlinkerRecordTest, ReaderRulesForHandMadeSlots) {
    struct Case {
        const char* what;
        int slot;
        std::string data;
        // Each case swaps one slot for a plain comment holding data, then checks the fields that
        // slot feeds.
        std::function<void(const CardlinkerRecord&)> check;
    };
    const Case cases[] = {
        {"bare kind", 13, "1\r\n",
         [](const CardlinkerRecord& r) {
             // A value with no bars fills kind alone, and both flags fall back to "0".
             EXPECT_EQ(r.kind, "1");
             EXPECT_EQ(r.ccEnabled, "0");
             EXPECT_EQ(r.bccEnabled, "0");
         }},
        {"flags other than 1 are off", 13, "| 2 | yes | 1 | \r\n",
         [](const CardlinkerRecord& r) {
             // Slot 13 is a bar list of kind, cc and bcc. kind keeps "2" as text, while a flag is
             // on only for a literal 1.
             EXPECT_EQ(r.kind, "2");
             EXPECT_EQ(r.ccEnabled, "0");
             EXPECT_EQ(r.bccEnabled, "1");
         }},
        {"ticker without bars", 3, "  just text \r\n", [](const CardlinkerRecord& r) {
             // Without bars the whole text, trimmed, becomes the ticker text.
             EXPECT_EQ(r.tickerText, "just text");
             EXPECT_EQ(r.tickerAddress, "");
         }},
        {"location", 15, " -5,17\r\n", [](const CardlinkerRecord& r) {
             // Slot 15 holds x,y, and spaces around the pair are allowed.
             EXPECT_EQ(r.locationX, -5);
             EXPECT_EQ(r.locationY, 17);
         }},
        {"location that is no pair keeps the default", 15, "abc\r\n",
         [](const CardlinkerRecord& r) { EXPECT_EQ(r.locationX, -20); }},
        {"refresh that is no number", 16, "soon\r\n", [](const CardlinkerRecord& r) { EXPECT_EQ(r.refreshSeconds, 0); }},
        {"Windows-1252 text", 1, "Caf\xE9\r\n", [](const CardlinkerRecord& r) { EXPECT_EQ(r.siteName, "Caf\xC3\xA9"); }},
        {"NUL ends its sub-block", 1, std::string("ab\0cd", 5), [](const CardlinkerRecord& r) { EXPECT_EQ(r.siteName, "ab"); }},
        {"header that does not decipher", 0, "not hex at all\r\n", [](const CardlinkerRecord& r) {
             // When slot 0 does not decipher, siteAddress stays empty and netId is "9", the same
             // value that unusable ids read as below.
             EXPECT_EQ(r.siteAddress, "");
             EXPECT_EQ(r.netId, "9");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GifFile file = written(sampleRecord());
        // Slot positions count from the first comment, as the writer lays them out.
        file.blocks[firstComment(file) + static_cast<size_t>(c.slot)] = GifBlock::comment(c.data);
        c.check(reread(file).record);
    }
}

TEST_F(CardlinkerRecordTest, NetIdBelowNineReadsAsPublic) {
    // Ids below nine, empty ids and non-numeric ids all read as "9", while "12" is kept.
    for (auto [stored, read] : {std::pair{"3", "9"}, {"12", "12"}, {"", "9"}, {"x", "9"}}) {
        CardlinkerRecord r = sampleRecord();
        r.netId = stored;
        EXPECT_EQ(reread(written(r)).record.netId, read) << stored;
    }
}

TEST_F(CardlinkerRecordTest, MissingSlotsKeepDefaultsWithoutShiftingOthers) {
    GifFile file = written(sampleRecord());
    const size_t first = firstComment(file);
    // Thirteen slots only.
    GifFile short13 = file;
    // Erasing from first+13 up to first+18 removes slots 13 to 17, leaving slots 0 to 12.
    short13.blocks.erase(short13.blocks.begin() + static_cast<long>(first + 13),
                         short13.blocks.begin() + static_cast<long>(first + 18));
    const auto r13 = reread(short13);
    EXPECT_EQ(r13.status, CardlinkerStatus::Cardlinker);
    EXPECT_FALSE(r13.quickTest); // fewer than 15 extensions
    EXPECT_EQ(r13.record.referFlag, "0");
    EXPECT_EQ(r13.record.kind, "0");
    EXPECT_EQ(r13.record.linkPage, "");
    EXPECT_EQ(r13.record.locationX, -20);
    EXPECT_EQ(r13.record.locationY, -20);
    EXPECT_EQ(r13.record.refreshSeconds, 0);
    EXPECT_EQ(r13.record.respondAddress, "");

    // A slot that is not a comment extension keeps its default; the next slot still reads.
    GifFile gap = file;
    // Slot 6 becomes a loop block rather than a comment, so printText keeps its default. Slot 7
    // still fills addressInfo because slots are taken by position.
    gap.blocks[first + 6] = GifBlock::netscapeLoop(0);
    const auto rGap = reread(gap).record;
    EXPECT_EQ(rGap.printText, "");
    EXPECT_EQ(rGap.addressInfo, "Street 1\r\nTown\r\n");
}

TEST_F(CardlinkerRecordTest, RecognisesWhatIsNoCardlinker) {
    // Bytes that are no GIF at all give NotGif, while a plain GIF gives NotCardlinker.
    EXPECT_EQ(ReadCardlinkerData("not a gif", cipher).status, CardlinkerStatus::NotGif);
    EXPECT_EQ(reread(picture()).status, CardlinkerStatus::NotCardlinker);
    EXPECT_EQ(reread(picture(true)).status, CardlinkerStatus::NotCardlinker);

    GifFile crowded = written(sampleRecord());
    // Blocks inserted at the front move the first comment further back, yet the slots are still
    // found.
    for (int i = 0; i < 40; ++i) crowded.blocks.insert(crowded.blocks.begin(), GifBlock::netscapeLoop(0));
    const auto read = reread(crowded);
    EXPECT_EQ(read.status, CardlinkerStatus::Cardlinker); // display readers still read it
    EXPECT_FALSE(read.editorAccepts);                     // more than 50 extensions
    EXPECT_EQ(read.record.siteName, "Example");

    CardlinkerRecord noId = sampleRecord();
    GifFile file = written(noId);
    // A header slot whose pipe record has an empty second field makes IsCardlinker fail, while the
    // untouched write passes.
    file.blocks[firstComment(file)] = GifBlock::comment(cipher.encodeHex(BuildPipeRecord({"a", "", "c"})) + "\r\n");
    EXPECT_FALSE(IsCardlinker(file, cipher));
    EXPECT_TRUE(IsCardlinker(written(noId), cipher));
}

TEST_F(CardlinkerRecordTest, ReadingStopsBeforeTheImageData) {
    TempDir dir;
    const std::string whole = written(sampleRecord()).serialize();
    // Cut the file in the middle of its image data: the slots still read.
    const auto path = dir / "cut.gif";
    writeFile(path, whole.substr(0, whole.size() - 200));
    const auto read = ReadCardlinker(path, cipher);
    EXPECT_EQ(read.status, CardlinkerStatus::Cardlinker);
    EXPECT_EQ(read.record.siteName, "Example");
    // A missing file gives Unreadable, which is distinct from NotGif.
    EXPECT_EQ(ReadCardlinker(dir / "missing.gif", cipher).status, CardlinkerStatus::Unreadable);
}

TEST_F(CardlinkerRecordTest, FieldsAreReachableByName) {
    CardlinkerRecord r;
    EXPECT_EQ(CardlinkerRecord::fieldNames().size(), 31u);
    EXPECT_EQ(CardlinkerRecord::fieldNames().front(), "siteAddress");
    EXPECT_EQ(CardlinkerRecord::fieldNames().back(), "respondMessage");
    EXPECT_TRUE(r.setField("locationX", "-3"));
    // locationX takes only whole numbers, so 3.5 is refused and the earlier -3 stays.
    EXPECT_FALSE(r.setField("locationX", "3.5"));
    EXPECT_FALSE(r.setField("nothing", "x"));
    EXPECT_EQ(r.field("locationX"), "-3");
    // A fresh record reads kind as "0".
    EXPECT_EQ(r.field("kind"), "0");
}
