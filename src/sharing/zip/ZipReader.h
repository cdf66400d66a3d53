#pragma once
// Reads a zip archive through libzip: the list of its entries and the content of one entry,
// deciphered with a password where needed. The archive may stand behind other data (an
// installer's program and block) as long as its offsets count from the start of the file.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace cl {

struct ZipEntryInfo {
    uint64_t index = 0;
    std::string name;     // UTF-8, as the archive gives it
    uint64_t size = 0;    // uncompressed, as the archive declares it
    int64_t modified = 0; // seconds since the epoch; 0 when unknown
    bool encrypted = false;
    bool folder = false;  // a name ending in "/": a folder entry, no file
    bool symlink = false; // a symbolic link recorded with Unix attributes
};

enum class ZipReadStatus {
    Read,
    WrongPassword, // also: no password for an encrypted entry
    TooLarge,      // more data than the limit allows
    Damaged,       // the entry's data do not decompress or do not match their checksum
    WriteFailed,
    Cancelled,
};

class ZipReader {
public:
    struct Opened;
    // Nothing when the file cannot be read or is no zip archive; `error` then says why.
    static std::unique_ptr<ZipReader> open(const std::filesystem::path& file, std::string* error = nullptr);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<ZipEntryInfo>& entries() const { return entries_; }
    // Any entry enciphered: the password is asked before anything is extracted, also when the
    // first entry happens to be plain.
    bool hasEncryptedEntries() const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [](const ZipEntryInfo& e) { return e.encrypted; });
    }

    // Writes the entry's content to `fd`, at most `maxBytes` bytes; `copied` grows as it goes.
    // `cancelRequested` is asked between blocks.
    ZipReadStatus copyTo(const ZipEntryInfo& entry, int fd, const std::string& password, uint64_t maxBytes,
                         uint64_t& copied, const std::function<bool()>& cancelRequested = {}) const;
    // The same into a new file (never replacing one); a failed copy leaves no file.
    ZipReadStatus extractTo(const ZipEntryInfo& entry, const std::filesystem::path& target,
                            const std::string& password, uint64_t maxBytes, uint64_t& copied,
                            const std::function<bool()>& cancelRequested = {}) const;

private:
    explicit ZipReader(zip_t* archive);
    zip_t* archive_;
    std::vector<ZipEntryInfo> entries_;
};

} // namespace cl
