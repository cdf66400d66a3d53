#pragma once
// Watches the folder the editor shows for files that come, go or are renamed (not its
// sub-folders). Changes the editor makes itself are ignored for a second after it announces them.

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace cl {

class FolderMonitor : public QObject {
    Q_OBJECT
public:
    explicit FolderMonitor(QObject* parent = nullptr);

    void watch(const QString& folder); // an empty folder stops the watch
    const QString& folder() const { return folder_; }
    // Pausing says whether it was on; changes while paused are not reported.
    bool pause();
    void resume();
    bool active() const { return !folder_.isEmpty() && !paused_; }
    // The editor is about to change the folder itself.
    void ownChangeComing();
    bool ownChangeRecent() const;

signals:
    void folderChanged(const QString& folder); // a change that was not the editor's own

private:
    void onChange(const QString& path);

    QFileSystemWatcher watcher_;
    QString folder_;
    bool paused_ = false;
    QElapsedTimer ownChange_;
};

} // namespace cl
