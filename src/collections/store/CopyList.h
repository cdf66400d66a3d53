#pragma once
// What the last Copy command or drag picked up, shared by all windows for the whole run: the paths
// in window order, their thumbnails (shared pictures, so a paste draws nothing again), and the kind
// of folder they came from. A paste does not consume it.

#include "collections/store/StoreFolders.h"

#include <QImage>
#include <QString>

#include <vector>

namespace cl {

struct CopyEntry {
    QString path;
    QImage thumbnail;
};

class CopyList {
public:
    void assign(std::vector<CopyEntry> entries, FolderKind sourceKind);
    void clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    int size() const { return static_cast<int>(entries_.size()); }
    const std::vector<CopyEntry>& entries() const { return entries_; }
    FolderKind sourceKind() const { return sourceKind_; }
    // The path when exactly one was picked, else empty.
    QString singlePath() const;
    // The folder of the first path, else empty.
    QString firstFolder() const;

private:
    std::vector<CopyEntry> entries_;
    FolderKind sourceKind_ = FolderKind::Collection;
};

} // namespace cl
