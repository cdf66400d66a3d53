#pragma once
// Address lists as users type them ("ann@example.com, Bob <bob@example.org>; carl@example.net") and
// the texts that go into mail headers. Nothing typed may reach the SMTP dialogue or the headers with
// a line break in it: that would let the text add commands or headers of its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

// The items of a list, split at "," and ";" outside quotes and angle brackets, trimmed; empty items
// are dropped.
std::vector<std::string> SplitAddressList(std::string_view text);

// The bare address of one item ("Bob <bob@example.org>" gives "bob@example.org"); nothing unless it
// is one local part and one domain around a single "@", without blanks or control characters.
std::optional<std::string> MailboxAddress(std::string_view item);

// Every item of the list has an address (an empty list is valid).
bool IsValidAddressList(std::string_view text);

// The bare addresses of the lists, each once (compared without regard to case), in order.
std::vector<std::string> RecipientAddresses(const std::vector<std::string_view>& lists);

// A text for one header line: line breaks and other control characters become blanks.
std::string SingleLine(std::string_view text);

} // namespace cl
