#pragma once
// One cardlinker as a whole: picture, record and attachments, with the save that writes all of it,
// and the save of its password entry. A save never leaves a half-written file: the new file is
// completed beside the old one and renamed over it only when every byte is in place.

#include "AttachmentContainer.h"
#include "CardlinkerRecord.h"
#include "GifFile.h"
#include "PasswordStore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace cl {

class FieldCipher;

struct CardlinkerDocument {
    GifFile picture;
    CardlinkerRecord record;
    AttachmentIndex attachments;
    CardlinkerStatus status = CardlinkerStatus::NotGif;

    // Loads a file for editing; nothing when it cannot be read or is not a complete GIF.
    static std::optional<CardlinkerDocument> open(const std::filesystem::path& file, const FieldCipher& recordCipher,
                                                  std::string* error = nullptr);
    // A new cardlinker around GIF data (default fields, no attachments).
    static std::optional<CardlinkerDocument> fromGifData(std::string_view gif, std::string* error = nullptr);
};

struct SaveOptions {
    bool isNew = false;
    std::string nowText; // the creation date for a new record; empty means now
    // Hears how many bytes of attachment data are written, out of the total given first.
    std::function<void(long long written, long long total)> progress;
};

enum class SaveStatus { Saved, NotEnoughSpace, Failed };

// Writes `document` to `target`. Stored attachments are read from `source`, the file as it was
// before this save (the same path for a plain save, empty for a new cardlinker). On success the
// document holds what was written (cleaned fields, stored attachments with their offsets).
SaveStatus SaveCardlinkerFile(CardlinkerDocument& document, const std::filesystem::path& source,
                              const std::filesystem::path& target, const SaveOptions& options,
                              const FieldCipher& recordCipher);

// The password entry of a cardlinker, saved on its own after the file: a cardlinker that was
// written stays saved whatever becomes of its password.
struct PasswordUpdate {
    const PasswordStore* store = nullptr;
    PasswordEntry entry;
    bool changed = false; // the password fields were edited since the last load or save
    bool saveAs = false;  // saving under a new name writes whatever is not empty
};

// Write, remove or keep the password entry, by the rules of a save.
enum class PasswordAction { Keep, Write, Remove };
PasswordAction DecidePasswordAction(const PasswordUpdate& update, const std::filesystem::path& cardlinker);

struct PasswordSaveResult {
    PasswordAction action = PasswordAction::Keep;
    bool stored = true;  // false: the entry could not be written or removed
    std::string message; // for the user when it was not stored
};
PasswordSaveResult SavePasswordEntry(const PasswordUpdate& update, const std::filesystem::path& cardlinker);

} // namespace cl
