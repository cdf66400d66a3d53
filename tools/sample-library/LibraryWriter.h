#pragma once
// Lays out the sample program folder: OUTDIR/Cardlinkers/Collections/... and an empty
// OUTDIR/Cardlinkers/Channels/.

#include <filesystem>
#include <stdexcept>

namespace cl::sample {

struct LibrarySummary {
    int cardlinkers = 0;
    int collections = 0; // top-level collections
};

// The Cardlinkers folder holds something and the caller did not allow writing over it.
struct FolderNotEmpty : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws FolderNotEmpty, or std::runtime_error when a file cannot be made.
LibrarySummary writeSampleLibrary(const std::filesystem::path& outDir, bool force);

} // namespace cl::sample
