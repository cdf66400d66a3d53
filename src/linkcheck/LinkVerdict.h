#pragma once
// What a link check concludes about one address. Only proof makes a link "gone": refusals, rate
// limits, server errors and silence say nothing about the page and stay "unknown".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

enum class LinkVerdict { Ok, Moved, Gone, Unknown };

// "ok", "moved", "gone", "unknown".
std::string_view verdictName(LinkVerdict verdict);
std::optional<LinkVerdict> verdictFromName(std::string_view name);

struct LinkOutcome {
    LinkVerdict verdict = LinkVerdict::Unknown;
    int status = 0;         // the last HTTP status seen; 0 when no answer came
    std::string newAddress; // for "moved": where the permanent redirects lead
    std::string reason;     // a short explanation for a person
};

// One redirect that was followed.
struct RedirectHop {
    int status = 0;
    std::string target; // absolute address
};

bool isPermanentRedirect(int status);
bool isRedirect(int status);

// The verdict for a final HTTP answer reached through `hops`.
LinkOutcome judgeAnswer(int finalStatus, const std::vector<RedirectHop>& hops);

} // namespace cl
