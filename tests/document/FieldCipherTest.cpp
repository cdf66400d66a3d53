/*
 * Checks FieldCipher against a second implementation built here from the Crypto++ RIPEMD-256 and
 * Blowfish primitives. The key text is hashed to 32 bytes that key Blowfish, and a feedback block
 * starts as the encryption of eight 255 bytes. Full blocks are chained through that feedback
 * block, a short tail is XORed with one more encryption of it, and the result is upper-case hex as
 * long as two digits per input byte. The tests confirm the primitives on fixed vectors first, then
 * compare the two implementations and check length, round trips, chaining and the rules for
 * decoding hex.
 */
#include "document/FieldCipher.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/ripemd.h>
#include <gtest/gtest.h>

using namespace cl;

namespace {

// toHex gives upper-case digits, so they are lowered to match the lower-case vectors.
std::string ripemd256Hex(std::string_view text) {
    unsigned char digest[32];
    CryptoPP::RIPEMD256().CalculateDigest(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    std::string hex = toHex(std::string(reinterpret_cast<char*>(digest), 32));
    for (auto& c : hex) c = static_cast<char>(std::tolower(c));
    return hex;
}

// Encrypts exactly one 8-byte block, with the key length taken from the hex: 8 bytes for the
// vectors used here.
std::string blowfishHex(std::string_view keyHex, std::string_view plainHex) {
    const std::string key = fromHex(keyHex);
    const std::string plain = fromHex(plainHex);
    CryptoPP::BlowfishEncryption bf(reinterpret_cast<const unsigned char*>(key.data()), key.size());
    unsigned char out[8];
    bf.ProcessBlock(reinterpret_cast<const unsigned char*>(plain.data()), out);
    return toHex(std::string(reinterpret_cast<char*>(out), 8));
}

// The chaining mode written out a second time, block by block, from the primitives.
std::string referenceEncipher(std::string_view keyText, std::string_view plain) {
    unsigned char k[32];
    CryptoPP::RIPEMD256().CalculateDigest(k, reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size());
    CryptoPP::BlowfishEncryption bf(k, 32);
    unsigned char f[8];
    const unsigned char ones[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    // The first feedback block is the encryption of all-255 bytes.
    bf.ProcessBlock(ones, f);
    std::string out;
    size_t i = 0;
    // For each full block: XOR with the feedback, encrypt, output the ciphertext, then XOR that
    // ciphertext into the feedback.
    for (; i + 8 <= plain.size(); i += 8) {
        unsigned char x[8], c[8];
        for (int j = 0; j < 8; ++j) x[j] = static_cast<unsigned char>(plain[i + j]) ^ f[j];
        bf.ProcessBlock(x, c);
        for (int j = 0; j < 8; ++j) f[j] ^= c[j];
        out.append(reinterpret_cast<char*>(c), 8);
    }
    // A tail of 1 to 7 bytes is XORed with the encryption of the current feedback, so the output
    // stays as long as the input. For example, 19 bytes give 16 chained bytes plus a tail of 3.
    if (i < plain.size()) {
        unsigned char pad[8];
        bf.ProcessBlock(f, pad);
        for (size_t j = 0; i + j < plain.size(); ++j)
            out += static_cast<char>(static_cast<unsigned char>(plain[i + j]) ^ pad[j]);
    }
    return toHex(out);
}

std::string textOfLength(size_t n) {
    std::string s;
    // The letters step by 7 through the alphabet: A, H, O, V, C and so on.
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + (i * 7) % 26);
    return s;
}

} // namespace

TEST(FieldCipher, PrimitivesMatchPublishedVectors) {
    EXPECT_EQ(ripemd256Hex(""), "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d");
    EXPECT_EQ(ripemd256Hex("abc"), "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65");
    EXPECT_EQ(blowfishHex("0000000000000000", "0000000000000000"), "4EF997456198DD78");
    EXPECT_EQ(blowfishHex("FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF"), "51866FD5B85ECB8A");
}

TEST(FieldCipher, AgreesWithTheModeWrittenFromThePrimitives) {
    // The lengths cover a tail alone, exactly one block, one block plus a tail, and several
    // blocks, and the keys include the empty one.
    for (const std::string key : {"", "k", "a key of thirty-two characters!!"})
        for (size_t n : {1, 7, 8, 9, 16, 23, 40}) EXPECT_EQ(EncodeHex(key, textOfLength(n)), referenceEncipher(key, textOfLength(n)));
}

TEST(FieldCipher, KeepsTheLengthAndRoundTrips) {
    EXPECT_EQ(EncodeHex("key", ""), "");
    EXPECT_EQ(DecodeHex("key", ""), "");
    const FieldCipher cipher("key");
    for (size_t n = 0; n <= 41; ++n) {
        const std::string plain = textOfLength(n);
        const std::string hex = cipher.encodeHex(plain);
        // Two hex digits per byte, with no padding.
        EXPECT_EQ(hex.size(), 2 * n);
        // Only upper-case hex digits appear.
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(cipher.decodeHex(hex), plain);
    }
}

TEST(FieldCipher, IsDeterministicAndChainsOnlyFullBlocks) {
    const FieldCipher cipher("key");
    const std::string base = "0123456789abcdefXYZ"; // two full blocks and a tail of three
    EXPECT_EQ(cipher.encodeHex(base), cipher.encodeHex(base));
    EXPECT_EQ(cipher.encodeHex(base), EncodeHex("key", base));

    std::string firstBlockChanged = base;
    // Byte 2 lies in the first full block.
    firstBlockChanged[2] = '#';
    const std::string a = cipher.encodeHex(base), b = cipher.encodeHex(firstBlockChanged);
    // The change reaches every block from the changed one to the end.
    EXPECT_NE(a.substr(0, 16), b.substr(0, 16));
    EXPECT_NE(a.substr(16, 16), b.substr(16, 16));
    EXPECT_NE(a.substr(32), b.substr(32));

    std::string tailChanged = base;
    // Byte 17 lies in the tail, so only hex digits 34 and 35 change. Tail bytes are XORed one by
    // one and feed nothing back.
    tailChanged[17] = '#';
    const std::string c = cipher.encodeHex(tailChanged);
    // The first 17 bytes are the 34 digits before the changed one.
    EXPECT_EQ(a.substr(0, 34), c.substr(0, 34));
    EXPECT_NE(a.substr(34, 2), c.substr(34, 2));
    EXPECT_EQ(a.substr(36), c.substr(36));

    // Texts sharing their first two full blocks share the first 32 digits.
    EXPECT_EQ(cipher.encodeHex("0123456789abcdefTAIL").substr(0, 32), a.substr(0, 32));
}

TEST(FieldCipher, DecodesLowerCaseAndDropsAnUnpairedDigit) {
    const std::string hex = EncodeHex("key", "hello world");
    std::string lower = hex;
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(ch));
    EXPECT_EQ(DecodeHex("key", lower), "hello world");
    // A trailing unpaired digit is ignored.
    EXPECT_EQ(DecodeHex("key", hex + "A"), "hello world");
    // A different key deciphers to some other text.
    EXPECT_NE(DecodeHex("other key", hex), "hello world");
}
