/*
 * Imports a bookmark tree into collection folders as cardlinker GIF files. run resets the per-run
 * state, sends loose bookmarks to one fixed collection, and passes each top-level folder to
 * importFolder, which maps the tree onto at most two folder levels. importBookmark skips empty and
 * script addresses and asks collectionAt for the target folder's known addresses and names. It
 * then builds the cardlinker from a generated banner and hands its bytes to a NewFileBatch. run
 * names the whole batch at the end and takes the imported count from it.
 */
#include "bookmarks/BookmarkImport.h"

#include "base/FileIO.h"
#include "document/CardlinkerDocument.h"
#include "document/DateTimeText.h"
#include "document/FieldCipher.h"

#include <QUrl>

#include <set>

namespace cl {

namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString& name) {
    return fs::path(name.toStdString());
}

QString hostOf(const QString& address) {
    QString host = QUrl(address).host();
    if (host.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) host = host.mid(4);
    return host.isEmpty() ? address.left(60) : host;
}

} // namespace

struct BookmarkImporter::Collection {
    fs::path folder;
    std::set<std::string> addresses; // those already there, and those imported now
    std::set<std::string> names;     // file names in lower case
};

QString safeName(const QString& title, const QString& fallback) {
    static const QString forbidden = QStringLiteral("\\/:*?<>|%;\"");
    QString name;
    // simplified() first collapses runs of whitespace, so a title containing line breaks becomes
    // one line.
    for (const QChar c : title.simplified())
        name +=
            (c.unicode() < 32 || c.unicode() == 127 || forbidden.contains(c)) ? QChar(QLatin1Char('_')) : c;
    // Trimming comes after the cut, so a name cut just after a space loses that space.
    name = name.left(120).trimmed();
    // Leading dots are removed, so "." and "..." fall back to the fallback name and ".hidden"
    // becomes "hidden".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? fallback : name;
}

BookmarkImporter::BookmarkImporter(fs::path collectionsRoot, const FieldCipher& recordCipher,
                                   BannerMaker banner)
    : root_(std::move(collectionsRoot)), cipher_(recordCipher), banner_(std::move(banner)) {
}

BookmarkImporter::~BookmarkImporter() = default;

ImportCounts BookmarkImporter::run(const BookmarkFolder& root,
                                   const std::function<bool(size_t, size_t)>& progress) {
    // All per-run state is reset here, so one importer can run several times; now_ is taken once,
    // so every bookmark without a date gets the same added time.
    progress_ = progress;
    total_ = root.bookmarkCount();
    done_ = 0;
    counts_ = {};
    collections_.clear();
    now_ = currentDateTimeText();
    // Files go into the batch as they are built; nameAll() at the end names the whole batch, and
    // imported is the number it named, not the number of bookmarks handled.
    files_ = std::make_unique<NewFileBatch>();
    for (const Bookmark& bookmark : root.bookmarks) {
        if (counts_.cancelled) break;
        importBookmark(bookmark, root_ / pathOf(kLooseBookmarks));
    }
    for (const BookmarkFolder& folder : root.folders) {
        if (counts_.cancelled) break;
        // Top-level folders start at depth 1; their own folders at depth 2 still get a folder of
        // their own, and anything below that reuses it.
        importFolder(folder, root_ / pathOf(safeName(folder.title, QStringLiteral("Untitled Folder"))), 1);
    }
    files_->nameAll();
    counts_.imported = files_->named();
    // Adds the batch's failures to those already counted for bookmarks whose cardlinker could not
    // be built.
    counts_.failed += files_->failed();
    files_.reset();
    return counts_;
}

