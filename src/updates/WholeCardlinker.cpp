/*
 * Decides whether a downloaded file may replace a cardlinker. It reads the file as a cardlinker,
 * finds where its picture ends, and checks every attachment against that end and the file's size.
 */
#include "updates/WholeCardlinker.h"

#include "document/AttachmentContainer.h"

#include <system_error>

namespace cl {

bool IsWholeCardlinker(const std::filesystem::path& file, CardlinkerReader& reader) {
    if (!reader.read(file).quickTest) return false;
    const auto gifEnd = FindGifEnd(file);
    std::error_code error;
    const auto fileSize = static_cast<long long>(std::filesystem::file_size(file, error));
    // The size is read before this test, but a file with no picture end or no readable size fails
    // either way.
    if (!gifEnd || error) return false;
    const AttachmentIndex index = ReadAttachmentIndex(file);
    for (size_t i = 0; i < index.size(); ++i) {
        const AttachmentEntry entry = index.entry(i);
        const long long offset = entry.offsetValue();
        const long long size = entry.sizeValue();
        // Comparing size with fileSize - offset avoids overflowing offset + size. In a 1000-byte
        // file, an entry at 900 with size 200 fails, while one with size 100 passes.
        if (offset < *gifEnd || size < 0 || size > fileSize - offset) return false;
    }
    return true;
}

} // namespace cl
