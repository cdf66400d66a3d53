/*
 * Holds one preview window's items in a vector, each keeping path, selection, thumbnail and row,
 * plus the window's folder, kind and sort key. Every change of membership or order ends in
 * renumber, which writes each item's position into its row's index. The selection, thumbnail and
 * file-state setters leave the order alone and skip it. Lookups by name or path scan from the
 * front and return the first match.
 */
#include "collections/store/PreviewItems.h"

#include <algorithm>
#include <stdexcept>

namespace cl {

QString sortKeyText(SortKey key) {
    switch (key) {
    case SortKey::Name:
        return QStringLiteral("Name");
    case SortKey::Date:
        return QStringLiteral("Date");
    case SortKey::Size:
        return QStringLiteral("Size");
    }
    // Reached only for a value outside the enum; gives an empty string.
    return {};
}

PreviewItems::PreviewItems(const QString& folder, FolderKind kind)
    : folder_(withTrailingSeparator(folder)), kind_(kind) {
}

void PreviewItems::append(PreviewItem item) {
    insert(count(), std::move(item));
}

void PreviewItems::insert(int index, PreviewItem item) {
    // Out-of-range positions are clamped: -1 inserts at the front, count() + 5 appends.
    const int at = std::clamp(index, 0, count());
    items_.insert(items_.begin() + at, std::move(item));
    renumber();
}

void PreviewItems::removeAt(int index) {
    // The index must lie in 0..count()-1.
    items_.erase(items_.begin() + index);
    renumber();
}

void PreviewItems::reorder(const std::vector<int>& oldIndexes) {
    // Only the length is checked here; at() below throws std::out_of_range for an old index
    // outside the items.
    if (oldIndexes.size() != items_.size()) throw std::invalid_argument("reorder needs every item once");
    std::vector<PreviewItem> reordered;
    reordered.reserve(items_.size());
    for (int old : oldIndexes)
        reordered.push_back(items_.at(static_cast<size_t>(old)));
    items_ = std::move(reordered);
    renumber();
}

void PreviewItems::setSelected(int index, bool selected) {
    items_.at(static_cast<size_t>(index)).selected = selected;
}

void PreviewItems::selectAll() {
    for (auto& item : items_)
        item.selected = true;
}

void PreviewItems::deselectAll() {
    for (auto& item : items_)
        item.selected = false;
}

std::vector<int> PreviewItems::selectedIndexes() const {
    std::vector<int> selected;
    // Indexes come in ascending order; callers that remove by them go from the back.
    for (int i = 0; i < count(); ++i)
        if (at(i).selected) selected.push_back(i);
    return selected;
}

int PreviewItems::selectionCount() const {
    return static_cast<int>(selectedIndexes().size());
}

void PreviewItems::setThumbnail(int index, const QImage& thumbnail) {
    items_.at(static_cast<size_t>(index)).thumbnail = thumbnail;
}

// Name, path and index stay as they were: the item keeps its place.
void PreviewItems::setFileState(int index, const PreviewRow& fresh) {
    auto& row = items_.at(static_cast<size_t>(index)).row;
    row.size = fresh.size;
    row.date = fresh.date;
    row.stamp = fresh.stamp;
}

std::optional<int> PreviewItems::indexOfName(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (at(i).name().compare(name, Qt::CaseInsensitive) == 0) return i;
    return std::nullopt;
}

std::optional<int> PreviewItems::indexOfPath(const QString& path) const {
    for (int i = 0; i < count(); ++i)
        if (at(i).path == path) return i;
    return std::nullopt;
}

QStringList PreviewItems::names() const {
    QStringList names;
    for (const auto& item : items_)
        names.append(item.name());
    return names;
}

QStringList PreviewItems::displayNames() const {
    QStringList names;
    for (const auto& item : items_)
        names.append(CardlinkerDisplayName(item.name()));
    return names;
}

QStringList PreviewItems::rowTexts() const {
    QStringList rows;
    for (const auto& item : items_)
        rows.append(item.row.text());
    return rows;
}

void PreviewItems::moveToFolder(const QString& newFolder) {
    folder_ = withTrailingSeparator(newFolder);
    for (auto& item : items_) {
        // Each path is rebuilt from the new folder and the item's own name, and the row's path
        // field is kept equal to it.
        item.path = folder_ + item.name();
        item.row.path = item.path;
    }
    renumber();
}

void PreviewItems::renumber() {
    for (int i = 0; i < count(); ++i)
        items_[static_cast<size_t>(i)].row.index = i;
}

} // namespace cl
