#pragma once
// Keeps a preview window in step with its folder: a watch on the folder (not its sub-folders)
// starts a one-shot refresh timer, so a burst of changes causes one refresh a second after the
// first. The watch sees cardlinkers added, removed, renamed, written (also in place) and given a
// new date, and it reports the folder itself vanishing (deleted, renamed or unmounted). It is held
// off while the window itself changes the folder; changes made meanwhile are not reported
// afterwards.

#include <QObject>
#include <QTimer>

#include <functional>

class QSocketNotifier;

namespace cl {

class PreviewFolderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kRefreshDelayMs = 1000;

    explicit PreviewFolderWatch(QString folder, QObject* parent = nullptr);
    ~PreviewFolderWatch() override;

    // A change is ignored while this says so (a re-render pending for another folder).
    std::function<bool()> ignoreChanges;

    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }

    // On at the window's first show; a folder that cannot be watched leaves it without refresh.
    void start();
    bool watching() const { return watch_ >= 0; }
    // Held off while the window pastes, deletes, takes a drop or refreshes; holds nest.
    void hold();
    void release();
    bool held() const { return holds_ > 0; }

    // Starts the refresh timer unless it is already running.
    void requestRefresh();
    void cancelRefresh() { timer_.stop(); }
    bool refreshPending() const { return timer_.isActive(); }

signals:
    void refreshDue();
    // The folder is gone from its path: deleted, renamed or unmounted.
    void folderVanished();

private:
    void watchFolder(bool on);
    void readEvents();

    QString folder_;
    int inotify_ = -1;
    int watch_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer timer_;
    bool started_ = false;
    int holds_ = 0;
};

} // namespace cl
