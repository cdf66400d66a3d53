#include "collections/preview/PreviewDrag.h"

#include <QDataStream>
#include <QIODevice>

#include <cstdlib>

namespace cl {

bool DragDistanceReached(QPoint pressPoint, QPoint now) {
    return std::abs(now.x() - pressPoint.x()) > kDragDistance ||
           std::abs(now.y() - pressPoint.y()) > kDragDistance;
}

std::unique_ptr<QMimeData> MakePreviewDragData(const PreviewDragPayload& payload) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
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
    if (in.status() != QDataStream::Ok) return std::nullopt;
    return payload;
}

} // namespace cl
