#pragma once
// The ordered cardlinkers of one preview window. Each item keeps its path, selected flag, thumbnail
// and row together, so the four can never fall out of step; the rows' index fields are rewritten
// after every insertion, removal and reordering.

#include "collections/store/PreviewRow.h"
#include "collections/store/StoreFolders.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

namespace cl {

enum class SortKey { Name, Date, Size };

// "Name", "Date" or "Size".
QString sortKeyText(SortKey key);

struct PreviewItem {
    QString path;
    bool selected = false;
    QImage thumbnail; // shared, not copied: moving items around never draws a picture again
    PreviewRow row;

    const QString& name() const { return row.name; }
};

class PreviewItems {
public:
    PreviewItems(const QString& folder, FolderKind kind);

    const QString& folder() const { return folder_; }
    FolderKind kind() const { return kind_; }
    SortKey sortKey() const { return sortKey_; }
    void setSortKey(SortKey key) { sortKey_ = key; }

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const PreviewItem& at(int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<PreviewItem>& items() const { return items_; }

    void append(PreviewItem item);
    void insert(int index, PreviewItem item);
    void removeAt(int index);
    // New position i takes the item that stood at oldIndexes[i].
    void reorder(const std::vector<int>& oldIndexes);

    void setSelected(int index, bool selected);
    void selectAll();
    void deselectAll();
    std::vector<int> selectedIndexes() const;
    int selectionCount() const;

    void setThumbnail(int index, const QImage& thumbnail);
    // The file changed: the row takes its new date, size and stamp.
    void setFileState(int index, const PreviewRow& fresh);

    // Names compare without regard to case.
    std::optional<int> indexOfName(const QString& name) const;
    std::optional<int> indexOfPath(const QString& path) const;
    QStringList names() const;
    // The names without ".gif", in window order: the BrowserWindow's menu entries.
    QStringList displayNames() const;
    QStringList rowTexts() const;

    // The folder got a new name: folder, paths and rows follow.
    void moveToFolder(const QString& newFolder);

private:
    void renumber();

    QString folder_;
    FolderKind kind_;
    SortKey sortKey_ = SortKey::Name;
    std::vector<PreviewItem> items_;
};

} // namespace cl
