/*
 * Filters drag-and-drop events on the window it is installed on. Enter and move events are
 * accepted as copies when the thumbnail check claims the data, or when it carries URLs and a files
 * handler exists; anything else is refused. On a drop, thumbnails go to their handler at once,
 * while URLs become paths handed to the files handler from a zero-delay timer.
 */
#include "browser/drops/HubDropTarget.h"

#include <QDropEvent>
#include <QTimer>
#include <QUrl>

namespace cl {

HubDropTarget::HubDropTarget(QWidget& window, Handlers handlers)
    : QObject(&window), handlers_(std::move(handlers)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool HubDropTarget::isThumbnailDrag(const QMimeData* data) const {
    // With no check set, nothing counts as a thumbnail drag.
    return handlers_.acceptsThumbnails && handlers_.acceptsThumbnails(data);
}

bool HubDropTarget::accepts(const QMimeData* data) const {
    return isThumbnailDrag(data) || (data->hasUrls() && handlers_.files);
}

bool HubDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (accepts(drag->mimeData())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->setDropAction(Qt::IgnoreAction);
            drag->ignore();
        }
        // True in both cases, so the window's own drag handling cannot override the choice.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!accepts(data)) {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Thumbnails are checked first, so data that also carries URLs goes to the thumbnail
        // handler.
        if (isThumbnailDrag(data)) {
            handlers_.thumbnails(data);
            return true;
        }
        QStringList paths;
        for (const QUrl& url : data->urls())
            paths.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        // Questions and dialogs wait until the sender's drag has finished.
        QTimer::singleShot(0, this, [this, paths] { handlers_.files(paths); });
        return true;
    }
    default:
        // Every other event goes on to the window unchanged.
        return QObject::eventFilter(watched, event);
    }
}

} // namespace cl
