#include "PipeRecord.h"

namespace cl {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 character that starts at `at`; 1 for a byte that starts none.
size_t utf8LengthAt(std::string_view text, size_t at) {
    size_t n = 1;
    while (at + n < text.size() && n < 4 && isContinuation(text[at + n])) ++n;
    return (static_cast<unsigned char>(text[at]) >= 0xC0) ? n : 1;
}

// The length of the UTF-8 character that ends just before `end`; 1 for a stray byte.
size_t utf8LengthBefore(std::string_view text, size_t end) {
    size_t n = 1;
    while (n < end && n < 4 && isContinuation(text[end - n])) ++n;
    return (n > 1 && static_cast<unsigned char>(text[end - n]) >= 0xC0 && utf8LengthAt(text, end - n) == n) ? n : 1;
}

} // namespace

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
    // The builder's spaces are single bytes; a hand-made field may end in a letter of several
    // bytes, which then goes as a whole.
    const size_t first = utf8LengthAt(segment, 0);
    const size_t last = utf8LengthBefore(segment, segment.size());
    if (first + last >= segment.size()) return {};
    return std::string(segment.substr(first, segment.size() - first - last));
}

std::string withoutBars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '|') out += c;
    return out;
}

} // namespace cl
