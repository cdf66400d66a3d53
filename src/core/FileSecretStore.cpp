/*
 * Seals and opens secrets with AES-GCM under a 32-byte key kept in a key file that only its owner
 * may use. protect fetches or creates the key and encrypts the secret with a fresh random 12-byte
 * nonce, using the secret's name as authenticated data. It returns kEncipheredPrefix followed by
 * base64 of the nonce, the ciphertext and a 16-byte tag. reveal reverses this without ever
 * creating a key, and fails when the prefix, size, key or tag does not check out. Because the name
 * is authenticated, a value opens only under the name it was sealed with.
 */
#include "FileSecretStore.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

const CryptoPP::byte* bytes(std::string_view text) {
    return reinterpret_cast<const CryptoPP::byte*>(text.data());
}
CryptoPP::byte* bytes(std::string& text) {
    return reinterpret_cast<CryptoPP::byte*>(text.data());
}

std::string randomBytes(size_t count) {
    CryptoPP::AutoSeededRandomPool rng;
    std::string out(count, '\0');
    rng.GenerateBlock(bytes(out), out.size());
    return out;
}

// Reads the key file when it is a regular file of ours with a key of the right size; a key file that
// others may read is narrowed to the owner first.
std::optional<std::string> readKeyFile(const fs::path& file) {
    // O_NOFOLLOW makes the open fail when the key file is a symbolic link.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string key(kKeySize, '\0');
    // The key is accepted only from a regular file owned by the effective user and exactly 32
    // bytes long.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
              info.st_size == static_cast<off_t>(kKeySize);
    // Group and other permission bits are cleared before reading; if fchmod fails, the key is not
    // used.
    if (ok && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ok = ok && ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    return ok ? std::optional(key) : std::nullopt;
}

bool createKeyFile(const fs::path& file, const std::string& key) {
    std::error_code ec;
    const fs::path folder = file.parent_path();
    // A newly made folder is set to owner-only; an existing folder keeps its permissions.
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        fs::permissions(folder, fs::perms::owner_all, ec);
    }
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // fchmod sets 0600 whatever the umask is, and fsync flushes the key before it is handed out.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, key) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // A partly written key file is removed so that a later call can create it afresh.
    if (!ok) ::unlink(file.c_str());
    return ok;
}

} // namespace

std::optional<std::string> FileSecretStore::key(bool createWhenMissing) {
    if (auto existing = readKeyFile(keyFile_)) return existing;
    std::error_code ec;
    // Nothing is created when creation is not wanted, or when any entry, even a dangling link,
    // already sits at the key path.
    if (!createWhenMissing || fs::exists(fs::symlink_status(keyFile_, ec))) return std::nullopt;
    const std::string fresh = randomBytes(kKeySize);
    if (createKeyFile(keyFile_, fresh)) return fresh;
    return readKeyFile(keyFile_); // another process may have made it meanwhile
}

std::optional<std::string> FileSecretStore::protect(std::string_view name, std::string_view secret) {
    const auto k = key(true);
    if (!k) return std::nullopt;
    // The layout is 12 nonce bytes, then the ciphertext (as long as the secret), then the 16-byte
    // tag; a 5-byte secret gives 12 + 5 + 16 = 33 bytes.
    std::string sealed = randomBytes(kNonceSize) + std::string(secret.size() + kTagSize, '\0');
    CryptoPP::byte* nonce = bytes(sealed);
    CryptoPP::byte* body = nonce + kNonceSize;
    CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(bytes(*k), k->size(), nonce, kNonceSize);
    // The ciphertext goes to body and the tag right after it; the name is passed as authenticated
    // data.
    cipher.EncryptAndAuthenticate(body, body + secret.size(), kTagSize, nonce, kNonceSize, bytes(name),
                                  name.size(), bytes(secret), secret.size());
    return std::string(kEncipheredPrefix) + base64Encode(sealed);
}

std::optional<std::string> FileSecretStore::reveal(std::string_view name, std::string_view stored) {
    if (!stored.starts_with(kEncipheredPrefix)) return std::nullopt;
    const std::string sealed = base64Decode(stored.substr(kEncipheredPrefix.size()));
    // Anything shorter than nonce plus tag, 28 bytes, cannot have been sealed by protect.
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    const auto k = key(false);
    if (!k) return std::nullopt;
    // The ciphertext is what remains; 33 sealed bytes give a 5-byte secret.
    const size_t length = sealed.size() - kNonceSize - kTagSize;
    const CryptoPP::byte* nonce = bytes(sealed);
    const CryptoPP::byte* body = nonce + kNonceSize;
    CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
    cipher.SetKeyWithIV(bytes(*k), k->size(), nonce, kNonceSize);
    std::string secret(length, '\0');
    // A wrong key, a wrong name or altered bytes fail verification and give nothing.
    if (!cipher.DecryptAndVerify(bytes(secret), body + length, kTagSize, nonce, kNonceSize, bytes(name),
                                 name.size(), body, length))
        return std::nullopt;
    return secret;
}

} // namespace cl
