/*
 * Reads and writes the window file that lists the open preview windows and the saved place of each
 * collection's window. windowKeyPrefix builds geometry keys from a folder's path relative to
 * dataRoot_ in backslash form, and one of four suffixes is appended; putGeometry and
 * ReadPreviewGeometry share that scheme, while renamedKey and RemoveStaleWindowEntries parse it
 * back by cutting at the last backslash. Each change opens the file anew and goes through
 * IniFile::update, whose result the method returns; reads use a const IniFile.
 */
#include "WindowsIni.h"

#include "base/IniFile.h"
#include "base/Text.h"
#include "PathLookup.h"

#include <algorithm>
#include <limits>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPreviewKeyPrefix = "Preview ";
constexpr std::string_view kCollectionsArea = "Collections";
constexpr std::string_view kXSuffix = " XCoordinate";
constexpr std::string_view kYSuffix = " YCoordinate";
constexpr std::string_view kHeightSuffix = " Height";
constexpr std::string_view kScrollSuffix = " scrollPos";

std::string replaced(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Splits at every separator and keeps empty parts: "a,,b" split at ',' gives a, an empty part and
// b, and an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// The separator is skipped while the output is still empty, so empty leading parts vanish: {"",
// "a"} gives "a", while {"a", ""} gives "a" followed by the separator.
std::string join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (const auto& part : parts)
        out += (out.empty() ? "" : std::string(1, separator)) + part;
    return out;
}

