#pragma once
// Reading whole files, and replacing a file so that a failure at any point leaves the old one as it
// was: the new content is completed in a file beside the target and then renamed over it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Writes `content` to `target` through a sibling temporary file.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// Lets `produce` fill a sibling temporary file (given as an open descriptor); renames it over
// `target` only when `produce` returns true and every byte reached the disk.
bool replaceFileAtomically(const std::filesystem::path& target, const std::function<bool(int fd)>& produce);

// Writes all of `data` to `fd`, retrying short writes.
bool writeAll(int fd, std::string_view data);

// Copies `length` bytes from `inFd` at `offset` to the current position of `outFd`.
bool copyRange(int inFd, long long offset, long long length, int outFd);

} // namespace cl
