#pragma once
// The enciphered form of a secret, for systems without a Secret Service: AES-256-GCM under a random
// key kept in a file of mode 0600 (created on first use); the key name is bound in as associated
// data, so a protected text cannot be moved to another key.

#include "SecretStore.h"

namespace cl {

inline constexpr std::string_view kEncipheredPrefix = "protected:enciphered:";

class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

    std::optional<std::string> protect(std::string_view name, std::string_view secret) override;
    std::optional<std::string> reveal(std::string_view name, std::string_view stored) override;
    void forget(std::string_view) override {}

    const std::filesystem::path& keyFile() const { return keyFile_; }

private:
    // The key, read from its file or made and stored when there is none; nothing when neither works.
    std::optional<std::string> key(bool createWhenMissing);

    std::filesystem::path keyFile_;
};

} // namespace cl
