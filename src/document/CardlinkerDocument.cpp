/*
 * Loads and saves cardlinker documents and decides what becomes of a cardlinker's password entry.
 * open reads the file once for the picture and record, then reads the attachment index from the
 * file by path. SaveCardlinkerFile works on copies of the picture, record and attachments, and
 * puts them into the document only after the file has been replaced. Password handling is split
 * into a decision and a step that carries that decision out against the store.
 */
#include "CardlinkerDocument.h"

#include "FieldCipher.h"
#include "base/FileIO.h"


namespace cl {

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

// A non-GIF and a damaged GIF get separate error texts. `error` may be null.
std::optional<CardlinkerDocument> CardlinkerDocument::fromGifData(std::string_view gif, std::string* error) {
    auto parsed = parseGif(gif);
    if (parsed.status == GifParseStatus::NotGif) {
        setError(error, "not a GIF picture");
        return std::nullopt;
    }
    if (parsed.status != GifParseStatus::Complete) {
        setError(error, "the GIF picture is damaged");
        return std::nullopt;
    }
    CardlinkerDocument doc;
    doc.picture = std::move(parsed.file);
    return doc;
}

std::optional<CardlinkerDocument> CardlinkerDocument::open(const std::filesystem::path& file,
                                                           const FieldCipher& recordCipher, std::string* error) {
    const auto data = readWholeFile(file);
    if (!data) {
        setError(error, "cannot read " + file.string());
        return std::nullopt;
    }
    auto doc = fromGifData(*data, error);
    if (!doc) return std::nullopt;
    // The record is read from the same bytes as the picture, while the attachment index reads the
    // file again.
    const CardlinkerRead read = ReadCardlinkerData(*data, recordCipher);
    doc->record = read.record;
    doc->status = read.status;
    doc->attachments = ReadAttachmentIndex(file);
    return doc;
}

// With no store, nothing changes. On save-as, a non-empty entry is written, and an empty one
// removes an existing passwords file. Otherwise, a user or password writes; an optional field
// alone writes only with a master and a change; an empty entry with a master and an existing file
// removes.
PasswordAction DecidePasswordAction(const PasswordUpdate& u, const std::filesystem::path& cardlinker) {
    if (!u.store) return PasswordAction::Keep;
    const bool master = u.store->masterExists();
    std::error_code ec;
    const bool fileExists = std::filesystem::exists(PasswordStore::passwordsFileFor(cardlinker), ec);
    if (u.saveAs) {
        if (!u.entry.empty()) return PasswordAction::Write;
        return fileExists ? PasswordAction::Remove : PasswordAction::Keep;
    }
    if (!u.entry.user.empty() || !u.entry.password.empty() || (!u.entry.optional.empty() && master && u.changed))
        return PasswordAction::Write;
    if (u.entry.empty() && master && fileExists) return PasswordAction::Remove;
    return PasswordAction::Keep;
}

SaveStatus SaveCardlinkerFile(CardlinkerDocument& document, const std::filesystem::path& source,
                              const std::filesystem::path& target, const SaveOptions& options,
                              const FieldCipher& recordCipher) {
    // A bare file name checks space in the current folder ".".
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    if (!CheckAttachmentSpace(document.attachments, folder)) return SaveStatus::NotEnoughSpace;

    GifFile picture = document.picture;
    CardlinkerRecord record = document.record;
    AttachmentIndex attachments = document.attachments;
    // The extensions are written into the copy, stamped with options.nowText or, when it is empty,
    // the current time.
    WriteCardlinkerExtensions(picture, record, options.isNew, recordCipher,
                              options.nowText.empty() ? currentDateTimeText() : options.nowText);
    const std::string gif = picture.serialize();
    CopyProgress progress;
    if (options.progress) {
        const long long total = attachments.totalSize();
        progress = [&options, total](long long written) { options.progress(written, total); };
    }
    const bool written = replaceFileAtomically(target, [&](int fd) {
        if (!writeAll(fd, gif)) return false;
        // Stored attachment bytes are read from `source` while the new file is being written.
        return attachments.empty() || WriteAttachmentContainer(fd, static_cast<long long>(gif.size()), source,
                                                               attachments, progress);
    });
    // On failure the document keeps its picture, record and index unchanged.
    if (!written) return SaveStatus::Failed;
    document.picture = std::move(picture);
    document.record = std::move(record);
    document.attachments = std::move(attachments);
    document.status = CardlinkerStatus::Cardlinker;
    return SaveStatus::Saved;
}

PasswordSaveResult SavePasswordEntry(const PasswordUpdate& update, const std::filesystem::path& cardlinker) {
    PasswordSaveResult result;
    result.action = DecidePasswordAction(update, cardlinker);
    switch (result.action) {
    case PasswordAction::Write:
        result.stored = update.store->WritePasswordEntry(cardlinker, update.entry);
        break;
    case PasswordAction::Remove:
        result.stored = update.store->RemovePasswordEntry(cardlinker);
        break;
    case PasswordAction::Keep:
        break;
    }
    // A message is set whenever the outcome leaves stored false, whichever action was chosen.
    if (!result.stored) result.message = PasswordNotStoredMessage(cardlinker);
    return result;
}

} // namespace cl
