#pragma once
// The Secret Service through QtKeychain: the secret lives in the user's keyring under the service
// "Cardlinker", and the settings file holds only a marker. Built only when QtKeychain is found.

#include "SecretStore.h"

namespace cl {

inline constexpr std::string_view kSecretServiceMarker = "protected:secret-service";

// Whether a Secret Service runs (or can be started) on the session bus, and the program was built
// with QtKeychain.
bool SecretServiceAvailable();

#ifdef CARDLINKER_HAVE_KEYCHAIN
class KeychainSecretStore : public SecretStore {
public:
    std::optional<std::string> protect(std::string_view name, std::string_view secret) override;
    std::optional<std::string> reveal(std::string_view name, std::string_view stored) override;
    void forget(std::string_view name) override;
};
#endif

} // namespace cl
