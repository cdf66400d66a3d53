/*
 * Builds the header lines and texts of an outgoing message. Address headers pass through
 * SingleLine and SplitAddressList, get encoded display names and fold between items. The subject
 * becomes RFC 2047 encoded words when needed. AttachmentDisposition quotes or percent-encodes file
 * names. WithCrLf and MailSizeEstimate prepare the body and the progress total.
 */
#include "MailMessage.h"

#include "base/Text.h"
#include "MailAddresses.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace cl {

namespace {

// Header lines may not pass 998 characters; longer texts are folded as encoded words.
constexpr size_t kLongestPlainHeader = 900;

// Printable ASCII only. Any byte of 0x80 or above, or any control character, makes the text need
// encoding.
bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
}

// The domain of the user's address, also when the setting gives a name with it ("Me <me@x.org>").
std::string domainOf(const std::string& from) {
    // When `from` has no valid address the raw text is used, and the domain is whatever follows
    // its first '@'.
    const std::string address = MailboxAddress(from).value_or(from);
    const size_t at = address.find('@');
    return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

std::string dateHeader(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // %z gives the numeric offset from UTC that the Date header needs, such as +0200.
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &local);
    return text;
}

std::string messageId(const std::string& from) {
    // Seeded once for the process. Each id holds two 64-bit random values as 16 hex digits each.
    static std::mt19937_64 rng{std::random_device{}()};
    char id[40];
    std::snprintf(id, sizeof id, "%016llx.%016llx", static_cast<unsigned long long>(rng()),
                  static_cast<unsigned long long>(rng()));
    // The domain passes through SingleLine because `from` is typed text.
    return "<" + std::string(id) + "@" + SingleLine(domainOf(from)) + ">";
}

std::string percentEncoded(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only letters, digits, '.', '-' and '_' stay as they are. Example: "ä b" gives
        // "%C3%A4%20b".
        if (std::isalnum(byte) || c == '.' || c == '-' || c == '_') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xF];
        }
    }
    return encoded;
}

// Encoded words of at most 75 characters, each holding whole characters, one per folded line.
std::string encodedWords(std::string_view line) {
    std::string encoded;
    size_t at = 0;
    while (at < line.size()) {
        // 42 bytes give 56 base64 characters; with "=?UTF-8?B?" and "?=" that makes 68, within the
        // 75 allowed.
        size_t end = std::min(line.size(), at + 42);
        // The end moves back past UTF-8 continuation bytes so that no character is split between
        // two words.
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        // CR LF followed by a blank folds the header, and the blank marks the next line as a
        // continuation.
        if (!encoded.empty()) encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + base64Encode(line.substr(at, end - at)) + "?=";
        at = end;
    }
    return encoded;
}

// One item of an address list; a display name that is not plain ASCII becomes encoded words.
std::string encodedMailbox(const std::string& item) {
    const size_t open = item.rfind('<');
    // Plain items, items without '<', and items that are only "<address>" are returned unchanged.
    if (plainAscii(item) || open == std::string::npos || open == 0) return item;
    std::string name = trimmed(std::string_view(item).substr(0, open));
    // Surrounding quotes are removed before encoding, because an encoded word may not stand inside
    // quotes.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    // item.substr(open) keeps the '<' and the address in plain text.
    return encodedWords(name) + " " + item.substr(open);
}

size_t lastLineLength(const std::string& text) {
    const size_t lineEnd = text.rfind('\n');
    return lineEnd == std::string::npos ? text.size() : text.size() - lineEnd - 1;
}

// "Field: a, b, c" folded before an item that would carry the line past the usual length.
std::string addressHeader(std::string_view field, std::string_view list) {
    constexpr size_t kFoldAt = 76;
    std::string header = std::string(field) + ":";
    // SingleLine comes first, so no typed line break reaches the header.
    const auto items = SplitAddressList(SingleLine(list));
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string item = encodedMailbox(items[i]) + (i + 1 < items.size() ? "," : "");
        // Only the part before the first fold in an encoded item counts toward the current line.
        const size_t firstLine = item.find('\r') == std::string::npos ? item.size() : item.find('\r');
        // The first item is never folded. Example: with the line at 60 characters, an item of 20
        // gives 60 + 1 + 20 = 81 > 76, so a fold is inserted before it.
        if (i > 0 && lastLineLength(header) + 1 + firstLine > kFoldAt) header += "\r\n";
        header += " " + item;
    }
    return header;
}

} // namespace

std::string EncodedHeaderText(std::string_view text) {
    const std::string line = SingleLine(text);
    // Example: a plain 950-character subject is still encoded, because a single line would come
    // too close to the 998 limit.
    if (plainAscii(line) && line.size() <= kLongestPlainHeader) return line;
    return encodedWords(line);
}

std::vector<std::string> MailHeaders(const MailMessage& message, std::time_t now) {
    // From and Reply-To pass only through SingleLine and are not encoded.
    std::vector<std::string> headers = {
        "From: " + SingleLine(message.from),
        "Reply-To: " + SingleLine(message.from),
        addressHeader("To", message.to),
    };
    // The Cc header is added only when the list has at least one non-blank item.
    if (!SplitAddressList(message.cc).empty()) headers.push_back(addressHeader("Cc", message.cc));
    headers.push_back("Subject: " + EncodedHeaderText(message.subject));
    headers.push_back("Date: " + dateHeader(now));
    headers.push_back("Message-ID: " + messageId(message.from));
    return headers;
}

std::vector<std::string> MailRecipients(const MailMessage& message) {
    // The order To, Cc, Bcc decides which spelling of a duplicate address is kept.
    return RecipientAddresses({message.to, message.cc, message.bcc});
}

std::string AttachmentDisposition(const std::string& fileName) {
    // A backslash or quote would end or escape the quoted form early, so such names are
    // percent-encoded instead.
    const bool quotable = plainAscii(fileName) && fileName.find_first_of("\"\\") == std::string::npos;
    if (quotable) return "attachment; filename=\"" + fileName + "\"";
    return "attachment; filename*=UTF-8''" + percentEncoded(fileName);
}

std::string WithCrLf(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += "\r\n";
            // A CR LF pair stays a single line end instead of becoming two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            result += "\r\n";
        } else {
            result += text[i];
        }
    }
    return result;
}

long long MailSizeEstimate(const std::vector<std::filesystem::path>& attachments) {
    long long total = 0;
    for (const auto& file : attachments) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // A file whose size cannot be read adds nothing. The factor 1.4 covers base64's 4/3 growth
        // plus line ends, roughly.
        if (!ec) total += std::llround(static_cast<double>(size) * 1.4);
    }
    return total;
}

} // namespace cl
