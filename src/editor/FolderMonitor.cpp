#include "editor/FolderMonitor.h"

namespace cl {

namespace {
// A save renames its new file over the old one: the notices of that arrive a moment later.
constexpr qint64 kOwnChangeMs = 1000;
} // namespace

FolderMonitor::FolderMonitor(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderMonitor::onChange);
}

void FolderMonitor::watch(const QString& folder) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    folder_ = folder;
    if (!folder.isEmpty()) watcher_.addPath(folder);
}

bool FolderMonitor::pause() {
    const bool wasOn = active();
    paused_ = true;
    return wasOn;
}

void FolderMonitor::resume() {
    paused_ = false;
}

void FolderMonitor::ownChangeComing() {
    ownChange_.start();
}

bool FolderMonitor::ownChangeRecent() const {
    return ownChange_.isValid() && ownChange_.elapsed() < kOwnChangeMs;
}

void FolderMonitor::onChange(const QString& path) {
    if (paused_ || ownChangeRecent() || path != folder_) return;
    emit folderChanged(path);
}

} // namespace cl
