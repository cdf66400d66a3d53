#include "collections/preview/PreviewFolderWatch.h"

#include "collections/store/StoreFolders.h"

namespace cl {

PreviewFolderWatch::PreviewFolderWatch(QString folder, QObject* parent)
    : QObject(parent), folder_(withTrailingSeparator(folder)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kRefreshDelayMs);
    connect(&timer_, &QTimer::timeout, this, &PreviewFolderWatch::refreshDue);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &PreviewFolderWatch::changed);
}

void PreviewFolderWatch::setFolder(const QString& folder) {
    const bool on = watching();
    watchFolder(false);
    folder_ = withTrailingSeparator(folder);
    if (on) watchFolder(true);
}

void PreviewFolderWatch::start() {
    started_ = true;
    if (!held()) watchFolder(true);
}

bool PreviewFolderWatch::watching() const {
    return !watcher_.directories().isEmpty();
}

void PreviewFolderWatch::hold() {
    ++holds_;
    watchFolder(false);
}

void PreviewFolderWatch::release() {
    if (holds_ > 0) --holds_;
    if (!held() && started_) watchFolder(true);
}

void PreviewFolderWatch::requestRefresh() {
    if (!timer_.isActive()) timer_.start();
}

void PreviewFolderWatch::watchFolder(bool on) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (on) watcher_.addPath(folder_.chopped(1));
}

void PreviewFolderWatch::changed() {
    if (held() || (ignoreChanges && ignoreChanges())) return;
    requestRefresh();
}

} // namespace cl
