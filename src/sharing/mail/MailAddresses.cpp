/*
 * Splits typed address lists into items and reduces each item to its bare address, checking it.
 * Items are split at separators outside quotes and angle brackets, MailboxAddress validates one
 * item, and RecipientAddresses combines several lists into one list without duplicates. SingleLine
 * removes control characters from text going into headers.
 */
#include "MailAddresses.h"

#include "base/Text.h"

#include <algorithm>

namespace cl {

namespace {

// DEL and every byte below 0x20 count, including CR, LF and tab. Bytes of 0x80 and above do not.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::vector<std::string> SplitAddressList(std::string_view text) {
    std::vector<std::string> items;
    std::string current;
    bool quoted = false;
    int angle = 0;
    auto finish = [&] {
        const std::string item = trimmed(current);
        if (!item.empty()) items.push_back(item);
        current.clear();
    };
    for (char c : text) {
        // Quotes toggle even inside angle brackets. A '<' or '>' inside quotes leaves the depth
        // unchanged.
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '<') ++angle;
        // A '>' with no open bracket is kept as text and does not make the depth negative.
        if (!quoted && c == '>' && angle > 0) --angle;
        if (!quoted && angle == 0 && (c == ',' || c == ';')) {
            finish();
            continue;
        }
        current += c;
    }
    finish();
    return items;
}

std::optional<std::string> MailboxAddress(std::string_view item) {
    std::string_view address = item;
    // The last '<' is taken, and any text after its '>' other than blanks rejects the item. An
    // item without '<' is checked as a whole.
    const size_t open = item.rfind('<');
    if (open != std::string_view::npos) {
        const size_t close = item.find('>', open);
        if (close == std::string_view::npos || !trimmed(item.substr(close + 1)).empty()) return std::nullopt;
        address = item.substr(open + 1, close - open - 1);
    }
    const std::string bare = trimmed(address);
    const size_t at = bare.find('@');
    // Exactly one '@' is required, with at least one character on each side, so "@x", "a@" and
    // "a@b@c" fail.
    if (at == std::string::npos || at == 0 || at + 1 == bare.size() ||
        bare.find('@', at + 1) != std::string::npos)
        return std::nullopt;
    const bool clean = std::none_of(bare.begin(), bare.end(), [](char c) {
        return isControl(c) || c == ' ' || c == '<' || c == '>' || c == ',' || c == ';' || c == '"';
    });
    // The address comes out trimmed but with its case unchanged.
    return clean ? std::optional(bare) : std::nullopt;
}

bool IsValidAddressList(std::string_view text) {
    const auto items = SplitAddressList(text);
    // all_of is true for no items, so a blank list passes.
    return std::all_of(items.begin(), items.end(),
                       [](const std::string& item) { return MailboxAddress(item).has_value(); });
}

std::vector<std::string> RecipientAddresses(const std::vector<std::string_view>& lists) {
    std::vector<std::string> addresses;
    for (std::string_view list : lists)
        for (const auto& item : SplitAddressList(list)) {
            const auto address = MailboxAddress(item);
            // Items without a valid address are skipped without notice.
            if (!address) continue;
            const bool known = std::any_of(addresses.begin(), addresses.end(), [&](const std::string& a) {
                return equalsIgnoreCase(a, *address);
            });
            if (!known) addresses.push_back(*address);
        }
    return addresses;
}

std::string SingleLine(std::string_view text) {
    std::string line(text);
    std::replace_if(line.begin(), line.end(), isControl, ' ');
    return line;
}

} // namespace cl
