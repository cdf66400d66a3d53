#pragma once
// The program's help page, "help/index.htm" in the program folder. A missing page is written there
// from the copy built into the program, so "Help" always has something to open.

#include <filesystem>

namespace cl {

// The page's path; empty when it is missing and could not be written.
std::filesystem::path EnsureHelpPage(const std::filesystem::path& helpFolder);

} // namespace cl
