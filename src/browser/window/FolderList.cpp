/*
 * Lists the folder's cardlinker files and keeps the result, listing again only when the folder or
 * its change stamp differs; StepThrough walks such a list with wrap-around.
 */
#include "browser/window/FolderList.h"

#include "collections/store/FolderListing.h"

#include <filesystem>

namespace cl {

namespace {

// The folder's last change (a file added, removed or renamed), or nothing when it cannot be read.
std::optional<long long> changeStamp(const QString& folder) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(folder.toStdString(), error);
    if (error) return std::nullopt;
    // The tick count is only compared for equality, so its unit does not matter.
    return static_cast<long long>(time.time_since_epoch().count());
}

} // namespace

std::optional<Step> StepThrough(const QStringList& names, const QString& current, StepDirection direction) {
    if (names.isEmpty()) return std::nullopt;
    qsizetype at = 0;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(current, Qt::CaseInsensitive) == 0) {
            at = i;
            break;
        }
    if (direction == StepDirection::Plus) {
        if (at + 1 < names.size()) return Step{names[at + 1], false};
        // In [a, b, c], Plus from "c" gives a with wrapped set, and from a name not in the list it
        // gives b.
        return Step{names.first(), true};
    }
    if (at > 0) return Step{names[at - 1], false};
    return Step{names.last(), true};
}

FolderList::FolderList(QCollator collator) : collator_(std::move(collator)) {
}

const QStringList& FolderList::names(const QString& folder) {
    const auto stamp = changeStamp(folder);
    // An unreadable stamp never matches, so such a folder is listed on every call.
    if (folder == folder_ && stamp && stamp == stamp_) return names_;
    folder_ = folder;
    stamp_ = stamp;
    names_ = SortedByName(ListCardlinkerFiles(folder), collator_);
    ++reads_;
    return names_;
}

} // namespace cl
