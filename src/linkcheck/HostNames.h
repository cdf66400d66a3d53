#pragma once
// Telling a host name that does not exist from a name service that cannot be asked: only the
// first makes a link "gone".

#include <string>

namespace cl {

// The name service answered that no such host exists (not merely that it could not answer).
bool hostDoesNotExist(const std::string& host);

// A numeric IPv4 or IPv6 address (brackets allowed), which needs no name service.
bool isAddressLiteral(const std::string& host);

} // namespace cl
