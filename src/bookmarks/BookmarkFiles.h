#pragma once
// Bookmark files on disk, in either format: which one a file is follows from its content.

#include "bookmarks/BookmarkTree.h"

#include <filesystem>
#include <stdexcept>

namespace cl {

enum class BookmarkFormat { NetscapeHtml, Xbel };

struct BookmarkFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws BookmarkFileError when the file cannot be read or is neither format.
BookmarkFolder readBookmarkFile(const std::filesystem::path& file);

// Written beside the target and renamed over it, so a failure leaves no half file. Throws
// BookmarkFileError.
void writeBookmarkFile(const std::filesystem::path& file, const BookmarkFolder& root, BookmarkFormat format);

} // namespace cl
