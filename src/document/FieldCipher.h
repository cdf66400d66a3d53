#pragma once
// The text cipher that protects the header record of every cardlinker, the stored site passwords
// and the master password file.
//
// Key bytes are the RIPEMD-256 digest of the key text; blocks are enciphered with Blowfish. The
// chaining is length-preserving: full blocks are chained through a feedback value, and a tail of
// fewer than eight bytes is XORed with the encipherment of the feedback. Every call starts again
// from the same initial vector, so one prepared key serves any number of calls.

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace cl {

class FieldCipher {
public:
    explicit FieldCipher(std::string_view keyText);
    ~FieldCipher();
    FieldCipher(const FieldCipher&) = delete;
    FieldCipher& operator=(const FieldCipher&) = delete;
    FieldCipher(FieldCipher&&) noexcept;
    FieldCipher& operator=(FieldCipher&&) noexcept;

    std::string encipher(std::string_view plain) const;
    std::string decipher(std::string_view cipher) const;

    // Upper-case hexadecimal of the encipherment.
    std::string encodeHex(std::string_view plain) const;
    // Accepts upper- or lower-case digits; a final unpaired digit is dropped.
    std::string decodeHex(std::string_view hex) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::string EncodeHex(std::string_view keyText, std::string_view plain);
std::string DecodeHex(std::string_view keyText, std::string_view hex);

std::string toHex(std::string_view bytes);
// Pairs of digits to bytes; stops at the first character that is not a hexadecimal digit.
std::string fromHex(std::string_view hex);

} // namespace cl
