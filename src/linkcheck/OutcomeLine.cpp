/*
 * Turns one indexed outcome into a tab-separated text line and back: index, verdict name, status,
 * new address and reason. outcomeLine flattens control characters in the two text fields so the
 * line keeps exactly five fields, which parseOutcomeLine requires.
 */
#include "linkcheck/OutcomeLine.h"

#include "base/Text.h"

#include <vector>

namespace cl {

namespace {

std::string withoutControls(std::string_view text) {
    std::string clean(text);
    // Tabs and line breaks become spaces, so a reason can never add a field or end the line.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < ' ') c = ' ';
    return clean;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Empty fields survive: "a\t\tb" gives "a", "" and "b", and a trailing tab gives an empty last
    // part.
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

} // namespace

std::string outcomeLine(size_t index, const LinkOutcome& outcome) {
    return std::to_string(index) + '\t' + std::string(verdictName(outcome.verdict)) + '\t' +
           std::to_string(outcome.status) + '\t' + withoutControls(outcome.newAddress) + '\t' +
           withoutControls(outcome.reason);
}

std::optional<IndexedOutcome> parseOutcomeLine(std::string_view line) {
    const std::vector<std::string_view> parts = splitTabs(line);
    // Any line without exactly five fields is rejected.
    if (parts.size() != 5) return std::nullopt;
    const std::optional<long long> index = parseInteger(parts[0]);
    const std::optional<LinkVerdict> verdict = verdictFromName(parts[1]);
    const std::optional<long long> status = parseInteger(parts[2]);
    // A negative index or an unknown verdict name rejects the line; the address and reason are
    // taken as they are, empty ones included.
    if (!index || *index < 0 || !verdict || !status) return std::nullopt;
    return IndexedOutcome{
        static_cast<size_t>(*index),
        {*verdict, static_cast<int>(*status), std::string(parts[3]), std::string(parts[4])}};
}

} // namespace cl
