/*
 * Reads and writes the cardlinker record held in the comment extensions before a GIF's first
 * image, and gives access to its fields by name. Reading parses only the first frame's extensions
 * and finds the first comment. It hands each of the up to eighteen blocks from that comment on to
 * readSlot by offset, deciphering the header slot with the given cipher. WriteCardlinkerExtensions
 * does the reverse: it clears the old loop and slot blocks, cleans the record, builds the slot
 * texts in the order readSlot expects, and inserts them behind a new loop extension. The two field
 * tables drive fieldNames, field and setField, so a name added there reaches all three.
 */
#include "CardlinkerRecord.h"
#include "DateTimeText.h"

#include "FieldCipher.h"
#include "PipeRecord.h"
#include "base/Text.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>

namespace cl {

namespace {

// Binds a field name to a text member of the record, for access by name.
struct StringField {
    const char* name;
    std::string CardlinkerRecord::*member;
};
// Binds a field name to a numeric member; its text form is decimal.
struct NumberField {
    const char* name;
    long long CardlinkerRecord::*member;
};

// Table order is slot order, except that the three numbers belong between linkPage and
// respondAddress, where fieldNames splices them in.
constexpr StringField kStringFields[] = {
    {"siteAddress", &CardlinkerRecord::siteAddress},
    {"netId", &CardlinkerRecord::netId},
    {"creator", &CardlinkerRecord::creator},
    {"created", &CardlinkerRecord::created},
    {"productWord", &CardlinkerRecord::productWord},
    {"revision", &CardlinkerRecord::revision},
    {"siteName", &CardlinkerRecord::siteName},
    {"description", &CardlinkerRecord::description},
    {"tickerText", &CardlinkerRecord::tickerText},
    {"tickerAddress", &CardlinkerRecord::tickerAddress},
    {"comments", &CardlinkerRecord::comments},
    {"emailAddress", &CardlinkerRecord::emailAddress},
    {"ccList", &CardlinkerRecord::ccList},
    {"bccList", &CardlinkerRecord::bccList},
    {"printText", &CardlinkerRecord::printText},
    {"addressInfo", &CardlinkerRecord::addressInfo},
    {"language", &CardlinkerRecord::language},
    {"distributor", &CardlinkerRecord::distributor},
    {"channel", &CardlinkerRecord::channel},
    {"country", &CardlinkerRecord::country},
    {"referFlag", &CardlinkerRecord::referFlag},
    {"kind", &CardlinkerRecord::kind},
    {"ccEnabled", &CardlinkerRecord::ccEnabled},
    {"bccEnabled", &CardlinkerRecord::bccEnabled},
    {"linkPage", &CardlinkerRecord::linkPage},
    {"respondAddress", &CardlinkerRecord::respondAddress},
    {"respondSubject", &CardlinkerRecord::respondSubject},
    {"respondMessage", &CardlinkerRecord::respondMessage},
};

constexpr NumberField kNumberFields[] = {
    {"locationX", &CardlinkerRecord::locationX},
    {"locationY", &CardlinkerRecord::locationY},
    {"refreshSeconds", &CardlinkerRecord::refreshSeconds},
};

// The slot's lines joined again, each followed by CR LF, whatever breaks the file used.
std::string slotText(const GifBlock& block) {
    std::string text;
    for (const auto& line : splitLines(decodeText(block.extensionData()))) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Index of the first comment among the first count blocks, or nothing; count is the first image's
// index, so later frames are never searched.
std::optional<size_t> firstCommentPosition(const std::vector<GifBlock>& blocks, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (blocks[i].isComment()) return i;
    return std::nullopt;
}

// The header slot holds hex of enciphered text; its first line is decoded, and pipe fields 2 to 7
// fill the six header members in order. An empty slot leaves an empty header, so those members
// come out empty.
void readHeader(const std::string& text, const FieldCipher& cipher, CardlinkerRecord& r) {
    const auto lines = splitLines(text);
    const std::string header = lines.empty() ? std::string() : decodeText(cipher.decodeHex(lines.front()));
    r.siteAddress = PipeField(header, 2);
    r.netId = PipeField(header, 3);
    r.creator = PipeField(header, 4);
    r.created = PipeField(header, 5);
    r.productWord = PipeField(header, 6);
    r.revision = PipeField(header, 7);
    // A netId that is not an integer or is below 9 becomes "9": "5" and "abc" both read as "9",
    // while "12" stays "12".
    const auto id = parseInteger(r.netId);
    if (!id || *id < 9) r.netId.assign(1, '9');
}

// "1" or "0". (Assigning a one-character literal trips a false -Wrestrict alarm of GCC 12 at -O3.)
std::string flagText(bool on) {
    return std::string(1, on ? '1' : '0');
}

// A bare "0" or "1" is taken as the kind with both flags cleared. Otherwise pipe fields 2 to 4
// give the kind and the two flags, and each flag is "1" only when its field is exactly "1".
void readKind(const std::string& text, CardlinkerRecord& r) {
    const std::string t = trimmed(text);
    if (t == "0" || t == "1") {
        r.kind = t;
        r.ccEnabled = r.bccEnabled = flagText(false);
        return;
    }
    r.kind = PipeField(t, 2);
    r.ccEnabled = flagText(PipeField(t, 3) == "1");
    r.bccEnabled = flagText(PipeField(t, 4) == "1");
}

// Slot numbers are offsets from the first comment; each case parses its text the way the matching
// entry of the slots array in WriteCardlinkerExtensions builds it. Slots past 17 are ignored.
void readSlot(int slot, const std::string& text, const FieldCipher& cipher, CardlinkerRecord& r) {
    switch (slot) {
    case 0: readHeader(text, cipher, r); break;
    case 1: r.siteName = trimmed(text); break;
    case 2: r.description = text; break;
    case 3: {
        const std::string t = trimmed(text);
        // A ticker without a bar is all text and leaves tickerAddress as it was.
        if (t.find('|') == std::string::npos) {
            r.tickerText = t;
        } else {
            r.tickerText = PipeField(t, 2);
            r.tickerAddress = PipeField(t, 3);
        }
        break;
    }
    case 4: r.comments = text; break;
    case 5:
        r.emailAddress = PipeField(text, 2);
        r.ccList = PipeField(text, 3);
        r.bccList = PipeField(text, 4);
        break;
    case 6: r.printText = trimmed(text); break;
    case 7: r.addressInfo = text; break;
    case 8: r.language = trimmed(text); break;
    case 9: r.distributor = trimmed(text); break;
    case 10: r.channel = trimmed(text); break;
    case 11: r.country = trimmed(text); break;
    case 12: r.referFlag = trimmed(text); break;
    case 13: readKind(text, r); break;
    case 14: r.linkPage = text; break;
    case 15: {
        // A hand-made value that is not a pair of integers keeps the "no position" default.
        const std::string t = trimmed(text);
        const auto comma = t.find(',');
        if (comma == std::string::npos) break;
        // For example "100,-5" gives locationX 100 and locationY -5, while "100" or "a,5" leaves
        // both at their defaults, because either both are set or neither is.
        const auto x = parseInteger(std::string_view(t).substr(0, comma));
        const auto y = parseInteger(std::string_view(t).substr(comma + 1));
        if (x && y) r.locationX = *x, r.locationY = *y;
        break;
    }
    case 16:
        // Text that is not an integer keeps the previous refresh value, 0 by default.
        if (const auto n = parseInteger(trimmed(text))) r.refreshSeconds = *n;
        break;
    case 17:
        r.respondAddress = PipeField(text, 2);
        r.respondSubject = PipeField(text, 3);
        r.respondMessage = PipeField(text, 4);
        break;
    default: break;
    }
}

// Reads up to limit bytes and shrinks the buffer to what was read, so a short file gives a short
// string.
std::string readFileStart(std::ifstream& in, size_t limit) {
    std::string data(limit, '\0');
    in.read(data.data(), static_cast<std::streamsize>(limit));
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// Checks in order: not a GIF, then no comment among the first frame's extensions, then a
// cardlinker. With no comment at all, first falls back to 0; the isComment check rejects it, and
// with count 0 the first >= count test does.
CardlinkerRead readParsed(const GifParseResult& parsed, const FieldCipher& cipher) {
    CardlinkerRead result;
    if (parsed.status == GifParseStatus::NotGif) {
        result.status = CardlinkerStatus::NotGif;
        return result;
    }
    const auto& blocks = parsed.file.blocks;
    const size_t count = parsed.file.firstImageIndex();
    result.extensionCount = count;
    const size_t first = firstCommentPosition(blocks, count).value_or(0);
    if (first >= count || !blocks[first].isComment()) {
        result.status = CardlinkerStatus::NotCardlinker;
        return result;
    }
    result.status = CardlinkerStatus::Cardlinker;
    // For example 20 blocks before the first image are accepted, 51 are not.
    result.editorAccepts = count <= static_cast<size_t>(kEditorExtensionLimit);
    // Stops at eighteen slots or at the first image, whichever comes first. A block in a slot
    // position that is not a comment is skipped, so later slots keep their positions and that
    // field keeps its default.
    for (int slot = 0; slot < kSlotCount && first + slot < count; ++slot) {
        const GifBlock& block = blocks[first + slot];
        if (block.isComment()) readSlot(slot, slotText(block), cipher, result.record);
    }
    // Computed separately from the same parsed picture, so callers can compare the full read with
    // the quick test.
    result.quickTest = IsCardlinker(parsed.file, cipher);
    return result;
}

} // namespace

// Built once on the first call and shared afterwards; the lambda collects the text names and
// splices the numbers in right after "linkPage".
const std::vector<std::string>& CardlinkerRecord::fieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& f : kStringFields) all.emplace_back(f.name);
        // The numbers stand where their slot puts them: after the link page.
        const auto at = std::find(all.begin(), all.end(), "linkPage") + 1;
        std::vector<std::string> numbers;
        for (const auto& f : kNumberFields) numbers.emplace_back(f.name);
        all.insert(at, numbers.begin(), numbers.end());
        return all;
    }();
    return names;
}

