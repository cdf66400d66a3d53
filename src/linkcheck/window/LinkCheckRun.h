#pragma once
// One link check in the background: the cardlinkers of a folder are read and their addresses
// asked for on a thread of its own, and every verdict comes back to the thread that owns the run.

#include "linkcheck/LinkChecker.h"
#include "linkcheck/LinkTargets.h"

#include <QObject>

#include <atomic>
#include <filesystem>
#include <thread>

namespace cl {

class LinkCheckRun : public QObject {
    Q_OBJECT
public:
    LinkCheckRun(std::string recordKey, LinkCheckOptions options, QObject* parent = nullptr);
    // Cancels a check that still runs and waits for its thread.
    ~LinkCheckRun() override;

    void start(const std::filesystem::path& folder);
    void cancel() { cancel_ = true; }
    bool running() const { return running_; }

signals:
    // The folder has been read: how many addresses will be asked for, for how many cardlinkers.
    void collected(int addresses, int cardlinkers);
    void checked(const cl::LinkTarget& target, const cl::LinkOutcome& outcome);
    // One for each address as its verdict arrives.
    void progressed(int addressesDone);
    void finished(bool cancelled);

private:
    void work(const std::filesystem::path& folder);
    void stopThread();

    std::string recordKey_;
    LinkCheckOptions options_;
    std::atomic<bool> cancel_ = false;
    bool running_ = false;
    std::thread thread_;
};

} // namespace cl
