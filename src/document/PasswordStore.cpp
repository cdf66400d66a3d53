#include "PasswordStore.h"

#include "FieldCipher.h"
#include "PipeRecord.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "base/Text.h"

#include <algorithm>

#include <sys/stat.h>

namespace cl {

namespace {

constexpr std::string_view kPasswordKeyName = "Password";
// Sentences of a message are joined by two line breaks written as LF CR LF CR.
constexpr std::string_view kLineBreaks = "\n\r\n\r";

// A deciphered text of the shape "| a | b | ... |"; text deciphered under a wrong key almost never
// has it.
bool hasRecordShape(std::string_view text, size_t bars) {
    return text.starts_with("| ") && text.ends_with(" |") &&
           static_cast<size_t>(std::count(text.begin(), text.end(), '|')) >= bars;
}

// The plain entry text, when `value` deciphers under `key` to one.
std::optional<std::string> decipherEntry(const std::string& key, std::string_view value) {
    std::string text = DecodeHex(key, value);
    if (!hasRecordShape(text, 4)) return std::nullopt;
    return text;
}

bool folderHasCardlinker(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (item.is_regular_file(ec) && equalsIgnoreCase(item.path().extension().string(), ".gif")) return true;
    }
    return false;
}

// Finds "Passwords.ini" whatever its letter case.
std::filesystem::path findPasswordsFile(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec))
        if (equalsIgnoreCase(item.path().filename().string(), kPasswordsFileName)) return item.path();
    return folder / kPasswordsFileName;
}

IniFile passwordsIniOf(const std::filesystem::path& cardlinker) {
    return IniFile(PasswordStore::passwordsFileFor(cardlinker), SectionCase::ExactOnly);
}

// Whether a file of the folder other than `cardlinker` matches `section` without regard to case.
bool anotherFileMatches(const std::filesystem::path& cardlinker, const std::string& section) {
    const std::string own = cardlinker.filename().string();
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(cardlinker.parent_path(), ec)) {
        const std::string name = item.path().filename().string();
        if (name != own && equalsIgnoreCase(name, section)) return true;
    }
    return false;
}

// The section that holds the entry of `cardlinker`: the one of its exact name; else one in another
// letter case, as older installations wrote them, when no other file of the folder matches it.
std::optional<std::string> entrySection(const IniFile& ini, const std::filesystem::path& cardlinker) {
    if (!PasswordStore::canKeepEntry(cardlinker)) return std::nullopt;
    const std::string name = cardlinker.filename().string();
    if (ini.sectionExists(name)) return name;
    for (const auto& section : ini.sections())
        if (equalsIgnoreCase(section, name) && !anotherFileMatches(cardlinker, section)) return section;
    return std::nullopt;
}

// The plain text of every entry that deciphers under `key`, by section.
std::vector<std::pair<std::string, std::string>> entriesUnder(const IniFile& ini, const std::string& key) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& section : ini.sections()) {
        const auto value = ini.value(section, kPasswordKeyName);
        if (auto text = value ? decipherEntry(key, *value) : std::nullopt)
            entries.emplace_back(section, std::move(*text));
    }
    return entries;
}

// The master password files are the user's alone, whatever the folder lets others read.
bool writeOwnerOnly(int fd, std::string_view content) {
    return ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, content);
}

std::string modeOf(std::string_view stored) {
    return std::string(stored == kModePromptOnce ? kModePromptOnce : kModeAlwaysPrompt);
}

std::string writeError(const std::filesystem::path& file) {
    std::string text = "Error writing to ";
    text += file.string();
    text += kLineBreaks;
    text += "The master password was not changed.";
    return text;
}

} // namespace

bool PasswordEntry::storable() const {
    return (user + password + optional).find('|') == std::string::npos;
}

std::string MasterPasswordChange::message() const {
    switch (status) {
    case Status::Changed:
        return {};
    case Status::Refused:
        return "A master password cannot be empty or contain the character \"|\"!";
    case Status::FolderNotWritten:
    case Status::MasterFileNotWritten:
        return writeError(failedFile);
    }
    return {};
}

PasswordStore::PasswordStore(InstallationKeys keys, std::filesystem::path passwordsFolder,
                             std::vector<std::filesystem::path> collectionRoots)
    : keys_(std::move(keys)), passwordsFolder_(std::move(passwordsFolder)),
      collectionRoots_(std::move(collectionRoots)) {}

