/*
 * Picks the store behind the protected settings and the place where the enciphered form keeps its
 * key.
 */
#include "SecretStore.h"

#include "FileSecretStore.h"
#include "KeychainSecretStore.h"

#include <QStandardPaths>

namespace cl {

std::filesystem::path DefaultSecretKeyFile() {
    const auto config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    return std::filesystem::path(config) / "cardlinker" / "secret-key";
}

std::unique_ptr<SecretStore> MakeSecretStore(SecretStoreChoice choice, const std::filesystem::path& keyFile) {
#ifdef CARDLINKER_HAVE_KEYCHAIN
    // Only Automatic with a reachable Secret Service gets the keyring; every other case, builds
    // without QtKeychain included, uses the enciphered file.
    if (choice == SecretStoreChoice::Automatic && SecretServiceAvailable())
        return std::make_unique<KeychainSecretStore>();
#else
    (void)choice;
#endif
    return std::make_unique<FileSecretStore>(keyFile);
}

} // namespace cl
