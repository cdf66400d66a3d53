#include "PipeRecord.h"

namespace cl {

std::string BuildPipeRecord(const std::vector<std::string>& values) {
    std::string out = "| ";
    for (const auto& v : values) {
        out += v;
        out += " | ";
    }
    return out;
}

std::string PipeField(std::string_view text, int n) {
    if (n < 1) return {};
    size_t start = 0;
    for (int k = 1; k < n; ++k) {
        const auto bar = text.find('|', start);
        if (bar == std::string_view::npos) return {};
        start = bar + 1;
    }
    const auto close = text.find('|', start);
    if (close == std::string_view::npos) return {};
    const std::string_view segment = text.substr(start, close - start);
    if (segment.size() < 3) return {};
    return std::string(segment.substr(1, segment.size() - 2));
}

std::string withoutBars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '|') out += c;
    return out;
}

} // namespace cl