PasswordStore::LoadResult PasswordStore::LoadMasterPassword() {
    masterExists_ = false;
    master_.clear();
    finishInterruptedChange();
    if (masterExists_) return LoadResult::Loaded;
    std::error_code ec;
    if (!std::filesystem::exists(masterFile(), ec)) return LoadResult::Missing;
    const auto content = readWholeFile(masterFile());
    if (!content) return LoadResult::Unreadable;
    const std::string plain = DecodeHex(keys_.masterFileKey, trimmed(*content));
    // "| password | mode |": anything else is a damaged file, not an empty password.
    const std::string password = PipeField(plain, 2);
    if (!hasRecordShape(plain, 3) || !isValidMasterPassword(password)) return LoadResult::Unreadable;
    master_ = password;
    mode_ = modeOf(PipeField(plain, 3));
    masterExists_ = true;
    return LoadResult::Loaded;
}

// Entries already under the new password do not decipher under the old one, so running the change
// again from the old password finishes it whatever part was done.
void PasswordStore::finishInterruptedChange() {
    std::error_code ec;
    if (!std::filesystem::exists(masterChangeFile(), ec)) return;
    const auto content = readWholeFile(masterChangeFile());
    const std::string plain = content ? DecodeHex(keys_.masterFileKey, trimmed(*content)) : std::string();
    const std::string newPassword = PipeField(plain, 3);
    if (!hasRecordShape(plain, 4) || !isValidMasterPassword(newPassword)) {
        std::filesystem::remove(masterChangeFile(), ec); // damaged: nothing can be finished with it
        return;
    }
    master_ = PipeField(plain, 2);
    mode_ = modeOf(PipeField(plain, 4));
    if (!SetMasterPassword(newPassword)) master_.clear(); // tried again at the next start
}

std::string PasswordStore::readErrorMessage() const {
    std::string text = "Error reading from ";
    text += masterFile().string();
    return text;
}

bool PasswordStore::isValidMasterPassword(std::string_view password) {
    return !password.empty() && password.find('|') == std::string_view::npos;
}

MasterPasswordChange PasswordStore::SetMasterPassword(const std::string& newPassword,
                                                      const std::function<void(size_t, size_t)>& replaced) {
    using Status = MasterPasswordChange::Status;
    if (!isValidMasterPassword(newPassword)) return {Status::Refused, {}};
    const std::string oldKey = passwordKey();
    const std::string newKey = keys_.passwordKey(newPassword);

    struct Prepared {
        FileReplacement replacement;
        std::string original;
    };
    std::vector<Prepared> prepared;
    // Only the mode changes: the entries stay as they are, in folders that need not be writable.
    const bool sameKey = masterExists_ && newPassword == master_;
    for (const auto& file : sameKey ? std::vector<std::filesystem::path>() : passwordFiles()) {
        IniFile ini(file, SectionCase::ExactOnly);
        const auto entries = entriesUnder(ini, oldKey);
        if (entries.empty()) continue; // nothing there deciphers: it stays as it is
        const auto original = readWholeFile(file);
        auto replacement = ini.prepareUpdate([&](IniFile& f) {
            for (const auto& [section, text] : entries)
                f.writeString(section, kPasswordKeyName, EncodeHex(newKey, text));
        });
        if (!original || !replacement) return {Status::FolderNotWritten, file};
        prepared.push_back({std::move(*replacement), *original});
    }

    std::error_code ec;
    std::filesystem::create_directories(passwordsFolder_, ec);
    const std::string masterText = "| " + newPassword + " | " + mode_ + " |";
    const std::string masterCipher = EncodeHex(keys_.masterFileKey, masterText);
    auto master =
        FileReplacement::prepare(masterFile(), [&](int fd) { return writeOwnerOnly(fd, masterCipher); });
    if (!master) return {Status::MasterFileNotWritten, masterFile()};

    // Once a first file is replaced, entries stand under both passwords until "key.kry" is: the note
    // of both lets the next start finish the change should this process end in between.
    const std::string changeNote =
        EncodeHex(keys_.masterFileKey, "| " + master_ + " | " + newPassword + " | " + mode_ + " |");
    if (!prepared.empty() &&
        !replaceFileAtomically(masterChangeFile(), [&](int fd) { return writeOwnerOnly(fd, changeNote); }))
        return {Status::MasterFileNotWritten, masterFile()};

    // Every file is complete on disk: only renames are left, and a failed one undoes the others.
    const auto undo = [&](size_t count) {
        bool undone = true;
        for (size_t i = 0; i < count; ++i)
            undone = writeFileAtomically(prepared[i].replacement.target(), prepared[i].original) && undone;
        // Not all undone: the note stays, and the next start finishes the change instead.
        if (undone) std::filesystem::remove(masterChangeFile(), ec);
    };
    for (size_t i = 0; i < prepared.size(); ++i) {
        const auto file = prepared[i].replacement.target();
        if (!prepared[i].replacement.commit()) {
            undo(i);
            return {Status::FolderNotWritten, file};
        }
        if (replaced) replaced(i + 1, prepared.size());
    }
    if (!master->commit()) {
        undo(prepared.size());
        return {Status::MasterFileNotWritten, masterFile()};
    }
    std::filesystem::remove(masterChangeFile(), ec);
    master_ = newPassword;
    masterExists_ = true;
    return {Status::Changed, {}};
}

