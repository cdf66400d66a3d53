#pragma once
// Collection names that come from outside (an installer's block, its argument, a dropped file's
// name) become folder paths below the collections folder only in a safe form: one or two plain
// folder names, never a path that leaves the collections folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

// A free text (a package name) as one folder name: separators and control characters become "-",
// outer blanks go. Empty when nothing usable is left ("", ".", "..").
std::string FolderNameFromText(std::string_view text);

// A collection given relative to the collections folder ("Travel" or "Travel\Europe", "/" also
// accepted): at most two components, each a plain name. Nothing for anything else.
std::optional<std::filesystem::path> RelativeCollectionPath(std::string_view name);

} // namespace cl
