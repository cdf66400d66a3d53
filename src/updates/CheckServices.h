#pragma once
// The windows the update check shows, behind small interfaces: the program passes its own, tests
// drive the real ones or stand in for them.

#include "updates/EnhancedDownload.h"

#include <QString>

#include <functional>

namespace cl {

// The shared progress window while a server is asked.
class CheckProgress {
public:
    virtual ~CheckProgress() = default;
    // Shows the window with two lines, or changes the lines of the one showing.
    virtual void show(const QString& first, const QString& second) = 0;
    virtual void close() = 0;
    // Called when the user cancels or closes the window.
    std::function<void()> onCancel;
};

// The download window: shows the download of `job` with its progress and Cancel, and closes when it
// is over. `onReplaced` runs as soon as the new file has taken the old one's place.
class DownloadRunner {
public:
    virtual ~DownloadRunner() = default;
    virtual DownloadOutcome run(const DownloadJob& job, const QString& fileName,
                                const std::function<void()>& onReplaced) = 0;
};

} // namespace cl