// Text members come back as stored, numbers in decimal: locationX -20 gives "-20". An unknown name
// gives nothing.
std::optional<std::string> CardlinkerRecord::field(std::string_view name) const {
    for (const auto& f : kStringFields)
        if (name == f.name) return this->*f.member;
    for (const auto& f : kNumberFields)
        if (name == f.name) return std::to_string(this->*f.member);
    return std::nullopt;
}

// A number field takes only what parseInteger accepts; on rejection the member is left unchanged
// and false is returned, just as for an unknown name.
bool CardlinkerRecord::setField(std::string_view name, std::string_view value) {
    for (const auto& f : kStringFields)
        if (name == f.name) {
            this->*f.member = std::string(value);
            return true;
        }
    for (const auto& f : kNumberFields)
        if (name == f.name) {
            const auto n = parseInteger(value);
            if (!n) return false;
            this->*f.member = *n;
            return true;
        }
    return false;
}

CardlinkerRead ReadCardlinkerData(std::string_view data, const FieldCipher& recordCipher) {
    return readParsed(parseGif(data, true), recordCipher);
}

// A file that cannot be opened returns the default read, whose status is Unreadable.
CardlinkerRead ReadCardlinker(const std::filesystem::path& file, const FieldCipher& recordCipher) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    // The slots stand before the first image, normally within the first few kilobytes.
    constexpr size_t kFirstRead = 16 * 1024;
    std::string data = readFileStart(in, kFirstRead);
    auto parsed = parseGif(data, true);
    // Only a full first read can leave data behind; a shorter read already holds the whole file,
    // so its truncated parse stands. Otherwise the rest is appended and the whole is parsed again.
    if (parsed.status == GifParseStatus::Truncated && data.size() == kFirstRead) {
        std::stringstream rest;
        rest << in.rdbuf();
        data += rest.str();
        parsed = parseGif(data, true);
    }
    return readParsed(parsed, recordCipher);
}

