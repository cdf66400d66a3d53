/*
 * Implements the length-preserving Blowfish text cipher and its hex wrappers. A FieldCipher
 * derives its key once in State and keeps both Blowfish directions and an initial vector. Each
 * encipher or decipher call walks the text in eight-byte blocks starting from that vector, so
 * calls never affect one another. encodeHex and decodeHex pair the cipher with toHex and fromHex,
 * while EncodeHex and DecodeHex build a one-off cipher for each call.
 */
#include "FieldCipher.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/misc.h>
#include <cryptopp/ripemd.h>

namespace cl {

namespace {
using Block = std::array<unsigned char, 8>;

Block xorBlocks(const Block& a, const Block& b) {
    Block r;
    for (size_t i = 0; i < 8; ++i) r[i] = a[i] ^ b[i];
    return r;
}
} // namespace

// The key is the 32-byte RIPEMD-256 digest of the key text, wiped once both Blowfish objects are
// keyed; the initial vector is the encipherment of a block of 0xFF bytes.
struct FieldCipher::State {
    CryptoPP::BlowfishEncryption encryptor;
    CryptoPP::BlowfishDecryption decryptor;
    Block initialVector{};

    explicit State(std::string_view keyText) {
        std::array<unsigned char, CryptoPP::RIPEMD256::DIGESTSIZE> digest{};
        CryptoPP::RIPEMD256().CalculateDigest(digest.data(),
                                              reinterpret_cast<const unsigned char*>(keyText.data()),
                                              keyText.size());
        encryptor.SetKey(digest.data(), digest.size());
        decryptor.SetKey(digest.data(), digest.size());
        CryptoPP::SecureWipeArray(digest.data(), digest.size());
        Block ones;
        ones.fill(0xFF);
        encryptor.ProcessBlock(ones.data(), initialVector.data());
    }
    ~State() { CryptoPP::SecureWipeArray(initialVector.data(), initialVector.size()); }

    Block encipherBlock(const Block& in) const {
        Block out;
        encryptor.ProcessBlock(in.data(), out.data());
        return out;
    }
    Block decipherBlock(const Block& in) const {
        Block out;
        decryptor.ProcessBlock(in.data(), out.data());
        return out;
    }
};

FieldCipher::FieldCipher(std::string_view keyText) : state_(std::make_unique<State>(keyText)) {}
FieldCipher::~FieldCipher() = default;
FieldCipher::FieldCipher(FieldCipher&&) noexcept = default;
FieldCipher& FieldCipher::operator=(FieldCipher&&) noexcept = default;

namespace {
Block blockAt(std::string_view text, size_t pos) {
    Block b;
    for (size_t i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(text[pos + i]);
    return b;
}
void appendBlock(std::string& out, const Block& b) { out.append(reinterpret_cast<const char*>(b.data()), 8); }
} // namespace

// Each full block is XORed with the feedback and enciphered, and the new feedback is ciphertext
// XOR old feedback. For example 13 bytes give one chained block plus a 5-byte tail XORed with the
// encipherment of the last feedback: 13 bytes out.
std::string FieldCipher::encipher(std::string_view plain) const {
    std::string out;
    out.reserve(plain.size());
    Block feedback = state_->initialVector;
    const size_t full = plain.size() / 8 * 8;
    for (size_t pos = 0; pos < full; pos += 8) {
        const Block c = state_->encipherBlock(xorBlocks(blockAt(plain, pos), feedback));
        appendBlock(out, c);
        feedback = xorBlocks(c, feedback);
    }
    if (full < plain.size()) {
        const Block pad = state_->encipherBlock(feedback);
        for (size_t i = full; i < plain.size(); ++i)
            out += static_cast<char>(static_cast<unsigned char>(plain[i]) ^ pad[i - full]);
    }
    return out;
}

std::string FieldCipher::decipher(std::string_view cipher) const {
    std::string out;
    out.reserve(cipher.size());
    Block feedback = state_->initialVector;
    const size_t full = cipher.size() / 8 * 8;
    // Mirrors encipher: the same feedback update from the ciphertext keeps both sides in step. The
    // tail also uses encipherBlock, because XOR with the same pad undoes itself.
    for (size_t pos = 0; pos < full; pos += 8) {
        const Block c = blockAt(cipher, pos);
        appendBlock(out, xorBlocks(state_->decipherBlock(c), feedback));
        feedback = xorBlocks(c, feedback);
    }
    if (full < cipher.size()) {
        const Block pad = state_->encipherBlock(feedback);
        for (size_t i = full; i < cipher.size(); ++i)
            out += static_cast<char>(static_cast<unsigned char>(cipher[i]) ^ pad[i - full]);
    }
    return out;
}

std::string FieldCipher::encodeHex(std::string_view plain) const { return toHex(encipher(plain)); }
std::string FieldCipher::decodeHex(std::string_view hex) const { return decipher(fromHex(hex)); }

// Empty input gives empty output without deriving a key.
std::string EncodeHex(std::string_view keyText, std::string_view plain) {
    if (plain.empty()) return {};
    return FieldCipher(keyText).encodeHex(plain);
}

// Fewer than two digits cannot make a byte, so nothing is deciphered.
std::string DecodeHex(std::string_view keyText, std::string_view hex) {
    if (hex.size() < 2) return {};
    return FieldCipher(keyText).decodeHex(hex);
}

// High nibble first: byte 0x3F gives "3F".
std::string toHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

// For example "3f41" gives two bytes, "3fz1" stops after the first, and a final odd digit is never
// read.
std::string fromHex(std::string_view hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexValue(hex[i]);
        const int lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) break;
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

} // namespace cl
