#pragma once
// Makes the BrowserWindow a drop target: file lists from any file manager ("text/uri-list", only
// local files) and thumbnails dragged from a preview window. A drop is always taken as a copy, so
// no file manager deletes what it sent; the files are handled after the drop has ended.

#include <QMimeData>
#include <QObject>
#include <QWidget>

#include <functional>

namespace cl {

class HubDropTarget : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(const QStringList& paths)> files;
        std::function<bool(const QMimeData* data)> acceptsThumbnails;
        std::function<void(const QMimeData* data)> thumbnails;
    };

    HubDropTarget(QWidget& window, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool accepts(const QMimeData* data) const;
    bool isThumbnailDrag(const QMimeData* data) const;

    Handlers handlers_;
};

} // namespace cl
