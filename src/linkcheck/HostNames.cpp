/*
 * Classifies host names with the system resolver. hostDoesNotExist tells a definite "no such name"
 * from other lookup failures, and isAddressLiteral recognises numeric addresses, whose lookups
 * prove nothing about the name service.
 */
#include "linkcheck/HostNames.h"

#include <arpa/inet.h>
#include <netdb.h>

namespace cl {

bool hostDoesNotExist(const std::string& host) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // No service is given, so only the name is looked up; the result list is freed at once because
    // only the error code matters.
    const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found) ::freeaddrinfo(found);
    // Temporary failures such as EAI_AGAIN return false, so a name service that cannot be reached
    // never makes a host count as missing.
    return result == EAI_NONAME
#ifdef EAI_NODATA
           || result == EAI_NODATA
#endif
        ;
}

bool isAddressLiteral(const std::string& host) {
    std::string bare = host;
    // Brackets, as in "[::1]", are removed first; the 16-byte buffer is large enough for either
    // address form.
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    unsigned char buffer[16];
    return ::inet_pton(AF_INET, bare.c_str(), buffer) == 1 ||
           ::inet_pton(AF_INET6, bare.c_str(), buffer) == 1;
}

} // namespace cl
