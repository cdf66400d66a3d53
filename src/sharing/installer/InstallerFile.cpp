/*
 * Builds an installer by writing a stub program, the encoded InstallerConfig block and a zip
 * archive into one file, and finds that layout again in an existing file. WriteInstallerFile makes
 * the file executable and passes the stub plus block to WriteZipBehindPrefix as the prefix in
 * front of the archive. FindInstallerLayout works backwards from the zip directory: the block must
 * sit directly before the first entry and decode as a config, and everything in front of the block
 * counts as the stub.
 */
#include "InstallerFile.h"

#include "base/FileIO.h"
#include "sharing/zip/ZipDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cl {

bool WriteInstallerFile(const std::filesystem::path& stubFile, const InstallerConfig& config,
                        const std::filesystem::path& zipFile, const std::filesystem::path& target,
                        std::string& error) {
    const auto stub = readWholeFile(stubFile);
    // An empty stub fails just like an unreadable one, since a file without a program in front
    // could not run.
    if (!stub || stub->empty()) {
        error = "Cannot read the installer program " + stubFile.string();
        return false;
    }
    const std::string prefix = *stub + config.encode();
    // The mode is set before anything is written, and && stops the write when fchmod fails.
    const bool written = replaceFileAtomically(target, [&](int fd) {
        return ::fchmod(fd, 0755) == 0 && WriteZipBehindPrefix(fd, prefix, zipFile, error);
    });
    // The generic message is used only when nothing more specific was set, for example when fchmod
    // failed, because WriteZipBehindPrefix left `error` empty.
    if (!written && error.empty()) error = "Cannot write " + target.string();
    return written;
}

std::optional<InstallerLayout> FindInstallerLayout(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<InstallerLayout> layout;
    struct stat st {};
    // Only regular files are examined, so directories and devices give nothing.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const auto directory = ReadZipDirectory(fd, static_cast<uint64_t>(st.st_size));
        // The test is strictly greater, so a block at offset 0 with no stub in front is rejected.
        // Example: with a 256-byte block and the first entry at 10256, the block is read at 10000
        // and stubSize is 10000.
        if (directory && directory->firstEntryOffset > kInstallerConfigSize) {
            std::string block(kInstallerConfigSize, '\0');
            const off_t at = static_cast<off_t>(directory->firstEntryOffset - kInstallerConfigSize);
            // A short read leaves `layout` empty, just like a block that does not decode.
            if (::pread(fd, block.data(), block.size(), at) == static_cast<ssize_t>(block.size()))
                if (auto config = InstallerConfig::decode(block))
                    layout = InstallerLayout{static_cast<uint64_t>(at), std::move(*config),
                                             directory->firstEntryOffset};
        }
    }
    ::close(fd);
    // The descriptor has already been closed on every path that follows a successful open.
    return layout;
}

} // namespace cl
