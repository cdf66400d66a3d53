#pragma once
// Thumbnails dragged out of a preview window: when a drag starts, and what it carries. Another
// preview window takes it as a move (a copy with Ctrl); the BrowserWindow takes a drag of exactly
// one cardlinker and shows it. And what a preview window answers to whatever is dragged over it.

#include "collections/store/OpenPreviewList.h"
#include "collections/store/StoreFolders.h"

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
// The local files that another program drags.
QStringList DraggedFiles(const QMimeData* data);

enum class DragSource {
    Nothing,     // nothing a preview window takes
    ThisWindow,  // its own thumbnails
    OtherWindow, // thumbnails of another preview window
    Files,       // files of another program
};

DragSource DragSourceOf(const QMimeData* data, PreviewId window);

struct DropOffer {
    DragSource source = DragSource::Nothing;
    Qt::DropActions possible;
    bool ctrlHeld = false;
};

// The answer to a drag over a window of `target` kind; Qt::IgnoreAction refuses it. Thumbnails of
// another window move, or copy with Ctrl. Files of another program are only ever copied in, and
// only into a collection: a move they propose is taken as a copy, so the other program never
// deletes its original on the strength of it.
Qt::DropAction PreviewDropAction(const DropOffer& offer, FolderKind target);

} // namespace cl
