/*
 * Loads the program's preferences from an INI file into a Settings value and writes them back,
 * driven by the key table from AllSettingsKeys, where each key names an integer or string member
 * of Settings and a conversion. LoadSettings starts from defaults for the screen size and lets
 * takeFromFile overwrite each member whose text it can take; SaveAllSettings turns each saved key
 * back into text through textForFile. Integer keys may be seconds in the file and milliseconds in
 * memory, and path keys are relative to the CollectionsRoot in the file but full in memory. The
 * protected key goes through the SecretStore, and passwordOnDisk_ and passwordRevealed_ are set by
 * the load and by a successful save so that storedPassword can tell whether the password changed.
 */
#include "SettingsStore.h"

#include "base/IniFile.h"
#include "base/Text.h"
#include "PathLookup.h"
#include "SettingsKeys.h"

#include <algorithm>
#include <limits>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr long long kMillisecondsPerSecond = 1000;

// Narrows a parsed value to int; a value outside int's range gives nothing, so the caller keeps
// the default instead of a wrapped number.
std::optional<int> asInt(long long value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> integerFromFile(const std::string& text, KeyConversion conversion) {
    const auto number = parseInteger(text);
    if (!number) return std::nullopt;
    if (conversion != KeyConversion::SecondsAsMilliseconds) return asInt(*number);
    // The range check comes before the multiplication so the multiplication cannot overflow: with
    // a 32-bit int the limit is 2147483647 / 1000 = 2147483, so 2147483 seconds become 2147483000
    // ms and 2147484 seconds are refused.
    if (*number > std::numeric_limits<int>::max() / kMillisecondsPerSecond ||
        *number < std::numeric_limits<int>::min() / kMillisecondsPerSecond)
        return std::nullopt;
    return static_cast<int>(*number * kMillisecondsPerSecond);
}

int integerForFile(int value, KeyConversion conversion) {
    // Milliseconds go back to whole seconds by integer division, which drops the remainder toward
    // zero: 1500 is written as 1 and -1500 as -1.
    return conversion == KeyConversion::SecondsAsMilliseconds
               ? value / static_cast<int>(kMillisecondsPerSecond)
               : value;
}

std::string withSeparator(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// A value typed with line breaks is stored on one line.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// An empty value and the kNoMultiLaunchCollection marker are not paths and pass through both
// directions unchanged.
bool keepsItsText(const std::string& value) {
    return value.empty() || value == kNoMultiLaunchCollection;
}

// A relative value keeps the file's backslash form; in memory it becomes a full native path. A value
// that climbs out of the root is not taken.
std::optional<std::string> fullPathFromFile(const std::string& stored, const fs::path& root) {
    if (keepsItsText(stored)) return stored;
    // Backslashes become slashes; a value that then starts with a slash counts as already full and
    // is only normalised, without the inside-root check.
    const std::string native = withSeparator(stored, '\\', '/');
    if (native.starts_with('/')) return fs::path(native).lexically_normal().string();
    // Lexical normalisation resolves "..", so a value such as ..\Other lands outside the root and
    // is refused by the next check, leaving the member at its default.
    const fs::path full = (fs::path(asFolderPath(root)) / native).lexically_normal();
    if (!isInsideFolder(full, root)) return std::nullopt;
    return full.string();
}

// The CollectionsRoot is cut from the front; a path outside it is written whole.
std::string fileFormOfFullPath(const std::string& full, const fs::path& root) {
    if (keepsItsText(full)) return full;
    const std::string normal = fs::path(full).lexically_normal().string();
    const std::string rootText = asFolderPath(fs::path(root).lexically_normal()).string();
    // The root folder itself is written as an empty value.
    if (normal + "/" == rootText) return {};
    if (!normal.starts_with(rootText)) return full;
    // rootText is in folder form, so the text prefix test matches whole folder names; the rest
    // gets backslashes, for example root /data/Coll/ and /data/Coll/Sport/a give Sport\a.
    return withSeparator(normal.substr(rootText.size()), '/', '\\');
}

} // namespace

SettingsStore::SettingsStore(std::shared_ptr<SecretStore> secrets) : secrets_(std::move(secrets)) {
}

// Every call starts again from the screen defaults and clears the password state, so a key absent
// from the file, or one whose text is refused, ends up at its default and not at an earlier loaded
// value.
void SettingsStore::LoadSettings(const DataFolders& folders, QSize screenSize) {
    collectionsRoot_ = folders.CollectionsRoot;
    // The file name is matched without regard to case inside SettingsFolder; later saves go to
    // this same path.
    preferencesFile_ = findEntryIgnoringCase(folders.SettingsFolder, kPreferencesFileName);
    const IniFile ini(preferencesFile_);
    preferencesMissing_ = !ini.exists();
    settings_ = Settings::defaultsForScreen(screenSize);
    passwordOnDisk_.clear();
    passwordRevealed_.clear();

    for (const SettingsKey& key : AllSettingsKeys())
        if (const auto text = ini.value(kSettingsSection, key.name)) takeFromFile(key, *text);

    // Derived values are computed only after all keys are read, because skinToUse and the two
    // start flags may come from the file.
    settings_.remoteSkin = RemoteSkinName(settings_.skinToUse);
    settings_.showPreviewsWhileHidden =
        isYes(settings_.showPreviewWindowsAtStart) && isYes(settings_.StartBrowserHidden);
}

// Integer text that cannot be taken is ignored, so the member keeps its current value.
void SettingsStore::takeFromFile(const SettingsKey& key, const std::string& text) {
    if (key.isInteger()) {
        if (const auto number = integerFromFile(text, key.conversion))
            settings_.*std::get<int Settings::*>(key.member) = *number;
        return;
    }
    // The key table must give a string member pointer for every key that is not an integer.
    std::string& value = settings_.*std::get<std::string Settings::*>(key.member);
    switch (key.conversion) {
    case KeyConversion::RelativeToCollectionsRoot:
        if (const auto full = fullPathFromFile(text, collectionsRoot_)) value = *full;
        break;
    case KeyConversion::Protected:
        // The file text is kept as read so that an unchanged password can be written back exactly;
        // a protected value that cannot be revealed, or a missing SecretStore, leaves the member
        // empty.
        passwordOnDisk_ = text;
        passwordRevealed_ = SecretStore::isProtected(text)
                                ? (secrets_ ? secrets_->reveal(key.name, text).value_or("") : "")
                                : text; // an old clear value, protected at the next save
        value = passwordRevealed_;
        break;
    default:
        value = text;
    }
}

// Integer keys are always written; a string key marked skippedWhileEmpty is left out when empty,
// and the protected key writes the prepared password instead of its member.
std::optional<std::string> SettingsStore::textForFile(const SettingsKey& key,
                                                      const std::string& password) const {
    if (key.isInteger())
        return std::to_string(
            integerForFile(settings_.*std::get<int Settings::*>(key.member), key.conversion));
    const std::string& value = settings_.*std::get<std::string Settings::*>(key.member);
    if (key.skippedWhileEmpty && value.empty()) return std::nullopt;
    switch (key.conversion) {
    case KeyConversion::RelativeToCollectionsRoot:
        return fileFormOfFullPath(value, collectionsRoot_);
    case KeyConversion::Protected:
        return password;
    default:
        return value;
    }
}

// Chooses the text the save writes for the password. An unchanged password over a protected disk
// value gives the disk text, an empty password forgets the secret and writes nothing, and any
// other value is protected by the SecretStore. If protection fails, the old protected text or an
// empty value is written.
std::string SettingsStore::storedPassword(std::string_view keyName) {
    const std::string& current = settings_.passwordSMTP;
    const bool diskProtected = SecretStore::isProtected(passwordOnDisk_);
    // Unchanged: keep the stored text, also one that could not be revealed in this session.
    if (diskProtected && current == passwordRevealed_) return passwordOnDisk_;
    if (current.empty()) {
        if (diskProtected && secrets_) secrets_->forget(keyName);
        return {};
    }
    if (secrets_)
        if (auto stored = secrets_->protect(keyName, current)) return *stored;
    return diskProtected ? passwordOnDisk_ : std::string(); // never the clear text
}

// The password is prepared before the file is opened, so the SecretStore calls happen outside the
// update callback, which only formats text.
bool SettingsStore::SaveAllSettings() {
    std::string password;
    for (const SettingsKey& key : AllSettingsKeys())
        if (key.conversion == KeyConversion::Protected) password = storedPassword(key.name);

    IniFile ini(preferencesFile_);
    const bool written = ini.update([&](IniFile& file) {
        // Keys whose saved flag is false are not written here, and WriteHintSuppressed writes
        // those one at a time; every text has its line breaks turned into spaces.
        for (const SettingsKey& key : AllSettingsKeys())
            if (key.saved)
                if (const auto text = textForFile(key, password))
                    file.writeString(kSettingsSection, key.nameForSaving(), oneLine(*text));
    });
    // The remembered values move on only after a successful write; after a failed write the next
    // save compares against the old disk text again.
    if (written) {
        passwordOnDisk_ = password;
        passwordRevealed_ = settings_.passwordSMTP;
    }
    return written;
}

// Only a string key that the full save leaves out is accepted; the member is set to kNo before the
// write, so memory shows the suppression even when the write fails.
bool SettingsStore::WriteHintSuppressed(std::string_view keyName) {
    const SettingsKey* key = FindSettingsKey(keyName);
    if (key == nullptr || key->saved || key->isInteger()) return false;
    settings_.*std::get<std::string Settings::*>(key->member) = std::string(kNo);
    IniFile ini(preferencesFile_);
    return ini.writeString(kSettingsSection, key->name, kNo);
}

} // namespace cl
