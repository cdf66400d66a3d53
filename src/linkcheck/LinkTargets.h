#pragma once
// The web addresses that a folder of cardlinkers points to, gathered for a link check. Several
// cardlinkers may share an address; each address is asked for once.

#include "document/FieldCipher.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

struct LinkTarget {
    std::filesystem::path file;
    std::string siteName;
    std::string siteAddress; // as stored in the cardlinker
    std::string webAddress;  // what is asked for
};

struct LinkTargetList {
    std::vector<LinkTarget> targets;
    size_t withoutWebAddress = 0; // cardlinkers whose address is not a web address
    size_t unreadable = 0;        // .gif files that are not cardlinkers
};

// The address to ask for: http and https addresses as they are, a bare "www.host" as http.
// Anything else (mail, files, scripts, empty) is no web address.
std::optional<std::string> webAddressOf(std::string_view siteAddress);

// Asked between files; reading stops when it gives false.
using KeepReading = std::function<bool()>;

// Every cardlinker in `folder` and in the folders below it, in name order (those read so far when
// `keepReading` stopped it).
LinkTargetList collectLinkTargets(const std::filesystem::path& folder, const FieldCipher& recordCipher,
                                  const KeepReading& keepReading = {});

struct DistinctAddresses {
    std::vector<std::string> addresses;
    std::vector<std::vector<size_t>> targetsOf; // per address, the targets that use it
};

DistinctAddresses distinctAddresses(const std::vector<LinkTarget>& targets);

} // namespace cl
