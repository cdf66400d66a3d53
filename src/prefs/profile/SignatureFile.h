#pragma once
// The mail signature: "signature.txt" in the Signature folder, plain text read by the mail window.

#include <QString>

#include <filesystem>
#include <optional>

namespace cl {

inline constexpr const char* kSignatureFileName = "signature.txt";

class SignatureFile {
public:
    explicit SignatureFile(const std::filesystem::path& signatureFolder);

    std::filesystem::path file() const { return file_; }
    // A missing file is an empty signature; nothing when it exists but cannot be read.
    std::optional<QString> read() const;
    // Replaces the file as a whole (never half-written), creating the folder when needed.
    bool write(const QString& text) const;

private:
    std::filesystem::path file_;
};

} // namespace cl
