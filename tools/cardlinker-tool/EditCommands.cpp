// set, attach, detach and extract: changes to an existing cardlinker, always through the atomic
// save, and copies of its attachments.

#include "DocumentAccess.h"
#include "Commands.h"
#include "document/AttachmentContainer.h"
#include "ToolErrors.h"

namespace cl::tool {

namespace {

// The attachment name is the last path component. Checks run in order: the name is allowed, it is
// not already in the document's index, and the path is a readable regular file.
void addAttachment(CardlinkerDocument& document, const std::filesystem::path& cardlinker,
                   const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (!IsSafeAttachmentName(name))
        throw ToolFailure("'" + path.string() + "' has no name that may be used for an attachment");
    if (document.attachments.find(name))
        throw ToolFailure(cardlinker.string() + " already has an attachment named '" + name + "'");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || !document.attachments.addPending(path))
        throw ToolFailure("cannot read " + path.string());
}

size_t findAttachmentOrFail(const AttachmentIndex& index, const std::filesystem::path& cardlinker,
                            const std::string& name) {
    const auto found = index.find(name);
    if (!found) throw ToolFailure(cardlinker.string() + " has no attachment named '" + name + "'");
    return *found;
}

// The error_code overload of equivalent returns false on error, so an output that does not exist
// yet counts as a different file.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

// Source and target are the same file: the save takes the stored attachments from the file it is
// writing.
void runSet(Arguments arguments, std::ostream&, std::ostream&) {
    const SetRequest request = parseSet(arguments);
    const FieldCipher cipher = loadRecordCipher();
    CardlinkerDocument document = openCardlinkerOrFail(request.file, cipher);
    applyFieldAssignments(document.record, request.fields);
    saveCardlinkerOrFail(document, request.file, request.file, false, cipher);
}

void runAttach(Arguments arguments, std::ostream&, std::ostream&) {
    const AttachRequest request = parseAttach(arguments);
    const FieldCipher cipher = loadRecordCipher();
    CardlinkerDocument document = openCardlinkerOrFail(request.file, cipher);
    // Every path is checked before the save, so one bad path leaves the cardlinker unchanged.
    for (const auto& path : request.paths)
        addAttachment(document, request.file, path);
    saveCardlinkerOrFail(document, request.file, request.file, false, cipher);
}

void runDetach(Arguments arguments, std::ostream&, std::ostream&) {
    const DetachRequest request = parseDetach(arguments);
    const FieldCipher cipher = loadRecordCipher();
    CardlinkerDocument document = openCardlinkerOrFail(request.file, cipher);
    document.attachments.remove(findAttachmentOrFail(document.attachments, request.file, request.name));
    saveCardlinkerOrFail(document, request.file, request.file, false, cipher);
}

void runExtract(Arguments arguments, std::ostream&, std::ostream&) {
    const ExtractRequest request = parseExtract(arguments);
    // The result is not used; the call only makes a file that is not a cardlinker fail with the
    // usual message before its attachments are read.
    readCardlinkerOrFail(request.file, loadRecordCipher());
    // Writing over the cardlinker would truncate it before its bytes are read.
    if (isSameFile(request.file, request.output))
        throw ToolFailure("the output file is the cardlinker itself: " + request.output.string());
    const AttachmentIndex index = ReadAttachmentIndex(request.file);
    const size_t entry = findAttachmentOrFail(index, request.file, request.name);
    if (!ExtractAttachment(request.file, index, entry, request.output))
        throw ToolFailure("cannot extract '" + request.name + "' to " + request.output.string());
}

} // namespace cl::tool
