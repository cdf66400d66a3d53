#pragma once
// Thumbnails dragged out of a preview window: when a drag starts, and what it carries. Another
// preview window takes it as a move (a copy with Ctrl); the BrowserWindow takes a drag of exactly
// one cardlinker and shows it.

#include "collections/store/OpenPreviewList.h"

#include <QMimeData>
#include <QPoint>
#include <QStringList>

#include <memory>
#include <optional>

namespace cl {

inline constexpr int kDragDistance = 15; // more than this from the press point starts a drag
inline const QString kPreviewDragFormat = QStringLiteral("application/x-cardlinker-preview-items");

// Whether the pointer has moved far enough from the press point, horizontally or vertically.
bool DragDistanceReached(QPoint pressPoint, QPoint now);

struct PreviewDragPayload {
    PreviewId source = 0;
    QStringList paths;
};

std::unique_ptr<QMimeData> MakePreviewDragData(const PreviewDragPayload& payload);
// Nothing for data that no preview window made.
std::optional<PreviewDragPayload> ReadPreviewDragData(const QMimeData* data);

} // namespace cl