bool PasswordStore::checkMasterPassword(const std::string& entered) {
    if (!masterExists_ || entered.empty() || entered != master_) return false;
    if (mode_ == kModePromptOnce) masterEnteredOnce_ = true;
    return true;
}

std::filesystem::path PasswordStore::passwordsFileFor(const std::filesystem::path& cardlinker) {
    return findPasswordsFile(cardlinker.parent_path());
}

bool PasswordStore::canKeepEntry(const std::filesystem::path& cardlinker) {
    const std::string name = cardlinker.filename().string();
    return IniFile::isValidSection(name) && trimmed(name) == name;
}

std::string PasswordStore::entryText(const PasswordEntry& e) {
    return "| " + e.user + " | " + e.password + " | " + e.optional + " |";
}

std::string PasswordStore::storedValue(const std::filesystem::path& cardlinker) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(passwordsFileFor(cardlinker), ec)) return {};
    const IniFile ini = passwordsIniOf(cardlinker);
    const auto section = entrySection(ini, cardlinker);
    return section ? ini.readString(*section, kPasswordKeyName) : std::string();
}

bool PasswordStore::storeValue(const std::filesystem::path& cardlinker, std::string_view value) {
    if (!canKeepEntry(cardlinker)) return false;
    const std::string name = cardlinker.filename().string();
    IniFile ini = passwordsIniOf(cardlinker);
    return ini.update([&](IniFile& f) {
        // An entry kept under another letter case by an older installation moves to the exact name.
        if (const auto old = entrySection(f, cardlinker); old && *old != name) f.eraseSection(*old);
        f.writeString(name, kPasswordKeyName, value);
    });
}

PasswordEntry PasswordStore::ReadPasswordEntry(const std::filesystem::path& cardlinker) const {
    const std::string value = storedValue(cardlinker);
    const auto text = value.empty() ? std::nullopt : decipherEntry(passwordKey(), value);
    if (!text) return {};
    const std::string decoded = decodeText(*text);
    return {PipeField(decoded, 2), PipeField(decoded, 3), PipeField(decoded, 4)};
}

bool PasswordStore::WritePasswordEntry(const std::filesystem::path& cardlinker, const PasswordEntry& entry) const {
    if (!entry.storable()) return false;
    return storeValue(cardlinker, EncodeHex(passwordKey(), entryText(entry)));
}

bool PasswordStore::RemovePasswordEntry(const std::filesystem::path& cardlinker) const {
    return removeStoredValue(cardlinker);
}

bool PasswordStore::removeStoredValue(const std::filesystem::path& cardlinker) {
    const auto file = passwordsFileFor(cardlinker);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    IniFile ini = passwordsIniOf(cardlinker);
    if (const auto section = entrySection(ini, cardlinker); section && !ini.eraseSection(*section))
        return false;
    const bool nothingLeft = ini.sections().empty() || std::filesystem::file_size(file, ec) == 0;
    if (nothingLeft || !folderHasCardlinker(file.parent_path())) std::filesystem::remove(file, ec);
    return true;
}

std::vector<std::filesystem::path> PasswordStore::passwordFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    const auto consider = [&](const std::filesystem::path& folder) {
        const auto file = findPasswordsFile(folder);
        if (std::filesystem::is_regular_file(file, ec)) files.push_back(file);
    };
    for (const auto& root : collectionRoots_) {
        for (const auto& collection : std::filesystem::directory_iterator(root, ec)) {
            if (!collection.is_directory(ec)) continue;
            consider(collection.path());
            for (const auto& sub : std::filesystem::directory_iterator(collection.path(), ec))
                if (sub.is_directory(ec)) consider(sub.path());
        }
    }
    return files;
}

std::string PasswordNotStoredMessage(const std::filesystem::path& cardlinker) {
    std::string text =
        "The Cardlinker was saved, but its user and password information could not be stored in ";
    text += PasswordStore::passwordsFileFor(cardlinker).string();
    text += ".";
    if (!PasswordStore::canKeepEntry(cardlinker)) {
        text += kLineBreaks;
        text +=
            "A Cardlinker whose file name contains \"]\" or a line break, or begins or ends with a space, "
            "cannot keep a password. Rename it to store one.";
    }
    return text;
}

} // namespace cl
