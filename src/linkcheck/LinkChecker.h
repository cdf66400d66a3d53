#pragma once
// Asks web servers whether addresses still lead somewhere: HEAD first, GET when HEAD is refused,
// redirects followed one by one so that a permanent move can be told from a temporary one. At most
// `perHostLimit` requests to one host are in flight at any time, and every request has a time-out.

#include "linkcheck/LinkVerdict.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace cl {

struct LinkCheckOptions {
    int perHostLimit = 8;
    int totalLimit = 48;
    std::chrono::milliseconds timeout{15000};
    int maxRedirects = 10;
    // A "429" that asks to wait at most this long is asked once more after the wait.
    std::chrono::seconds longestRetryWait{5};
    std::string userAgent = "Cardlinker link check";
};

class LinkChecker {
public:
    using Report = std::function<void(size_t index, const LinkOutcome& outcome)>;

    explicit LinkChecker(LinkCheckOptions options = {});

    // Checks every address and calls `report` on this thread once per address, as soon as its
    // verdict is known. Once `cancel` is set, the requests still open are dropped and the
    // remaining addresses are not reported.
    void run(const std::vector<std::string>& addresses, const Report& report,
             const std::atomic<bool>* cancel = nullptr) const;

    const LinkCheckOptions& options() const { return options_; }

private:
    LinkCheckOptions options_;
};

} // namespace cl
