// Arbitrary bytes through the record reader and the GIF block walk. When the bytes are a complete
// GIF, the record is also written back into the picture and read again: what comes back must be
// what was written, and the written file must walk the same way again.

#include "document/CardlinkerDocument.h"
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/GifFile.h"
#include "document/InstallationKeys.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace cl;

const FieldCipher& recordCipher() {
    static const FieldCipher cipher = [] {
        const auto keys = InstallationKeys::load(CARDLINKER_FUZZ_KEYS);
        if (!keys) std::abort();
        return FieldCipher(keys->recordKey);
    }();
    return cipher;
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Slots hold lines ended by CR LF, so a lone CR or LF inside a value comes back as CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        out += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

// What a reader must find after `written` went through the writer. The header (slot 0) is one
// line of hexadecimal text, so its fields keep their bytes exactly; the writer fixes two of them.
CardlinkerRecord expectedAfterWrite(CardlinkerRecord written) {
    written.productWord = "Cardlinker";
    written.revision = "1.00";
    for (std::string* value :
         {&written.siteName,       &written.description,   &written.tickerText, &written.tickerAddress,
          &written.comments,       &written.emailAddress,  &written.ccList,     &written.bccList,
          &written.printText,      &written.addressInfo,   &written.language,   &written.distributor,
          &written.channel,        &written.country,       &written.referFlag,  &written.kind,
          &written.ccEnabled,      &written.bccEnabled,    &written.linkPage,   &written.respondAddress,
          &written.respondSubject, &written.respondMessage})
        *value = withCrLf(*value);
    return written;
}

void walk(const GifFile& gif) {
    for (const GifBlock& block : gif.blocks) {
        check(!block.bytes.empty() && static_cast<uint8_t>(block.bytes[0]) == block.introducer);
        // Joining the sub-blocks can only drop bytes, never invent them.
        check(block.extensionData().size() <= block.bytes.size());
        (void)block.isNetscapeLoop();
    }
    (void)IsCardlinker(gif, recordCipher());
}

// The written layout: the loop extension, then the 18 slots one after the other, the first of
// them being the frame's first comment. (A comment the picture keeps behind a graphic control
// extension may follow them.)
bool slotsInPlace(const GifFile& picture) {
    const size_t end = picture.firstImageIndex();
    size_t first = 0;
    while (first < end && !picture.blocks[first].isComment())
        ++first;
    if (first == 0 || first + kSlotCount > end || !picture.blocks[first - 1].isNetscapeLoop()) return false;
    for (size_t i = first; i < first + kSlotCount; ++i)
        if (!picture.blocks[i].isComment()) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const FieldCipher& cipher = recordCipher();

    const CardlinkerRead read = ReadCardlinkerData(bytes, cipher);
    const GifParseResult full = parseGif(bytes);
    walk(full.file);
    if (full.status != GifParseStatus::Complete) return 0;

    // Blocks are kept byte for byte: the walk gives the file back up to its trailer.
    check(full.end <= size);
    check(full.file.serialize() == "GIF89a" + std::string(bytes.substr(6, full.end - 6)));
    check(read.extensionCount == full.file.firstImageIndex());

    auto document = CardlinkerDocument::fromGifData(bytes);
    check(document.has_value());

    CardlinkerRecord record = read.record;
    WriteCardlinkerExtensions(document->picture, record, false, cipher, "24/12/2003 18:30:00");
    const std::string written = document->picture.serialize();

    const GifParseResult again = parseGif(written);
    check(again.status == GifParseStatus::Complete && again.end == written.size());
    check(again.file.serialize() == written);
    check(slotsInPlace(again.file));

    const CardlinkerRead reread = ReadCardlinkerData(written, cipher);
    check(reread.status == CardlinkerStatus::Cardlinker);
    check(reread.quickTest);
    check(reread.record == expectedAfterWrite(record));
    return 0;
}
