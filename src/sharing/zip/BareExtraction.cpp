/*
 * Plans and performs the extraction of bare-named zip entries. PlanBareExtraction filters the
 * entries and sums their declared sizes. ExtractBareFiles checks that sum against the limit before
 * writing anything, then extracts one entry at a time, giving the reader the room left and the
 * running byte count. On the first failure it removes every file it has already written.
 */
#include "BareExtraction.h"

#include "base/Text.h"
#include "ZipNames.h"

#include <set>

namespace cl {

namespace {

BareExtractionStatus statusOf(ZipReadStatus status) {
    switch (status) {
    case ZipReadStatus::Read:
        return BareExtractionStatus::Extracted;
    case ZipReadStatus::WrongPassword:
        return BareExtractionStatus::WrongPassword;
    case ZipReadStatus::TooLarge:
        return BareExtractionStatus::TooLarge;
    case ZipReadStatus::Cancelled:
        return BareExtractionStatus::Cancelled;
    // Damaged data and failed writes both map to Failed.
    case ZipReadStatus::Damaged:
    case ZipReadStatus::WriteFailed:
        break;
    }
    return BareExtractionStatus::Failed;
}

void removeAll(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    // Errors go into the error_code so that cleanup goes on and removes whatever it can.
    std::error_code ec;
    for (const auto& name : names)
        std::filesystem::remove(folder / name, ec);
}

} // namespace

ExtractionPlan PlanBareExtraction(const ZipReader& reader,
                                  const std::function<bool(std::string_view)>& wanted) {
    ExtractionPlan plan;
    std::set<std::string> taken;
    for (const ZipEntryInfo& entry : reader.entries()) {
        if (entry.folder) continue; // folders carry nothing; their files are judged one by one
        if (entry.symlink || !IsBareFileName(entry.name)) {
            ++plan.skippedUnsafe;
            continue;
        }
        // Unwanted bare files are skipped without being counted.
        if (wanted && !wanted(entry.name)) continue;
        // Duplicates are matched on the lowercased name: once "A.gif" is taken, "a.GIF" is counted
        // as unsafe and skipped.
        if (!taken.insert(toLowerAscii(entry.name)).second) {
            ++plan.skippedUnsafe;
            continue;
        }
        plan.entries.push_back(&entry);
        plan.totalSize += entry.size;
    }
    return plan;
}

BareExtraction ExtractBareFiles(const ZipReader& reader, const std::filesystem::path& folder,
                                const BareExtractionOptions& options) {
    BareExtraction result;
    const ExtractionPlan plan = PlanBareExtraction(reader, options.wanted);
    result.skippedUnsafe = plan.skippedUnsafe;
    // This test uses declared sizes, so an oversized plan leaves the folder untouched.
    if (plan.totalSize > options.expansionLimit) {
        result.status = BareExtractionStatus::TooLarge;
        return result;
    }
    uint64_t copied = 0;
    for (const ZipEntryInfo* entry : plan.entries) {
        // With a 100-byte limit and 60 bytes copied so far, the room is 40; extractTo advances
        // copied.
        const uint64_t room = options.expansionLimit - copied;
        const ZipReadStatus read = reader.extractTo(*entry, folder / entry->name, options.password, room,
                                                    copied, options.cancelRequested);
        if (read != ZipReadStatus::Read) {
            removeAll(folder, result.names);
            result.names.clear();
            result.status = statusOf(read);
            if (result.status == BareExtractionStatus::Failed) result.error = entry->name;
            return result;
        }
        result.names.push_back(entry->name);
        // Progress is the share of the declared total written so far; an empty total reports
        // nothing.
        if (options.progress && plan.totalSize > 0)
            options.progress(static_cast<double>(copied) / static_cast<double>(plan.totalSize));
    }
    result.bytes = copied;
    result.status = BareExtractionStatus::Extracted;
    return result;
}

} // namespace cl
