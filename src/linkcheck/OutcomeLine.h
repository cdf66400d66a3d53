#pragma once
// One verdict as one line of tab-separated text: how the checker program hands its verdicts to
// cardlinker-tool, which does not link the HTTP library itself.

#include "linkcheck/LinkVerdict.h"

#include <optional>
#include <string>
#include <string_view>

namespace cl {

struct IndexedOutcome {
    size_t index = 0;
    LinkOutcome outcome;
};

// "index TAB verdict TAB status TAB new address TAB reason", without the line break. Control
// characters inside the texts become spaces, so a line never breaks apart.
std::string outcomeLine(size_t index, const LinkOutcome& outcome);
std::optional<IndexedOutcome> parseOutcomeLine(std::string_view line);

} // namespace cl
