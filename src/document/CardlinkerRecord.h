#pragma once
// The data of one cardlinker: eighteen comment extensions ("slots") of the first frame of a GIF,
// the first of them enciphered. Readers locate the slots by the position of the first comment
// extension; a missing slot keeps its default and does not shift the others.

#include "GifFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cl {

class FieldCipher;

struct CardlinkerRecord {
    std::string siteAddress;
    std::string netId = "9";
    std::string creator;
    std::string created;
    std::string productWord;
    std::string revision;
    std::string siteName;
    std::string description;
    std::string tickerText;
    std::string tickerAddress;
    std::string comments;
    std::string emailAddress;
    std::string ccList;
    std::string bccList;
    std::string printText;
    std::string addressInfo;
    std::string language;
    std::string distributor;
    std::string channel;
    std::string country;
    std::string referFlag;
    std::string kind = "0";
    std::string ccEnabled = "0";
    std::string bccEnabled = "0";
    std::string linkPage;
    long long locationX = -20;
    long long locationY = -20;
    long long refreshSeconds = 0;
    std::string respondAddress;
    std::string respondSubject;
    std::string respondMessage;

    bool operator==(const CardlinkerRecord&) const = default;

    // Every field by its name, in slot order; numbers as decimal text.
    static const std::vector<std::string>& fieldNames();
    std::optional<std::string> field(std::string_view name) const;
    // False for an unknown name or a number field given text that is not a decimal integer.
    bool setField(std::string_view name, std::string_view value);
};

inline constexpr int kSlotCount = 18;
inline constexpr int kEditorExtensionLimit = 50;

enum class CardlinkerStatus {
    Unreadable,    // the file could not be opened
    NotGif,        // no GIF structure
    NotCardlinker, // a GIF, but no comment extension where the slots begin
    Cardlinker,
};

struct CardlinkerRead {
    CardlinkerStatus status = CardlinkerStatus::Unreadable;
    bool editorAccepts = false; // a cardlinker with at most 50 extensions in its first frame
    bool quickTest = false;     // what IsCardlinker says
    CardlinkerRecord record;
    size_t extensionCount = 0;
};

// Reads the record; never decodes image data. Display readers use the record whatever the status.
CardlinkerRead ReadCardlinker(const std::filesystem::path& file, const FieldCipher& recordCipher);
CardlinkerRead ReadCardlinkerData(std::string_view data, const FieldCipher& recordCipher);

// The quick test used when files are dropped or collected.
bool IsCardlinker(const GifFile& picture, const FieldCipher& recordCipher);

// Replaces the loop and comment extensions of the first frame by a loop extension and the 18
// slots. Sets `created` for a new record (or one whose date is missing) to `nowText` and removes
// bars from the values that must not hold them; the record shows the cleaned values afterwards.
void WriteCardlinkerExtensions(GifFile& picture, CardlinkerRecord& record, bool isNew,
                               const FieldCipher& recordCipher, const std::string& nowText);

// The current local date and time in the user's short date and long time format.
std::string currentDateTimeText();

// A slot value as stored: every line followed by CR LF.
std::string slotData(std::string_view value);

} // namespace cl
