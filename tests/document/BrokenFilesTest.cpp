// The corpus of broken files (tests/data/broken, made by tests/data/make_broken_corpus.py) through
// the readers a window uses: the record, the attachment index and an extraction guarded by the
// name check. No file may crash a reader or put anything outside the extraction folder, and the
// files whose damage has a defined consequence must show it.

#include "document/AttachmentContainer.h"
#include "document/CardlinkerDocument.h"
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

const fs::path kBroken = fs::path(CARDLINKER_TEST_DATA) / "broken";

const FieldCipher& cipher() {
    static const FieldCipher c(testKeys().recordKey);
    return c;
}

struct Extraction {
    size_t refused = 0;   // names the guard keeps from leaving the container
    size_t extracted = 0; // entries copied out
};

// Extracts every entry whose name passes the guard into `folder` (a subfolder of `dir`). A copy
// must hold exactly the bytes its entry points at; a failed one leaves no file.
Extraction extractGuarded(const fs::path& file, const AttachmentIndex& index, const TempDir& dir) {
    const fs::path folder = dir / "extract";
    fs::create_directory(folder);
    const std::string bytes = readFile(file);
    Extraction result;
    for (size_t i = 0; i < index.size(); ++i) {
        const AttachmentEntry e = index.entry(i);
        if (!IsSafeAttachmentName(e.name)) {
            ++result.refused;
            continue;
        }
        const fs::path target = folder / e.name;
        EXPECT_EQ(target.parent_path(), folder) << e.name;
        if (!ExtractAttachment(file, index, i, target)) {
            EXPECT_FALSE(fs::exists(target)) << "a failed extraction leaves " << e.name;
            continue;
        }
        ++result.extracted;
        const long long offset = e.offsetValue();
        const long long size = e.sizeValue();
        EXPECT_FALSE(index.isPending(i)) << e.name;
        if (offset >= 0 && size >= 0 && offset + size <= static_cast<long long>(bytes.size()))
            EXPECT_EQ(readFile(target), bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(size)))
                << e.name;
        else
            ADD_FAILURE() << e.name << " extracted from outside the file";
        fs::remove(target);
    }
    // Nothing was left in the folder and nothing appeared beside it.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    fs::remove(folder);
    return result;
}

struct Expected {
    CardlinkerStatus status;
    bool opens;       // the editor can open it: a complete GIF structure
    size_t lines;     // attachment index lines
    size_t refused;   // of them, names refused by the guard
    size_t extracted; // of them, entries that extract
};

constexpr auto Card = CardlinkerStatus::Cardlinker;

// The outcome of each file. Picture damage (dimensions, colour indices, code size) is no concern
// of the structure walk: the record still reads and the file still opens.
const std::map<std::string, Expected> kExpected = {
    {"valid_www.gif", {Card, true, 0, 0, 0}},
    {"valid_mail_with_attachments.gif", {Card, true, 2, 0, 2}},
    {"valid_two_frames_14_slots.gif", {Card, true, 1, 0, 1}},
    {"truncated_header.gif", {CardlinkerStatus::NotGif, false, 0, 0, 0}},
    {"truncated_in_slot_9.gif", {Card, false, 0, 0, 0}},
    {"truncated_in_image.gif", {Card, false, 0, 0, 0}},
    {"missing_trailer.gif", {Card, false, 0, 0, 0}},
    {"subblock_past_end.gif", {Card, false, 0, 0, 0}},
    {"bytes_after_trailer.gif", {Card, true, 0, 0, 0}},
    {"empty_comment.gif", {Card, true, 0, 0, 0}},
    {"zero_dimensions.gif", {Card, true, 0, 0, 0}},
    {"huge_dimensions.gif", {Card, true, 0, 0, 0}},
    {"colour_index_past_table.gif", {Card, true, 0, 0, 0}},
    {"lzw_code_size_13.gif", {Card, true, 0, 0, 0}},
    {"index_offset_past_end.gif", {Card, true, 2, 0, 1}},
    {"index_size_past_end.gif", {Card, true, 2, 0, 1}},
    {"index_numbers_not_numbers.gif", {Card, true, 3, 0, 0}},
    {"index_numbers_overflow.gif", {Card, true, 2, 0, 0}},
    {"index_unsafe_names.gif", {Card, true, 6, 5, 1}},
    {"index_without_end_marker.gif", {Card, true, 0, 0, 0}},
    {"start_marker_before_95.gif", {CardlinkerStatus::NotCardlinker, true, 0, 0, 0}},
    {"pipe_field_letter_at_bar.gif", {Card, true, 0, 0, 0}},
    {"comment_behind_graphic_control.gif", {Card, true, 0, 0, 0}},
    {"index_entry_marked_pending.gif", {Card, true, 1, 0, 1}},
};

CardlinkerRecord readRecord(const std::string& name) {
    return ReadCardlinker(kBroken / name, cipher()).record;
}

// The record fields of each slot, in slot order.
const std::vector<std::vector<std::string>> kSlotFields = {
    {"siteAddress", "netId", "creator", "created", "productWord", "revision"},
    {"siteName"},
    {"description"},
    {"tickerText", "tickerAddress"},
    {"comments"},
    {"emailAddress", "ccList", "bccList"},
    {"printText"},
    {"addressInfo"},
    {"language"},
    {"distributor"},
    {"channel"},
    {"country"},
    {"referFlag"},
    {"kind", "ccEnabled", "bccEnabled"},
    {"linkPage"},
    {"locationX", "locationY"},
    {"refreshSeconds"},
    {"respondAddress", "respondSubject", "respondMessage"},
};

