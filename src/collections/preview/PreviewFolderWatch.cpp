/*
 * Keeps one non-blocking inotify descriptor, read through a QSocketNotifier, and at most one watch
 * on it that start, hold, release and setFolder place and remove. readEvents drains the
 * descriptor, then either reports the folder gone and drops the watch, or starts the one-shot
 * timer whose timeout emits refreshDue. The folder path is stored with a trailing separator, which
 * is chopped off before it goes to inotify. If inotify_init1 fails, no watch is ever placed and
 * only the timer works.
 */
#include "collections/preview/PreviewFolderWatch.h"

#include "collections/store/StoreFolders.h"

#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace cl {

namespace {

// Names, dates and completed writes of the folder's entries, and the folder's own end.
constexpr uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

bool namesCardlinker(const inotify_event& event) {
    // Events about the folder itself carry no name (len 0), so they never count as an entry
    // change.
    if (event.len == 0) return false;
    return QFile::decodeName(event.name).endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

} // namespace

PreviewFolderWatch::PreviewFolderWatch(QString folder, QObject* parent)
    : QObject(parent), folder_(withTrailingSeparator(folder)) {
    // Single shot, and requestRefresh never restarts it, so one second after the first change of a
    // burst brings one refresh.
    timer_.setSingleShot(true);
    timer_.setInterval(kRefreshDelayMs);
    connect(&timer_, &QTimer::timeout, this, &PreviewFolderWatch::refreshDue);
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without a descriptor there is no notifier, and watchFolder returns at once.
    if (inotify_ < 0) return;
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PreviewFolderWatch::readEvents);
}

PreviewFolderWatch::~PreviewFolderWatch() {
    // Closing the descriptor also takes off any watch on it.
    if (inotify_ >= 0) ::close(inotify_);
}

void PreviewFolderWatch::setFolder(const QString& folder) {
    // Kept so that a watch that was off (not started or held) stays off at the new folder.
    const bool on = watching();
    watchFolder(false);
    folder_ = withTrailingSeparator(folder);
    if (on) watchFolder(true);
}

void PreviewFolderWatch::start() {
    started_ = true;
    // While held, only the wish is recorded; release places the watch.
    if (!held()) watchFolder(true);
}

void PreviewFolderWatch::hold() {
    ++holds_;
    // Each hold removes the watch, so changes during it are not queued; release adds a fresh
    // watch.
    watchFolder(false);
}

void PreviewFolderWatch::release() {
    // An unmatched release cannot push the count below zero.
    if (holds_ > 0) --holds_;
    if (!held() && started_) watchFolder(true);
}

void PreviewFolderWatch::requestRefresh() {
    if (!timer_.isActive()) timer_.start();
}

void PreviewFolderWatch::watchFolder(bool on) {
    if (inotify_ < 0) return;
    // The old watch goes first, so watch_ always names the only watch or is -1.
    if (watch_ >= 0) inotify_rm_watch(inotify_, watch_);
    watch_ = -1;
    if (!on) return;
    // chopped(1) drops the trailing separator; IN_ONLYDIR makes the add fail unless the path is a
    // directory.
    watch_ = inotify_add_watch(inotify_, QFile::encodeName(folder_.chopped(1)).constData(),
                               kEntryEvents | kFolderGone | IN_ONLYDIR);
    // Gone while the watch was off: said once the caller is done.
    if (watch_ < 0 && errno == ENOENT)
        QMetaObject::invokeMethod(this, &PreviewFolderWatch::folderVanished, Qt::QueuedConnection);
}

void PreviewFolderWatch::readEvents() {
    // Aligned to inotify_event so each record can be read through the cast below.
    alignas(inotify_event) std::array<char, 4096> buffer;
    bool changed = false;
    bool gone = false;
    for (;;) {
        // The descriptor is non-blocking, so the loop ends when read returns -1 with nothing left,
        // or 0.
        const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // Each record is the fixed header plus len name bytes, so at lands on the next record.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An overflow means events were lost, so it counts as a change before any watch
            // filtering.
            if (event->mask & IN_Q_OVERFLOW) changed = true;
            // Events of a watch that was taken off belong to a time the window did not listen.
            if (watch_ < 0 || event->wd != watch_) continue;
            if (event->mask & kFolderGone) gone = true;
            if ((event->mask & kEntryEvents) && namesCardlinker(*event)) changed = true;
        }
    }
    // A vanished folder wins: no refresh is requested for it.
    if (gone) {
        watchFolder(false);
        emit folderVanished();
        return;
    }
    // ignoreChanges is optional; when empty, only the hold can suppress the refresh.
    if (changed && !held() && !(ignoreChanges && ignoreChanges())) requestRefresh();
}

} // namespace cl
