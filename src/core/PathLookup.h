#pragma once
// Path helpers for the data folders: folder paths with a trailing "/", look-ups that find a file or
// folder whatever the case of its name on disk, and a real test of whether a folder can be written.

#include <filesystem>
#include <optional>
#include <string_view>

namespace cl {

// The path with exactly one trailing "/", the form in which every folder path is held.
std::filesystem::path asFolderPath(const std::filesystem::path& folder);

// The entry `name` of `folder` as it is spelled on disk when one matches without regard to case
// (an exact match wins); `folder / name` when none does.
std::filesystem::path findEntryIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// `base` followed by each component of `relative`, every one looked up without regard to case;
// nothing when a component does not exist.
std::optional<std::filesystem::path> resolveIgnoringCase(const std::filesystem::path& base,
                                                         const std::filesystem::path& relative);

bool isFolder(const std::filesystem::path& path);

// True when the folder's permission bits let this user write it and a file can really be created
// there. Both are asked because the superuser passes the second test even in a read-only folder.
bool isFolderWritable(const std::filesystem::path& folder);

// Whether `path` lies inside `folder` (or is the folder itself), after lexical normalisation.
bool isInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

} // namespace cl
