/*
 * Wraps the document library's read, open and save calls so each failure becomes a ToolFailure, or
 * a UsageError for a refused field value, naming the file. A path that is not a regular file is
 * reported as unreadable before the library sees it, and each status other than Cardlinker maps to
 * a single message. loadRecordCipher supplies the installation's record key, which the commands
 * pass on to every read, open and save.
 */
#include "DocumentAccess.h"

#include "document/InstallationKeys.h"
#include "ToolErrors.h"

namespace cl::tool {

namespace {

// Adds a cause only when the file system shows one; otherwise the message ends with the file name.
std::string unreadableReason(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return ": no such file";
    if (std::filesystem::is_directory(file, error)) return ": it is a folder";
    return "";
}

[[noreturn]] void failStatus(CardlinkerStatus status, const std::filesystem::path& file) {
    switch (status) {
    case CardlinkerStatus::Unreadable:
        throw ToolFailure("cannot read " + file.string() + unreadableReason(file));
    case CardlinkerStatus::NotGif:
        throw ToolFailure(file.string() + " is not a GIF picture");
    // Every other status except Cardlinker gets this message.
    default:
        throw ToolFailure(file.string() + " is not a cardlinker");
    }
}

} // namespace

FieldCipher loadRecordCipher() {
    return FieldCipher(InstallationKeys::loadDefault().recordKey);
}

CardlinkerRead readCardlinkerOrFail(const std::filesystem::path& file, const FieldCipher& recordCipher) {
    std::error_code error;
    // A folder opens as a stream on Linux but holds no picture.
    if (!std::filesystem::is_regular_file(file, error)) failStatus(CardlinkerStatus::Unreadable, file);
    CardlinkerRead read = ReadCardlinker(file, recordCipher);
    if (read.status != CardlinkerStatus::Cardlinker) failStatus(read.status, file);
    return read;
}

CardlinkerDocument openCardlinkerOrFail(const std::filesystem::path& file, const FieldCipher& recordCipher) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) failStatus(CardlinkerStatus::Unreadable, file);
    std::string reason;
    auto document = CardlinkerDocument::open(file, recordCipher, &reason);
    // A failed open carries the library's own reason; a file that opens but is not a cardlinker
    // gets the status message instead.
    if (!document) throw ToolFailure(file.string() + ": " + reason);
    if (document->status != CardlinkerStatus::Cardlinker) failStatus(document->status, file);
    return std::move(*document);
}

// Assignments from the command line were already tried on a blank record by parseFieldAssignment.
void applyFieldAssignments(CardlinkerRecord& record, const std::vector<FieldAssignment>& fields) {
    for (const FieldAssignment& field : fields)
        if (!record.setField(field.name, field.value))
            throw UsageError("cannot set field '" + field.name + "'");
}

void saveCardlinkerOrFail(CardlinkerDocument& document, const std::filesystem::path& source,
                          const std::filesystem::path& target, bool isNew, const FieldCipher& recordCipher) {
    SaveOptions options;
    options.isNew = isNew;
    // Only Saved returns normally. Failed, and any value the switch does not list, fall through to
    // the generic write message.
    switch (SaveCardlinkerFile(document, source, target, options, recordCipher)) {
    case SaveStatus::Saved:
        return;
    case SaveStatus::NotEnoughSpace:
        throw ToolFailure(std::string(kNotEnoughSpaceMessage));
    case SaveStatus::Failed:
        break;
    }
    throw ToolFailure("cannot write " + target.string());
}

} // namespace cl::tool
