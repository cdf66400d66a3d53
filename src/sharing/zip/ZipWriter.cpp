#include "ZipWriter.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

#include <malloc.h>
#include <unistd.h>

namespace cl {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

ZipWriteResult failure(std::string error) {
    return {ZipWriteStatus::Failed, std::move(error)};
}

std::string describe(zip_t* archive) {
    return zip_strerror(archive);
}

std::string openError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

void reportProgress(zip_t*, double fraction, void* state) {
    const auto& options = *static_cast<const ZipWriteOptions*>(state);
    if (options.progress) options.progress(fraction);
}

int askCancel(zip_t*, void* state) {
    const auto& options = *static_cast<const ZipWriteOptions*>(state);
    return options.cancelRequested && options.cancelRequested() ? 1 : 0;
}

// libzip sets up a compressor of some 300 KB for each entry and frees it after. By default glibc
// maps the compressor's larger blocks afresh for every entry, or gives them back to the system from
// the top of the heap, and then faults them in again: that made a package of many small files three
// to five times slower. Blocks below 1 MB now come from the heap, and up to 4 MB of freed memory stays.
void keepCompressorMemory() {
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
    });
}

// Adds one file; an error names the file.
bool addEntry(zip_t* archive, const ZipInput& input, const ZipWriteOptions& options, std::string& error) {
    // libzip reads the files only when the archive is closed; a missing one is named here instead.
    if (::access(input.file.c_str(), R_OK) != 0) {
        error = "Cannot read " + input.file.string() + ": " + std::strerror(errno);
        return false;
    }
    zip_source_t* source = zip_source_file(archive, input.file.c_str(), 0, -1);
    if (source == nullptr) {
        error = input.file.string() + ": " + describe(archive);
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, input.name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        error = input.file.string() + ": " + describe(archive);
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    const bool stored = options.level <= 0;
    bool ok =
        zip_set_file_compression(archive, entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 stored ? 0 : static_cast<zip_uint32_t>(std::min(options.level, 9))) == 0;
    if (ok && !options.password.empty())
        ok = zip_file_set_encryption(archive, entry, ZIP_EM_TRAD_PKWARE, options.password.c_str()) == 0;
    if (!ok) error = input.file.string() + ": " + describe(archive);
    return ok;
}

} // namespace

ZipWriteResult WriteZip(const std::filesystem::path& target, const std::vector<ZipInput>& inputs,
                        const ZipWriteOptions& options) {
    if (inputs.empty()) return failure("No files to put into " + target.string());
    keepCompressorMemory();
    int code = 0;
    Archive archive(zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) return failure(target.string() + ": " + openError(code));

    std::string error;
    for (const ZipInput& input : inputs)
        if (!addEntry(archive.get(), input, options, error)) return failure(error);

    auto* state = const_cast<ZipWriteOptions*>(&options);
    zip_register_progress_callback_with_state(archive.get(), 0.001, reportProgress, nullptr, state);
    zip_register_cancel_callback_with_state(archive.get(), askCancel, nullptr, state);
    if (zip_close(archive.get()) == 0) {
        archive.release(); // zip_close has freed it
        return {ZipWriteStatus::Written, {}};
    }
    if (zip_error_code_zip(zip_get_error(archive.get())) == ZIP_ER_CANCELLED)
        return {ZipWriteStatus::Cancelled, {}};
    return failure(target.string() + ": " + describe(archive.get()));
}

} // namespace cl
