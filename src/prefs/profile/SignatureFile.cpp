/*
 * Reads and writes the signature text file, whose path is fixed at construction from the given
 * folder.
 */
#include "SignatureFile.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <system_error>

namespace cl {

SignatureFile::SignatureFile(const std::filesystem::path& signatureFolder)
    : file_(signatureFolder / kSignatureFileName) {
}

std::optional<QString> SignatureFile::read() const {
    std::error_code error;
    // An error while checking counts as a missing file, so it also gives an empty signature.
    if (!std::filesystem::exists(file_, error)) return QString();
    const auto bytes = readWholeFile(file_);
    if (!bytes) return std::nullopt;
    return QString::fromStdString(decodeText(*bytes));
}

bool SignatureFile::write(const QString& text) const {
    std::error_code error;
    // A failure to create the folder is not checked here; the result of the write decides.
    std::filesystem::create_directories(file_.parent_path(), error);
    return writeFileAtomically(file_, text.toStdString());
}

} // namespace cl
