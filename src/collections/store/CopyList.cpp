/*
 * Holds the entries of the last pick, which assign replaces whole; the accessors give empty
 * strings on an empty list.
 */
#include "collections/store/CopyList.h"

namespace cl {

void CopyList::assign(std::vector<CopyEntry> entries, FolderKind sourceKind) {
    entries_ = std::move(entries);
    sourceKind_ = sourceKind;
}

QString CopyList::singlePath() const {
    return entries_.size() == 1 ? entries_.front().path : QString();
}

QString CopyList::firstFolder() const {
    return entries_.empty() ? QString() : folderOfFile(entries_.front().path);
}

} // namespace cl
