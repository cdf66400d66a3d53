#pragma once
// The test a downloaded file must pass before it may take the place of a user's cardlinker.

#include "collections/store/FileFacts.h"

#include <filesystem>

namespace cl {

// A cardlinker (IsCardlinker) whose picture ends with its trailer and whose attachments all lie
// within the file: a plain picture, a web page or a file cut short fails.
bool IsWholeCardlinker(const std::filesystem::path& file, CardlinkerReader& reader);

} // namespace cl
