/*
 * Gathers the web addresses of the cardlinkers in a folder tree for a link check.
 * collectLinkTargets walks the .gif files found by gifFilesBelow in path order and reads each with
 * ReadCardlinker. It counts the unreadable files and those whose site address webAddressOf
 * rejects, and keeps the rest as targets. distinctAddresses then folds identical web addresses, so
 * each is checked once while still mapping back to its targets.
 */
#include "linkcheck/LinkTargets.h"

#include "base/Text.h"
#include "document/CardlinkerRecord.h"

#include <algorithm>
#include <map>

namespace cl {

namespace {

bool hasControlOrSpace(std::string_view text) {
    // Any byte up to and including space counts, and so does DEL; bytes above 0x7F pass.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

std::vector<std::filesystem::path> gifFilesBelow(const std::filesystem::path& folder,
                                                 const KeepReading& keepReading) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    // An error ends the walk quietly and keeps the files found so far, but a stop through
    // keepReading returns an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (keepReading && !keepReading()) return {};
        std::error_code kindError;
        // The extension test ignores case, so ".GIF" counts; sorting the full paths gives the
        // result its name order.
        if (it->is_regular_file(kindError) && equalsIgnoreCase(it->path().extension().string(), ".gif"))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::optional<std::string> webAddressOf(std::string_view siteAddress) {
    const std::string address = trimmed(siteAddress);
    // Any space or control character inside the trimmed address rejects it outright.
    if (address.empty() || hasControlOrSpace(address)) return std::nullopt;
    const std::string lower = toLowerAscii(address);
    if (lower.starts_with("http://") || lower.starts_with("https://")) {
        if (address.size() == address.find("://") + 3) return std::nullopt;
        // The address is returned in its original spelling; only the scheme test ignores case.
        return address;
    }
    if (lower.starts_with("www.") && address.find(':') == std::string::npos) return "http://" + address;
    return std::nullopt;
}

LinkTargetList collectLinkTargets(const std::filesystem::path& folder, const FieldCipher& recordCipher,
                                  const KeepReading& keepReading) {
    LinkTargetList list;
    for (const std::filesystem::path& file : gifFilesBelow(folder, keepReading)) {
        if (keepReading && !keepReading()) break;
        const CardlinkerRead read = ReadCardlinker(file, recordCipher);
        if (read.status != CardlinkerStatus::Cardlinker) {
            ++list.unreadable;
            continue;
        }
        const std::optional<std::string> web = webAddressOf(read.record.siteAddress);
        if (!web) {
            ++list.withoutWebAddress;
            continue;
        }
        list.targets.push_back({file, read.record.siteName, read.record.siteAddress, *web});
    }
    return list;
}

// Addresses are kept in first-seen order and matched exactly: targets with addresses A, B, A give
// addresses [A, B] and targetsOf [[0, 2], [1]].
DistinctAddresses distinctAddresses(const std::vector<LinkTarget>& targets) {
    DistinctAddresses distinct;
    std::map<std::string, size_t> indexOf;
    for (size_t i = 0; i < targets.size(); ++i) {
        // emplace leaves an existing entry untouched, so it->second is the address's slot whether
        // or not it was just added.
        const auto [it, added] = indexOf.emplace(targets[i].webAddress, distinct.addresses.size());
        if (added) {
            distinct.addresses.push_back(targets[i].webAddress);
            distinct.targetsOf.emplace_back();
        }
        distinct.targetsOf[it->second].push_back(i);
    }
    return distinct;
}

} // namespace cl
