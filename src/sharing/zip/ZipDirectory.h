#pragma once
// The end of a zip archive read without libzip: where its central directory lies and where its
// first entry begins. That is what finds an archive behind other data, and what lets an archive
// be moved behind a prefix with every offset corrected (as a self-extracting archive needs).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

struct ZipDirectoryInfo {
    uint64_t directoryOffset = 0; // of the central directory, from the start of the file
    uint64_t directorySize = 0;
    uint64_t entryCount = 0;
    uint64_t endRecordOffset = 0;
    uint64_t firstEntryOffset = 0; // the lowest local header offset: where the archive begins
};

// Reads the end record and the central directory of `file`. Nothing for files that are no zip
// archive, whose directory does not add up, or that need the 64-bit extensions.
std::optional<ZipDirectoryInfo> ReadZipDirectory(const std::filesystem::path& file);
std::optional<ZipDirectoryInfo> ReadZipDirectory(int fd, uint64_t fileSize);

// Writes `prefix`, then the archive `zipFile` (which must begin at offset 0) with every offset
// moved by the prefix's length. False, with `error` set, when that fails.
bool WriteZipBehindPrefix(int outFd, std::string_view prefix, const std::filesystem::path& zipFile,
                          std::string& error);

} // namespace cl
