/*
 * Turns collection names that come from outside into folder names and relative paths. Every name
 * or component must also pass IsBareFileName.
 */
#include "CollectionName.h"

#include "base/Text.h"
#include "sharing/zip/ZipNames.h"

#include <vector>

namespace cl {

std::string FolderNameFromText(std::string_view text) {
    std::string name = trimmed(text);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // For example, " a/b " becomes "a-b": outer blanks are trimmed and the slash is replaced
        // by a dash.
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) c = '-';
    }
    return IsBareFileName(name) ? name : std::string();
}

std::optional<std::filesystem::path> RelativeCollectionPath(std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        // Both separators split the name, so "Travel\Europe" and "Travel/Europe" give the same two
        // parts.
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    // For example, "a/b/c" has three parts and is rejected.
    if (parts.size() > 2) return std::nullopt;
    std::filesystem::path path;
    for (const auto& p : parts) {
        // A part with outer blanks, such as " Europe", is rejected rather than trimmed.
        if (!IsBareFileName(p) || trimmed(p) != p) return std::nullopt;
        path /= p;
    }
    return path;
}

} // namespace cl
