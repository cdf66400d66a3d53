#pragma once
// The keys of "Preferences.ini", section "Settings", in the order in which the load reads them, each
// tied to its Settings value and to the way the file holds it.

#include "Settings.h"

#include <span>
#include <string_view>
#include <variant>

namespace cl {

enum class KeyConversion {
    None,
    SecondsAsMilliseconds,     // seconds in the file, milliseconds in memory
    RelativeToCollectionsRoot, // relative in the file, a full path in memory
    Protected,                 // never in clear in the file (SecretStore)
};

struct SettingsKey {
    std::string_view name;
    std::variant<std::string Settings::*, int Settings::*> member;
    std::string_view savedName = {}; // when the save writes another spelling
    KeyConversion conversion = KeyConversion::None;
    bool saved = true;              // the hint keys are written only by WriteHintSuppressed
    bool skippedWhileEmpty = false; // the save leaves the key out while the value is empty

    std::string_view nameForSaving() const { return savedName.empty() ? name : savedName; }
    bool isInteger() const { return std::holds_alternative<int Settings::*>(member); }
};

std::span<const SettingsKey> AllSettingsKeys();

// The key of that name (without regard to case), or nothing.
const SettingsKey* FindSettingsKey(std::string_view name);

} // namespace cl
