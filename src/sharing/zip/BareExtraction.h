#pragma once
// Extracts the plain files of a zip archive into a folder: only entries with a bare file name that
// the caller wants, never folders or links, never more data than the limit. What was passed over
// for its name or kind is counted so that the user can be told.

#include "ZipReader.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

// The most a package may expand to unless the settings say otherwise.
inline constexpr uint64_t kDefaultExpansionLimit = 2ULL * 1024 * 1024 * 1024;

struct BareExtractionOptions {
    std::string password;
    uint64_t expansionLimit = kDefaultExpansionLimit;
    // Which bare names to take (for example "*.gif"); other bare files are left in silence.
    std::function<bool(std::string_view name)> wanted;
    std::function<void(double)> progress;
    std::function<bool()> cancelRequested;
};

enum class BareExtractionStatus {
    Extracted,
    WrongPassword,
    TooLarge, // the wanted entries would expand past the limit: nothing was extracted
    Cancelled,
    Failed, // damaged data or a file that could not be written; `error` says which
};

struct BareExtraction {
    BareExtractionStatus status = BareExtractionStatus::Failed;
    std::vector<std::string> names; // extracted, in archive order
    uint64_t bytes = 0;             // written in all
    int skippedUnsafe = 0;          // entries with a folder part, "..", an absolute path, or links
    std::string error;
};

// The entries that would be extracted, and how many were refused for their name or kind. A name
// met again (without regard to case) is refused as well: it would replace the first.
struct ExtractionPlan {
    std::vector<const ZipEntryInfo*> entries;
    int skippedUnsafe = 0;
    uint64_t totalSize = 0;
};
ExtractionPlan PlanBareExtraction(const ZipReader& reader,
                                  const std::function<bool(std::string_view)>& wanted);

// Extracts into `folder`, which must exist and hold none of the names. On any failure the files
// extracted so far are removed again.
BareExtraction ExtractBareFiles(const ZipReader& reader, const std::filesystem::path& folder,
                                const BareExtractionOptions& options);

} // namespace cl
