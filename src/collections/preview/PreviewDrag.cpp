/*
 * Serialises a preview drag (source window id, then paths) into a private MIME format with
 * QDataStream and reads it back the same way. DragSourceOf sorts any dragged data into one of four
 * sources, and PreviewDropAction turns that source, the offered actions and Ctrl into the window's
 * answer. The reader must take the fields in the order the writer put them.
 */
#include "collections/preview/PreviewDrag.h"

#include <QDataStream>
#include <QIODevice>
#include <QUrl>

#include <cstdlib>

namespace cl {

// Strictly more than the distance: a move of exactly 15 pixels on both axes starts nothing, while
// press (0,0) and now (10,16) starts a drag.
bool DragDistanceReached(QPoint pressPoint, QPoint now) {
    return std::abs(now.x() - pressPoint.x()) > kDragDistance ||
           std::abs(now.y() - pressPoint.y()) > kDragDistance;
}

std::unique_ptr<QMimeData> MakePreviewDragData(const PreviewDragPayload& payload) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Source first, then paths; ReadPreviewDragData reads them back in this order.
    out << payload.source << payload.paths;
    auto data = std::make_unique<QMimeData>();
    data->setData(kPreviewDragFormat, bytes);
    return data;
}

std::optional<PreviewDragPayload> ReadPreviewDragData(const QMimeData* data) {
    if (!data || !data->hasFormat(kPreviewDragFormat)) return std::nullopt;
    QDataStream in(data->data(kPreviewDragFormat));
    PreviewDragPayload payload;
    in >> payload.source >> payload.paths;
    // A short or foreign byte array leaves the stream in an error status, so it gives nothing
    // rather than a half-filled payload.
    if (in.status() != QDataStream::Ok) return std::nullopt;
    return payload;
}

QStringList DraggedFiles(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    // Only local files count; any other URL is skipped, and no URLs gives an empty list.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    return paths;
}

DragSource DragSourceOf(const QMimeData* data, PreviewId window) {
    // The private format is checked first, so a preview payload is never taken as Files.
    if (const auto payload = ReadPreviewDragData(data))
        return payload->source == window ? DragSource::ThisWindow : DragSource::OtherWindow;
    return DraggedFiles(data).isEmpty() ? DragSource::Nothing : DragSource::Files;
}

Qt::DropAction PreviewDropAction(const DropOffer& offer, FolderKind target) {
    const bool canCopy = offer.possible & Qt::CopyAction;
    const bool canMove = offer.possible & Qt::MoveAction;
    switch (offer.source) {
    case DragSource::OtherWindow:
        // A channel takes the drop only to say why it refuses it.
        if (canCopy && (offer.ctrlHeld || !canMove)) return Qt::CopyAction;
        return canMove ? Qt::MoveAction : Qt::IgnoreAction;
    case DragSource::Files:
        // A move-only offer of files is refused, since files are only answered with copy.
        return target == FolderKind::Collection && canCopy ? Qt::CopyAction : Qt::IgnoreAction;
    case DragSource::ThisWindow:
    // Own thumbnails and unknown data are refused.
    case DragSource::Nothing:
        break;
    }
    return Qt::IgnoreAction;
}

} // namespace cl
