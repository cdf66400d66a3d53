/*
 * Maps final HTTP answers to verdicts, and converts verdicts to and from their stored names.
 * judgeAnswer is where a status becomes ok, moved, gone or unknown; it uses permanentTarget for
 * the redirect chain and unknownReason for the wording of every other status.
 */
#include "linkcheck/LinkVerdict.h"

namespace cl {

namespace {

// Indexed by the enum value, so the order must match LinkVerdict: Ok, Moved, Gone, Unknown.
constexpr std::string_view kNames[] = {"ok", "moved", "gone", "unknown"};

// Where the permanent redirects at the start of the chain lead; a temporary hop ends the move,
// because only the site's own "moved for good" justifies changing the bookmark.
std::string permanentTarget(const std::vector<RedirectHop>& hops) {
    std::string target;
    for (const RedirectHop& hop : hops) {
        // For example, hops 301 to a, 302 to b and 301 to c give a, while a chain starting with
        // 302 gives an empty target.
        if (!isPermanentRedirect(hop.status)) break;
        target = hop.target;
    }
    return target;
}

std::string unknownReason(int status) {
    switch (status) {
    case 401:
        return "HTTP 401: the site asks for a log-in";
    case 403:
        return "HTTP 403: the site refused the check";
    case 429:
        return "HTTP 429: the site asks to slow down";
    default:
        break;
    }
    // Other statuses get only their number, with "server error" added from 500 up.
    if (status >= 500) return "HTTP " + std::to_string(status) + ": server error";
    return "HTTP " + std::to_string(status);
}

} // namespace

std::string_view verdictName(LinkVerdict verdict) {
    return kNames[static_cast<int>(verdict)];
}

std::optional<LinkVerdict> verdictFromName(std::string_view name) {
    // An exact, case-sensitive match against the four names; anything else gives nothing.
    for (int i = 0; i < 4; ++i)
        if (kNames[i] == name) return static_cast<LinkVerdict>(i);
    return std::nullopt;
}

bool isPermanentRedirect(int status) {
    return status == 301 || status == 308;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

LinkOutcome judgeAnswer(int finalStatus, const std::vector<RedirectHop>& hops) {
    LinkOutcome outcome;
    outcome.status = finalStatus;
    if (finalStatus >= 200 && finalStatus < 300) {
        outcome.newAddress = permanentTarget(hops);
        // A 2xx reached only through temporary redirects, or through none, stays ok with no new
        // address.
        outcome.verdict = outcome.newAddress.empty() ? LinkVerdict::Ok : LinkVerdict::Moved;
        outcome.reason =
            outcome.newAddress.empty() ? "HTTP " + std::to_string(finalStatus) : "moved permanently";
        return outcome;
    }
    // Only 404 and 410 count as proof that the page is gone.
    if (finalStatus == 404 || finalStatus == 410) {
        outcome.verdict = LinkVerdict::Gone;
        outcome.reason = finalStatus == 404 ? "HTTP 404: not found" : "HTTP 410: removed for good";
        return outcome;
    }
    outcome.verdict = LinkVerdict::Unknown;
    outcome.reason = unknownReason(finalStatus);
    return outcome;
}

} // namespace cl