void BookmarkImporter::importFolder(const BookmarkFolder& folder, const fs::path& target, int depth) {
    for (const Bookmark& bookmark : folder.bookmarks) {
        if (counts_.cancelled) return;
        importBookmark(bookmark, target);
    }
    for (const BookmarkFolder& inner : folder.folders) {
        if (counts_.cancelled) return;
        // A collection holds sub-collections, but those hold no further folders.
        const fs::path innerTarget =
            depth >= 2 ? target : target / pathOf(safeName(inner.title, QStringLiteral("Untitled Folder")));
        importFolder(inner, innerTarget, depth + 1);
    }
}

BookmarkImporter::Collection& BookmarkImporter::collectionAt(const fs::path& folder) {
    // Linear search over the collections seen in this run, so each folder is read from disk only
    // once per run.
    for (const auto& collection : collections_)
        if (collection->folder == folder) return *collection;
    auto collection = std::make_unique<Collection>();
    collection->folder = folder;
    std::error_code error;
    // A new folder starts with no names or addresses; collectionsMade counts only folders actually
    // created here.
    if (!fs::is_directory(folder, error)) {
        if (fs::create_directories(folder, error)) ++counts_.collectionsMade;
    } else {
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            // Every entry's name, folders included, is reserved in lower case, so a new file never
            // takes a name that differs from an existing one only in letter case.
            collection->names.insert(
                QString::fromStdString(entry.path().filename().string()).toLower().toStdString());
            if (!entry.is_regular_file(error)) continue;
            const CardlinkerRead read = ReadCardlinker(entry.path(), cipher_);
            // Known addresses of existing cardlinkers make a repeated import count those bookmarks
            // as duplicates instead of copying them again.
            if (read.status == CardlinkerStatus::Cardlinker)
                collection->addresses.insert(read.record.siteAddress);
        }
    }
    collections_.push_back(std::move(collection));
    return *collections_.back();
}

void BookmarkImporter::importBookmark(const Bookmark& bookmark, const fs::path& folder) {
    const QString address = bookmark.address;
    const std::string addressBytes = address.toStdString();
    if (address.isEmpty()) {
        ++counts_.withoutAddress;
    } else if (address.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)) {
        ++counts_.scripts;
    } else {
        Collection& collection = collectionAt(folder);
        if (!collection.addresses.insert(addressBytes).second) {
            ++counts_.duplicates;
        } else {
            const QString title = bookmark.title.isEmpty() ? hostOf(address) : bookmark.title;
            const QString stem = safeName(title, QStringLiteral("Bookmark"));
            QString name = stem + QStringLiteral(".gif");
            // With "News.gif" and "News (2).gif" taken, the loop stops at "News (3).gif".
            for (int n = 2; collection.names.count(name.toLower().toStdString()); ++n)
                name = stem + QStringLiteral(" (%1).gif").arg(n);
            const QImage icon = bookmark.icon.isEmpty() ? QImage() : QImage::fromData(bookmark.icon);
            // When fromGifData gives no document, nothing is added to the batch and the bookmark
            // counts as failed.
            std::optional<CardlinkerDocument> document =
                CardlinkerDocument::fromGifData(banner_(title, hostOf(address), icon));
            bool written = false;
            if (document) {
                CardlinkerRecord& record = document->record;
                record.siteName = title.toStdString();
                record.siteAddress = addressBytes;
                record.description = bookmark.description.toStdString();
                WriteCardlinkerExtensions(
                    document->picture, record, true, cipher_,
                    bookmark.added ? dateTimeText(static_cast<std::time_t>(*bookmark.added)) : now_);
                // Named with the rest of its batch, and never over a file that appeared meanwhile.
                written = files_->add(folder / pathOf(name), document->picture.serialize());
            }
            // The name stays reserved even when the write failed, so later bookmarks in this
            // folder never pick it.
            collection.names.insert(name.toLower().toStdString());
            if (!written) ++counts_.failed;
        }
    }
    // Every bookmark advances done_, skipped ones included, so done_ reaches total_ unless the
    // import is cancelled.
    ++done_;
    if (progress_ && !progress_(done_, total_)) counts_.cancelled = true;
}

} // namespace cl