// Fewer than fifteen blocks before the first image fail at once, which also ensures blocks[first]
// exists. Only the header slot is examined: the deciphered first line must have a non-empty pipe
// field 3, the field readHeader takes as netId.
bool IsCardlinker(const GifFile& picture, const FieldCipher& recordCipher) {
    const size_t count = picture.firstImageIndex();
    if (count < 15) return false;
    const size_t first = firstCommentPosition(picture.blocks, count).value_or(0);
    if (!picture.blocks[first].isComment()) return false;
    const auto lines = splitLines(picture.blocks[first].extensionData());
    if (lines.empty()) return false;
    return !PipeField(recordCipher.decodeHex(lines.front()), 3).empty();
}

std::string slotData(std::string_view value) {
    std::string data;
    for (const auto& line : splitLines(value)) {
        data += line;
        data += "\r\n";
    }
    return data;
}

void WriteCardlinkerExtensions(GifFile& picture, CardlinkerRecord& r, bool isNew, const FieldCipher& recordCipher,
                               const std::string& nowText) {
    // A head shorter than six bytes cannot hold the signature that serialize rewrites, so such a
    // picture is left untouched.
    if (picture.head.size() < 6) return;
    auto& blocks = picture.blocks;
    // Recomputed on each use, because erasing and inserting blocks moves the first image.
    auto frameEnd = [&] { return picture.firstImageIndex(); };

    // Only the first loop extension of the first frame is removed; a new one is added with the
    // slots.
    for (size_t i = 0; i < frameEnd(); ++i)
        if (blocks[i].isNetscapeLoop()) {
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // From the first comment, or from the start when there is none, every block up to a graphic
    // control extension or the first image is erased. This takes the old slots and any other
    // extensions in that run with them.
    const std::optional<size_t> oldSlots = firstCommentPosition(blocks, frameEnd());
    const size_t first = oldSlots.value_or(0);
    while (first < frameEnd() && !blocks[first].isGraphicControl())
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(first));

    // For example a created of "" or "1/2" is replaced by nowText, while a ten-character date is
    // kept unless isNew.
    if (isNew || r.created.size() < 4) r.created = nowText;
    // These values go into pipe records, so bars are removed to keep them from splitting into
    // extra fields; the record keeps the cleaned text.
    for (auto* value : {&r.siteAddress, &r.creator, &r.tickerText, &r.tickerAddress, &r.respondAddress,
                        &r.respondSubject, &r.respondMessage})
        *value = withoutBars(*value);

    // The product word and revision are always written as these fixed values, whatever the record
    // held.
    const std::string header =
        BuildPipeRecord({r.siteAddress, r.netId, r.creator, r.created, "Cardlinker", "1.00"});
    // The order must match readSlot's case numbers. The location is written as "x,y", for example
    // "-20,-20" for the defaults.
    const std::string slots[kSlotCount] = {
        recordCipher.encodeHex(header),
        r.siteName,
        r.description,
        BuildPipeRecord({r.tickerText, r.tickerAddress}),
        r.comments,
        BuildPipeRecord({r.emailAddress, r.ccList, r.bccList}),
        r.printText,
        r.addressInfo,
        r.language,
        r.distributor,
        r.channel,
        r.country,
        r.referFlag,
        BuildPipeRecord({r.kind, r.ccEnabled, r.bccEnabled}),
        r.linkPage,
        std::to_string(r.locationX) + "," + std::to_string(r.locationY),
        std::to_string(r.refreshSeconds),
        BuildPipeRecord({r.respondAddress, r.respondSubject, r.respondMessage}),
    };
    std::vector<GifBlock> added;
    // The loop extension with count 0 goes ahead of the eighteen comment blocks.
    added.push_back(GifBlock::netscapeLoop(0));
    for (const auto& value : slots) added.push_back(GifBlock::comment(slotData(value)));
    // The new slots take the place of the old ones, so that a comment the picture keeps behind a
    // graphic control extension cannot come first and shift them; a picture without slots gets
    // them at the end of its first frame's extensions.
    const size_t at = oldSlots ? first : frameEnd();
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

std::string currentDateTimeText() {
    return dateTimeText(std::time(nullptr));
}

// localtime_r converts the time to the local zone; the user's locale then chooses the formats of
// %x and %X.
std::string dateTimeText(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    std::ostringstream out;
    try {
        out.imbue(std::locale(""));
    } catch (const std::exception&) {
        // An unknown locale in the environment: the classic format is still a date.
    }
    out << std::put_time(&local, "%x %X");
    return out.str();
}

} // namespace cl