// "Group/Sport/" and "Group\Sport" both become "Group\Sport".
std::string collectionName(std::string_view name) {
    // A name made only of separators becomes empty, which RenameCollectionInWindowEntries refuses.
    std::string text = replaced(trimmed(name), '/', '\\');
    while (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

// The number of a "Preview N" key.
std::optional<long long> previewNumber(std::string_view key) {
    // The key must be longer than the prefix, and the prefix match ignores case, so "preview 3"
    // gives 3 while "Preview -1" gives nothing.
    if (key.size() <= kPreviewKeyPrefix.size() ||
        !equalsIgnoreCase(key.substr(0, kPreviewKeyPrefix.size()), kPreviewKeyPrefix))
        return std::nullopt;
    const auto n = parseInteger(key.substr(kPreviewKeyPrefix.size()));
    return n && *n >= 0 ? n : std::nullopt;
}

// The key with the renamed parts of its collection path; the key itself when nothing matches.
std::string renamedKey(const std::string& key, const std::string& oldName, const std::string& newName) {
    const auto lastSeparator = key.rfind('\\');
    if (lastSeparator == std::string::npos) return key;
    std::vector<std::string> parts = split(std::string_view(key).substr(0, lastSeparator), '\\');
    if (parts.size() < 2 || parts.size() > 3 || !equalsIgnoreCase(parts.front(), kCollectionsArea))
        return key;
    const std::vector<std::string> collection(parts.begin() + 1, parts.end());
    std::string path = join(collection, '\\');
    // A whole-path match covers a renamed path such as Group\Sport; otherwise each single part
    // equal to the old name is replaced, so renaming Group turns Collections\Group\Sport\... into
    // Collections\NewName\Sport\....
    if (equalsIgnoreCase(path, oldName)) {
        path = newName;
    } else {
        std::vector<std::string> renamed = collection;
        for (auto& part : renamed)
            if (equalsIgnoreCase(part, oldName)) part = newName;
        path = join(renamed, '\\');
    }
    // The area part keeps its spelling from the file, and the suffix still starts with the
    // backslash found at lastSeparator.
    return parts.front() + "\\" + path + key.substr(lastSeparator);
}

void putGeometry(IniFile& file, const std::string& prefix, const PreviewGeometry& g) {
    file.writeInteger(kWindowsSection, prefix + std::string(kXSuffix), g.left);
    file.writeInteger(kWindowsSection, prefix + std::string(kYSuffix), g.top);
    file.writeInteger(kWindowsSection, prefix + std::string(kHeightSuffix), g.height);
    file.writeInteger(kWindowsSection, prefix + std::string(kScrollSuffix), g.scrollPos);
}

} // namespace

// The window file is looked up ignoring case in the settings folder; dataRoot_ is kept in folder
// form for the prefix comparisons.
WindowsIni::WindowsIni(const fs::path& settingsFolder, fs::path dataRoot)
    : file_(findEntryIgnoringCase(settingsFolder, kWindowsFileName)), dataRoot_(asFolderPath(dataRoot)) {
}

std::optional<std::string> WindowsIni::windowKeyPrefix(const fs::path& folder) const {
    const std::string normal = asFolderPath(fs::path(folder).lexically_normal()).string();
    const std::string root = asFolderPath(dataRoot_.lexically_normal()).string();
    // Both sides are normalised and in folder form, so the prefix test works on whole folder
    // names; DataRoot itself gives nothing because its relative part would be empty.
    if (!normal.starts_with(root) || normal.size() == root.size()) return std::nullopt;
    return replaced(normal.substr(root.size()), '/', '\\');
}

bool WindowsIni::SavePreviewList(const std::vector<OpenPreview>& previews) {
    IniFile ini(file_);
    return ini.update([&](IniFile& file) {
        // The section is rebuilt from scratch, so the numbers always run 0, 1, 2 in the vector's
        // order; geometry is written only for a window that has it and lies under DataRoot, and
        // geometry entries of other collections stay.
        file.eraseSection(kOpenSection);
        for (size_t i = 0; i < previews.size(); ++i) {
            const std::string folder = asFolderPath(previews[i].folder).string();
            file.writeString(kOpenSection, std::string(kPreviewKeyPrefix) + std::to_string(i), folder);
            const auto prefix = windowKeyPrefix(previews[i].folder);
            if (previews[i].geometry && prefix) putGeometry(file, *prefix, *previews[i].geometry);
        }
    });
}

std::vector<fs::path> WindowsIni::RestorePreviewList() const {
    const IniFile ini(file_);
    std::vector<std::pair<long long, fs::path>> numbered;
    // Keys that are not "Preview N", empty values, and folders that are missing or outside
    // dataRoot_ are skipped; stable_sort orders the rest by number and keeps file order for equal
    // numbers.
    for (const auto& key : ini.keys(kOpenSection)) {
        const auto number = previewNumber(key);
        const auto value = ini.value(kOpenSection, key);
        if (!number || !value || value->empty()) continue;
        const fs::path folder = asFolderPath(fs::path(*value).lexically_normal());
        if (isFolder(folder) && isInsideFolder(folder, dataRoot_)) numbered.emplace_back(*number, folder);
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<fs::path> folders;
    for (auto& entry : numbered)
        folders.push_back(std::move(entry.second));
    return folders;
}

bool WindowsIni::RemoveStaleWindowEntries() {
    IniFile ini(file_);
    return ini.update([&](IniFile& file) {
        for (const auto& key : file.keys(kWindowsSection)) {
            const auto lastSeparator = key.rfind('\\');
            if (lastSeparator == std::string::npos) continue; // not a collection entry
            // A key's text up to and including its last backslash is the folder relative to
            // dataRoot_, looked up ignoring case; the entry is erased unless that names an
            // existing folder inside dataRoot_.
            const fs::path relative = replaced(key.substr(0, lastSeparator + 1), '\\', '/');
            const auto folder = resolveIgnoringCase(dataRoot_, relative);
            const bool present = folder && isFolder(*folder) && isInsideFolder(*folder, dataRoot_);
            if (!present) file.eraseKey(kWindowsSection, key);
        }
    });
}

bool WindowsIni::RenameCollectionInWindowEntries(std::string_view oldName, std::string_view newName) {
    // Both names are brought to one form, so slash or backslash spellings and trailing separators
    // match the keys; an empty name refuses the rename.
    const std::string from = collectionName(oldName);
    const std::string to = collectionName(newName);
    if (from.empty() || to.empty()) return false;
    IniFile ini(file_);
    std::vector<std::pair<std::string, std::string>> entries;
    bool changed = false;
    // The rename is all or nothing: every new key and its value are gathered and checked before
    // anything is written.
    for (const auto& key : ini.keys(kWindowsSection)) {
        std::string renamed = renamedKey(key, from, to);
        if (!IniFile::isValidKey(renamed)) return false; // nothing is lost for a name the file cannot hold
        changed = changed || renamed != key;
        entries.emplace_back(std::move(renamed), ini.readString(kWindowsSection, key));
    }
    // When no key changes, nothing is written, and this counts as success.
    if (!changed) return true;
    return ini.update([&](IniFile& file) {
        // The section is erased and written again in its original order under the new keys.
        file.eraseSection(kWindowsSection);
        for (const auto& [key, value] : entries)
            file.writeString(kWindowsSection, key, value);
    });
}

// A missing entry reads as 0, the default passed to readInteger, and a stored value beyond int's
// range is clamped, so 3000000000 becomes 2147483647 with a 32-bit int.
PreviewGeometry WindowsIni::ReadPreviewGeometry(const fs::path& folder) const {
    PreviewGeometry g;
    const auto prefix = windowKeyPrefix(folder);
    if (!prefix) return g;
    const IniFile ini(file_);
    auto read = [&](std::string_view suffix) {
        const long long value = ini.readInteger(kWindowsSection, *prefix + std::string(suffix), 0);
        return static_cast<int>(
            std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    g.left = read(kXSuffix);
    g.top = read(kYSuffix);
    g.height = read(kHeightSuffix);
    g.scrollPos = read(kScrollSuffix);
    return g;
}

bool WindowsIni::WritePreviewGeometry(const fs::path& folder, const PreviewGeometry& g) {
    const auto prefix = windowKeyPrefix(folder);
    // A folder outside DataRoot has no key prefix, so nothing is written and the result is false.
    if (!prefix) return false;
    IniFile ini(file_);
    return ini.update([&](IniFile& file) { putGeometry(file, *prefix, g); });
}

} // namespace cl
