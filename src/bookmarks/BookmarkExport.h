#pragma once
// Collections as browser bookmarks: a folder per collection and sub-collection, a bookmark per
// cardlinker with a web address.

#include "bookmarks/BookmarkTree.h"
#include "linkcheck/LinkTargets.h"

#include <filesystem>

namespace cl {

class FieldCipher;

struct ExportCounts {
    size_t exported = 0;
    size_t withoutWebAddress = 0; // e-mail and MP3 cardlinkers, scripts, empty addresses
    bool cancelled = false;
};

// The cardlinkers in `folder` become the root's bookmarks, its folders the root's folders. When
// `keepReading` stops it, the counts say it was cancelled.
BookmarkFolder collectBookmarks(const std::filesystem::path& folder, const FieldCipher& recordCipher,
                                ExportCounts& counts, const KeepReading& keepReading = {});

} // namespace cl