// `record` with the fields of slots `first` and later back at their defaults.
CardlinkerRecord withDefaultsFrom(CardlinkerRecord record, size_t first) {
    const CardlinkerRecord defaults;
    for (size_t slot = first; slot < kSlotFields.size(); ++slot)
        for (const auto& name : kSlotFields[slot])
            record.setField(name, *defaults.field(name));
    return record;
}

} // namespace

TEST(BrokenFiles, EveryFileReadsSafelyWithItsOutcome) {
    std::vector<std::string> files;
    for (const auto& item : fs::directory_iterator(kBroken))
        files.push_back(item.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const auto& [name, expected] : kExpected)
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(), name))
            << name << " is missing from the corpus";

    for (const auto& name : files) {
        SCOPED_TRACE(name);
        const fs::path file = kBroken / name;
        const CardlinkerRead read = ReadCardlinker(file, cipher());
        const bool opens = CardlinkerDocument::open(file, cipher()).has_value();
        const AttachmentIndex index = ReadAttachmentIndex(file);
        TempDir dir;
        const Extraction extraction = extractGuarded(file, index, dir);

        const auto it = kExpected.find(name);
        ASSERT_NE(it, kExpected.end()) << "no expected outcome for " << name;
        const Expected& e = it->second;
        EXPECT_EQ(read.status, e.status);
        EXPECT_EQ(opens, e.opens);
        EXPECT_EQ(index.size(), e.lines);
        EXPECT_EQ(extraction.refused, e.refused);
        EXPECT_EQ(extraction.extracted, e.extracted);
    }
    // The file without attachments does hold a start marker, only too early to count.
    const long long early = FindMarker(kBroken / "start_marker_before_95.gif", kStartMarker);
    EXPECT_GE(early, 0);
    EXPECT_LT(early, 95);
}

TEST(BrokenFiles, DamageKeepsTheSlotsBeforeIt) {
    // Each file is valid_www.gif damaged in one place; every slot before the damage reads as in
    // the sound file, and the reader never looks at the picture or what follows the trailer.
    const struct {
        const char* file;
        size_t completeSlots;
    } cases[] = {
        {"truncated_in_slot_9.gif", 9}, {"subblock_past_end.gif", 5},    {"truncated_in_image.gif", 18},
        {"missing_trailer.gif", 18},    {"bytes_after_trailer.gif", 18},
    };
    const CardlinkerRecord sound = readRecord("valid_www.gif");
    ASSERT_NE(sound, CardlinkerRecord{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(readRecord(c.file), withDefaultsFrom(sound, c.completeSlots));
    }
}

TEST(BrokenFiles, MissingAndEmptySlotsGiveDefaults) {
    // Slot 13 holds the bare kind "1"; slots 14 to 17 do not exist.
    const CardlinkerRecord shortFile = readRecord("valid_two_frames_14_slots.gif");
    EXPECT_EQ(shortFile.kind, "1");
    EXPECT_EQ(shortFile.ccEnabled, "0");
    EXPECT_EQ(withDefaultsFrom(shortFile, 14), shortFile);
    EXPECT_FALSE(shortFile.siteName.empty());

    // Slots 1 and 6 are empty comment extensions; the slots after them are not shifted.
    const CardlinkerRecord empty = readRecord("empty_comment.gif");
    const CardlinkerRecord sound = readRecord("valid_www.gif");
    EXPECT_EQ(empty.siteName, "");
    EXPECT_EQ(empty.printText, "");
    EXPECT_EQ(empty.description, sound.description);
    EXPECT_EQ(empty.respondMessage, sound.respondMessage);
}

// Reproducers of fuzz findings fixed in src/document.

TEST(BrokenFiles, AFieldNextToABarKeepsWholeLetters) {
    // "| Café Olé| ...": the field loses the space before it and the last letter, not half of it.
    EXPECT_EQ(readRecord("pipe_field_letter_at_bar.gif").tickerText, "Caf\xC3\xA9 Ol");
}

TEST(BrokenFiles, ACommentBehindAGraphicControlDoesNotShiftTheNewSlots) {
    auto document = CardlinkerDocument::fromGifData(readFile(kBroken / "comment_behind_graphic_control.gif"));
    ASSERT_TRUE(document);
    CardlinkerRecord record = readRecord("valid_www.gif");
    WriteCardlinkerExtensions(document->picture, record, false, cipher(), "01/02/2003 04:05:06");
    const CardlinkerRead again = ReadCardlinkerData(document->picture.serialize(), cipher());
    EXPECT_EQ(again.record.siteName, record.siteName);
    EXPECT_EQ(again.record.respondMessage, record.respondMessage);
}

TEST(BrokenFiles, AnEntryReadFromAFileIsNeverTakenFromDisk) {
    // Field 6 says "D", yet the entry is stored in the file: its data comes from there, not from
    // the placeholder path "x" in the working folder.
    TempDir dir;
    writeFile(dir / "x", "not part of the cardlinker");
    const fs::path file = kBroken / "index_entry_marked_pending.gif";
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    const AttachmentIndex index = ReadAttachmentIndex(file);
    const bool extracted = index.size() == 1 && ExtractAttachment(file, index, 0, dir / "notes.txt");
    fs::current_path(previous);
    ASSERT_TRUE(extracted);
    const AttachmentEntry e = index.entry(0);
    EXPECT_EQ(readFile(dir / "notes.txt"), readFile(file).substr(static_cast<size_t>(e.offsetValue()),
                                                                 static_cast<size_t>(e.sizeValue())));
}
