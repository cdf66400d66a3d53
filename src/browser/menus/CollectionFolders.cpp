#include "browser/menus/CollectionFolders.h"

#include "collections/store/FolderListing.h"
#include "collections/store/StoreFolders.h"

#include <QDirIterator>
#include <QHash>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

namespace cl {

namespace {

// File systems stamp changes with a coarse clock: a folder changed within this span may change
// again under the same stamp, so it is not trusted until it has been quiet for that long.
constexpr auto kSettleTime = std::chrono::seconds(2);

std::optional<int64_t> settledStamp(const QString& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto written = fs::last_write_time(toFsPath(folder), ec);
    if (ec || fs::file_time_type::clock::now() - written < kSettleTime) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
}

struct Listing {
    QStringList files;
    QStringList subFolders;
};

// One pass over the folder: its "*.gif" files (any case, hidden ones too; no pipes or devices) and
// its sub-folders.
Listing listFolder(const QString& folder) {
    Listing listing;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.isDir())
            listing.subFolders.append(info.fileName());
        else if (info.fileName().endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
            listing.files.append(info.fileName());
    }
    return listing;
}

// Name order, and for names that compare equal (letter case) the same order on every run.
QStringList inNameOrder(QStringList names, const QCollator& collator) {
    names.sort();
    return SortedByName(std::move(names), collator);
}

// The files in the kept order of their captions, then the others in name order.
QStringList orderedFiles(const QStringList& files, const QStringList& keptOrder, const QCollator& collator) {
    if (keptOrder.isEmpty()) return inNameOrder(files, collator);
    QHash<QString, QStringList> byName;
    for (const QString& file : files)
        byName[CardlinkerDisplayName(file)].append(file);
    QStringList ordered;
    for (const QString& name : keptOrder) {
        const auto found = byName.constFind(name);
        if (found == byName.constEnd()) continue;
        ordered += inNameOrder(*found, collator);
        byName.erase(found);
    }
    QStringList rest;
    for (const QString& file : files)
        if (byName.contains(CardlinkerDisplayName(file))) rest.append(file);
    return ordered + inNameOrder(rest, collator);
}

} // namespace

QStringList FolderContents::names() const {
    QStringList captions;
    captions.reserve(files.size());
    for (const QString& file : files)
        captions.append(CardlinkerDisplayName(file));
    return captions;
}

CollectionFolders::CollectionFolders(const QString& collectionsRoot, QCollator collator)
    : root_(withTrailingSeparator(collectionsRoot)), collator_(std::move(collator)) {
}

const FolderContents& CollectionFolders::contents(const QString& folder) {
    const QString key = withTrailingSeparator(folder);
    Entry& entry = entries_[key];
    if (!entry.stamp || entry.stamp != settledStamp(key)) read(key, entry);
    return entry.contents;
}

void CollectionFolders::read(const QString& folder, Entry& entry) {
    entry.stamp = settledStamp(folder);
    Listing listing = listFolder(folder);
    const QStringList files = orderedFiles(listing.files, entry.ownOrder.value_or(QStringList()), collator_);
    const QStringList subFolders = inNameOrder(listing.subFolders, collator_);
    const bool wasRead = std::exchange(entry.read, true);
    if (files == entry.contents.files && subFolders == entry.contents.subFolders) return;
    if (wasRead && subFolders != entry.contents.subFolders) ++subFolderChanges_;
    entry.contents.files = files;
    entry.contents.subFolders = subFolders;
    ++entry.contents.revision;
}

bool CollectionFolders::known(const QString& folder) const {
    const auto entry = entries_.find(withTrailingSeparator(folder));
    return entry != entries_.end() && entry->second.read;
}

void CollectionFolders::setCardlinkerOrder(const QString& folder, const QStringList& names) {
    Entry& entry = entries_[withTrailingSeparator(folder)];
    entry.ownOrder = names;
    entry.stamp.reset(); // applied by the next read, together with what changed on disk
}

} // namespace cl
