#pragma once
// Byte-text helpers shared by every layer: encodings, trimming, line splitting, numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

bool isValidUtf8(std::string_view bytes);
std::string windows1252ToUtf8(std::string_view bytes);
// Text read from a file: UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise.
std::string decodeText(std::string_view bytes);

// Removes leading and trailing spaces and control characters (line breaks included).
std::string trimmed(std::string_view text);

// Splits at CR LF, lone CR or lone LF. A text ending with a line break gives no extra empty line;
// the empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text);

std::string toLowerAscii(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// A decimal integer with an optional leading minus sign and nothing else.
std::optional<long long> parseInteger(std::string_view text);

std::string base64Encode(std::string_view bytes);
// Ignores characters outside the alphabet; stops at the first "=".
std::string base64Decode(std::string_view text);

} // namespace cl
