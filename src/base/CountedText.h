#pragma once
// A count with the word it counts, for messages: "1 bookmark", "2 bookmarks".

#include <string>
#include <string_view>

namespace cl {

inline std::string counted(size_t count, std::string_view one, std::string_view many) {
    std::string text = std::to_string(count);
    text += ' ';
    text += count == 1 ? one : many;
    return text;
}

} // namespace cl
