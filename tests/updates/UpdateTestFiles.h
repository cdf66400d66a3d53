#pragma once
// Cardlinkers for the update tests: a dropped one and its enhanced version with an attachment.

#include <filesystem>
#include <string>
#include <vector>

namespace cl::test {

// Writes a real cardlinker naming `siteAddress`; with `attachmentBytes` it carries an attachment of
// that size (an enhanced version). Gives the file's bytes.
std::string writeCardlinker(const std::filesystem::path& file, const std::string& siteAddress,
                            size_t attachmentBytes = 0);

// Every name in the folder, hidden ones too, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace cl::test
