#pragma once
// Keeps secret settings (the SMTP password) out of the settings files' clear text. A store turns a
// secret into a text that may be written to a file (protect) and back (reveal). The Secret Service
// keeps the secret itself and the file holds only a marker; where no Secret Service runs, the file
// holds the secret enciphered under a random per-user key that only the user can read.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

// Every protected text begins with this; anything else found in a file is an old clear value.
inline constexpr std::string_view kProtectedPrefix = "protected:";

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The text to write in place of `secret`, stored under `name`; nothing when it cannot be protected.
    virtual std::optional<std::string> protect(std::string_view name, std::string_view secret) = 0;
    // The secret behind a text that protect gave; nothing when this store cannot read it.
    virtual std::optional<std::string> reveal(std::string_view name, std::string_view stored) = 0;
    // Drops whatever the store keeps for `name` outside the file.
    virtual void forget(std::string_view name) = 0;

    static bool isProtected(std::string_view stored) { return stored.starts_with(kProtectedPrefix); }
};

enum class SecretStoreChoice {
    Automatic,      // the Secret Service when one runs (and the program was built with it), else the file
    EncipheredFile, // always the enciphered form with the per-user key file
};

// The per-user key file of the enciphered form: "cardlinker/secret-key" in the XDG config folder.
std::filesystem::path DefaultSecretKeyFile();

std::unique_ptr<SecretStore> MakeSecretStore(SecretStoreChoice choice,
                                             const std::filesystem::path& keyFile = DefaultSecretKeyFile());

} // namespace cl
