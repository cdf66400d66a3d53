/*
 * Runs one link check on a worker std::thread and hands every result back to the run's own thread
 * through queued calls. The worker first collects the folder's cardlinkers and reduces them to
 * distinct addresses, so each address is asked for once. It then gives each verdict to every
 * cardlinker that shares that address. Only one worker exists at a time: start stops and joins the
 * previous one, and cancel_ is the flag both threads share.
 */
#include "linkcheck/window/LinkCheckRun.h"

#include "document/FieldCipher.h"

namespace cl {

LinkCheckRun::LinkCheckRun(std::string recordKey, LinkCheckOptions options, QObject* parent)
    : QObject(parent), recordKey_(std::move(recordKey)), options_(std::move(options)) {
}

LinkCheckRun::~LinkCheckRun() {
    stopThread();
}

void LinkCheckRun::stopThread() {
    cancel_ = true;
    // Joining blocks until the worker notices cancel_ and returns.
    if (thread_.joinable()) thread_.join();
}

void LinkCheckRun::start(const std::filesystem::path& folder) {
    stopThread();
    cancel_ = false;
    // Set on the calling thread and cleared only by the queued finish call, so running() stays
    // true until that call is handled.
    running_ = true;
    thread_ = std::thread([this, folder] { work(folder); });
}

// Runs on the check's thread; everything it reports is queued to the run's own thread, and
// whatever is still queued when the run is destroyed is dropped with it.
void LinkCheckRun::work(const std::filesystem::path& folder) {
    const LinkTargetList list =
        collectLinkTargets(folder, FieldCipher(recordKey_), [this] { return !cancel_; });
    const DistinctAddresses distinct = distinctAddresses(list.targets);
    QMetaObject::invokeMethod(
        this,
        [this, addresses = static_cast<int>(distinct.addresses.size()),
         cardlinkers = static_cast<int>(list.targets.size())] { emit collected(addresses, cardlinkers); },
        Qt::QueuedConnection);
    int done = 0;
    // A cancel during collection skips asking for any address; finished still follows.
    if (!cancel_)
        LinkChecker(options_).run(
            distinct.addresses,
            [&](size_t index, const LinkOutcome& outcome) {
                std::vector<LinkTarget> targets;
                for (size_t target : distinct.targetsOf[index])
                    targets.push_back(list.targets[target]);
                QMetaObject::invokeMethod(
                    this,
                    [this, targets = std::move(targets), outcome, count = ++done] {
                        for (const LinkTarget& target : targets)
                            emit checked(target, outcome);
                        emit progressed(count);
                    },
                    Qt::QueuedConnection);
            },
            &cancel_);
    QMetaObject::invokeMethod(
        this,
        [this, cancelled = cancel_.load()] {
            running_ = false;
            emit finished(cancelled);
        },
        Qt::QueuedConnection);
}

} // namespace cl
