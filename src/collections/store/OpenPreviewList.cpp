/*
 * Keeps the open preview windows as rows of folder and id in opening order. Ids come from a
 * counter that only grows, so an id is not reused after remove. Every lookup scans the rows.
 */
#include "collections/store/OpenPreviewList.h"

#include "collections/store/StoreFolders.h"

#include <algorithm>

namespace cl {

QString OpenPreviewRow::text() const {
    // Example: folder "/a/" and id 3 give " /a/ | 3 | ".
    return u' ' + folder + QStringLiteral(" | ") + QString::number(id) + QStringLiteral(" | ");
}

PreviewId OpenPreviewList::add(const QString& folder) {
    // Pre-increment makes the first id 1; 0 is never handed out.
    rows_.push_back({withTrailingSeparator(folder), ++lastId_});
    return lastId_;
}

void OpenPreviewList::remove(PreviewId id) {
    // Removes every row carrying that id; an unknown id changes nothing.
    std::erase_if(rows_, [id](const OpenPreviewRow& row) { return row.id == id; });
}

void OpenPreviewList::setFolder(PreviewId id, const QString& folder) {
    for (auto& row : rows_)
        if (row.id == id) row.folder = withTrailingSeparator(folder);
}

std::optional<PreviewId> OpenPreviewList::FindPreviewOf(const QString& folder) const {
    // Searching from the back returns the most recently opened window when several show the same
    // folder.
    const auto match = std::find_if(rows_.rbegin(), rows_.rend(), [&](const OpenPreviewRow& row) {
        return sameFolder(row.folder, folder);
    });
    if (match == rows_.rend()) return std::nullopt;
    return match->id;
}

std::optional<QString> OpenPreviewList::folderOf(PreviewId id) const {
    // The folder comes back with its trailing separator, as stored.
    for (const auto& row : rows_)
        if (row.id == id) return row.folder;
    return std::nullopt;
}

QStringList OpenPreviewList::texts() const {
    QStringList texts;
    for (const auto& row : rows_)
        texts.append(row.text());
    return texts;
}

} // namespace cl
