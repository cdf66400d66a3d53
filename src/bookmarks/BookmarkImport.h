#pragma once
// Browser bookmarks become cardlinkers: each folder a collection (a folder inside it a
// sub-collection; anything deeper joins that sub-collection, as collections have only one further
// level), each bookmark a cardlinker with its address, title, added date and a generated banner.
// Nothing existing is ever overwritten: a name already taken gets a number.

#include "bookmarks/BookmarkTree.h"

#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace cl {

class FieldCipher;
class NewFileBatch;

struct ImportCounts {
    size_t imported = 0;
    size_t duplicates = 0;     // the address was already in the target collection
    size_t scripts = 0;        // javascript: addresses, never imported
    size_t withoutAddress = 0; // empty addresses
    size_t failed = 0;         // could not be written
    size_t collectionsMade = 0;
    bool cancelled = false;
};

// GIF data of a banner for a bookmark; empty when none could be drawn.
using BannerMaker =
    std::function<std::string(const QString& title, const QString& hostName, const QImage& icon)>;

class BookmarkImporter {
public:
    BookmarkImporter(std::filesystem::path collectionsRoot, const FieldCipher& recordCipher,
                     BannerMaker banner);
    ~BookmarkImporter();

    // `progress` hears (done, total) after each bookmark and stops the import when it gives false.
    ImportCounts run(const BookmarkFolder& root, const std::function<bool(size_t, size_t)>& progress = {});

    // The collection that bookmarks outside every folder go to.
    static inline const QString kLooseBookmarks = QStringLiteral("Imported Bookmarks");

private:
    struct Collection;
    void importFolder(const BookmarkFolder& folder, const std::filesystem::path& target, int depth);
    void importBookmark(const Bookmark& bookmark, const std::filesystem::path& folder);
    Collection& collectionAt(const std::filesystem::path& folder);

    std::filesystem::path root_;
    const FieldCipher& cipher_;
    BannerMaker banner_;
    std::function<bool(size_t, size_t)> progress_;
    size_t total_ = 0;
    size_t done_ = 0;
    ImportCounts counts_;
    std::vector<std::unique_ptr<Collection>> collections_;
    std::string now_; // the added date of bookmarks that carry none
    std::unique_ptr<NewFileBatch> files_;
};

// A file or folder name made of a title as the Save As dialog allows it: none of
// \ / : * ? < > | % ; and no control characters, trimmed, at most 120 characters, never "." or "..".
QString safeName(const QString& title, const QString& fallback);

} // namespace cl
