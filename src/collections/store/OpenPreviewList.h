#pragma once
// The open preview windows, one row each in the order of opening:
//   " " folder path " | " window id " | "
// A window is known by a stable id handed out here, never by a pointer to it.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cl {

using PreviewId = quint64;

struct OpenPreviewRow {
    QString folder; // with a trailing separator
    PreviewId id = 0;

    QString text() const;
};

class OpenPreviewList {
public:
    // Registers a window for `folder` and gives its id.
    PreviewId add(const QString& folder);
    void remove(PreviewId id);
    // The window's folder got a new name: its row follows (the old name no longer finds it).
    void setFolder(PreviewId id, const QString& folder);

    // Compares the folders normalised to a trailing separator and without regard to case, from
    // the last row to the first.
    std::optional<PreviewId> FindPreviewOf(const QString& folder) const;
    std::optional<QString> folderOf(PreviewId id) const;

    const std::vector<OpenPreviewRow>& rows() const { return rows_; }
    QStringList texts() const;
    bool empty() const { return rows_.empty(); }

private:
    std::vector<OpenPreviewRow> rows_;
    PreviewId lastId_ = 0;
};

} // namespace cl
