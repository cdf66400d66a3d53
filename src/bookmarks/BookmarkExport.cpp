/*
 * Walks a collections folder and turns it into a bookmark tree: each readable cardlinker GIF
 * becomes a bookmark, and each sub-folder becomes a bookmark folder of the same name.
 * collectBookmarks starts the recursion at depth 0 on a root with a fixed title. collectInto lists
 * one folder, fills its target with bookmarks from that folder's files, then recurses into its
 * sub-folders. The ExportCounts passed in are shared across the whole walk. A cancellation set at
 * any level stops every level and leaves what was collected so far in the returned tree.
 */
#include "bookmarks/BookmarkExport.h"

#include "base/Text.h"
#include "document/CardlinkerRecord.h"
#include "linkcheck/LinkTargets.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace cl {

namespace fs = std::filesystem;

namespace {

QString textOf(const std::string& bytes) {
    return QString::fromStdString(decodeText(bytes));
}

// `created` as this system writes it (the user's date and time format); otherwise the file's time.
std::optional<qint64> addedOf(const std::string& created, const fs::path& file) {
    std::tm parsed{};
    std::istringstream in(created);
    // Parses with the user's locale when the environment names a usable one; std::locale("")
    // throws otherwise, and the stream keeps the classic locale.
    try {
        in.imbue(std::locale(""));
    } catch (const std::exception&) {
    }
    in >> std::get_time(&parsed, "%x %X");
    if (!in.fail()) {
        // Lets mktime decide whether daylight saving applies on that date; a result of 0 or below,
        // including -1 for a failed conversion, falls through to the file's time.
        parsed.tm_isdst = -1;
        const std::time_t time = std::mktime(&parsed);
        if (time > 0) return time;
    }
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::file_clock::to_sys(written).time_since_epoch())
        .count();
}

void collectInto(BookmarkFolder& target, const fs::path& folder, const FieldCipher& cipher,
                 ExportCounts& counts, const KeepReading& keepReading, size_t depth) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    std::error_code error;
    // The error-code form yields no entries when the folder cannot be opened, so an unreadable
    // folder exports nothing instead of throwing.
    for (const auto& entry :
         fs::directory_iterator(folder, fs::directory_options::skip_permission_denied, error)) {
        if (keepReading && !keepReading()) {
            counts.cancelled = true;
            return;
        }
        // An entry whose kind cannot be read counts as no folder, and it is kept only if it ends
        // in .gif in any letter case.
        std::error_code kindError;
        if (entry.is_directory(kindError))
            folders.push_back(entry.path());
        else if (equalsIgnoreCase(entry.path().extension().string(), ".gif"))
            files.push_back(entry.path());
    }
    // Sorted paths give the same bookmark and folder order on every export, whatever order the
    // file system lists them in.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& file : files) {
        if (keepReading && !keepReading()) {
            counts.cancelled = true;
            return;
        }
        const CardlinkerRead read = ReadCardlinker(file, cipher);
        // Files that are not cardlinkers are skipped without being counted.
        if (read.status != CardlinkerStatus::Cardlinker) continue;
        const std::optional<std::string> address = webAddressOf(read.record.siteAddress);
        if (!address || read.record.kind != "0") {
            ++counts.withoutWebAddress;
            continue;
        }
        Bookmark bookmark;
        bookmark.title = textOf(trimmed(read.record.siteName));
        // An empty or all-blank site name falls back to the file name without its extension, so
        // "News.gif" gives "News".
        if (bookmark.title.isEmpty()) bookmark.title = QString::fromStdString(file.stem().string());
        bookmark.address = textOf(*address);
        bookmark.description = textOf(trimmed(read.record.description));
        bookmark.added = addedOf(read.record.created, file);
        target.bookmarks.push_back(std::move(bookmark));
        ++counts.exported;
    }
    for (const fs::path& inner : folders) {
        BookmarkFolder child;
        child.title = QString::fromStdString(inner.filename().string());
        // Folders below a sub-collection are not collections; they are left out.
        if (depth < 2) collectInto(child, inner, cipher, counts, keepReading, depth + 1);
        // A cancelled child has only partial content; it is dropped here, along with every later
        // folder.
        if (counts.cancelled) return;
        // Folders that end up with nothing in them, such as those whose cardlinkers all lack a web
        // address, are not exported.
        if (!child.bookmarks.empty() || !child.folders.empty()) target.folders.push_back(std::move(child));
    }
}

} // namespace

BookmarkFolder collectBookmarks(const fs::path& folder, const FieldCipher& recordCipher, ExportCounts& counts,
                                const KeepReading& keepReading) {
    BookmarkFolder root;
    root.title = QStringLiteral("Cardlinker Bookmarks");
    collectInto(root, folder, recordCipher, counts, keepReading, 0);
    return root;
}

} // namespace cl
