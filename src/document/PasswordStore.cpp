#include "PasswordStore.h"

#include "FieldCipher.h"
#include "PipeRecord.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "base/Text.h"


namespace cl {

namespace {

constexpr std::string_view kPasswordKeyName = "Password";

PasswordEntry entryFromText(const std::string& text) {
    return {PipeField(text, 2), PipeField(text, 3), PipeField(text, 4)};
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

} // namespace

bool PasswordEntry::storable() const {
    return (user + password + optional).find('|') == std::string::npos;
}

PasswordStore::PasswordStore(InstallationKeys keys, std::filesystem::path passwordsFolder,
                             std::vector<std::filesystem::path> collectionRoots)
    : keys_(std::move(keys)), passwordsFolder_(std::move(passwordsFolder)),
      collectionRoots_(std::move(collectionRoots)) {}

PasswordStore::LoadResult PasswordStore::LoadMasterPassword() {
    masterExists_ = false;
    master_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(masterFile(), ec)) return LoadResult::Missing;
    const auto content = readWholeFile(masterFile());
    if (!content) return LoadResult::Unreadable;
    const std::string plain = decodeText(DecodeHex(keys_.masterFileKey, trimmed(*content)));
    master_ = PipeField(plain, 2);
    const std::string mode = PipeField(plain, 3);
    mode_ = mode == kModePromptOnce ? std::string(kModePromptOnce) : std::string(kModeAlwaysPrompt);
    masterExists_ = true;
    return LoadResult::Loaded;
}

bool PasswordStore::writeMasterFile(const std::string& password) const {
    std::error_code ec;
    std::filesystem::create_directories(passwordsFolder_, ec);
    const std::string plain = "| " + password + " | " + mode_ + " |";
    return writeFileAtomically(masterFile(), EncodeHex(keys_.masterFileKey, plain));
}

bool PasswordStore::SetMasterPassword(const std::string& newPassword) {
    if (newPassword.empty()) return false;
    const std::string oldKey = passwordKey();
    if (!writeMasterFile(newPassword)) return false;
    master_ = newPassword;
    masterExists_ = true;
    const std::string newKey = passwordKey();
    bool ok = true;
    for (const auto& file : passwordFiles()) ok = reencipherFolder(file, oldKey, newKey) && ok;
    return ok;
}

bool PasswordStore::checkMasterPassword(const std::string& entered) {
    if (!masterExists_ || entered != master_) return false;
    if (mode_ == kModePromptOnce) masterEnteredOnce_ = true;
    return true;
}

std::filesystem::path PasswordStore::passwordsFileFor(const std::filesystem::path& cardlinker) {
    return findPasswordsFile(cardlinker.parent_path());
}

std::string PasswordStore::entryText(const PasswordEntry& e) {
    return "| " + e.user + " | " + e.password + " | " + e.optional + " |";
}

PasswordEntry PasswordStore::ReadPasswordEntry(const std::filesystem::path& cardlinker) const {
    const IniFile ini(passwordsFileFor(cardlinker));
    const auto value = ini.value(cardlinker.filename().string(), kPasswordKeyName);
    if (!value || value->empty()) return {};
    return entryFromText(decodeText(DecodeHex(passwordKey(), *value)));
}

bool PasswordStore::WritePasswordEntry(const std::filesystem::path& cardlinker, const PasswordEntry& entry) const {
    if (!entry.storable()) return false;
    IniFile ini(passwordsFileFor(cardlinker));
    return ini.writeString(cardlinker.filename().string(), kPasswordKeyName,
                           EncodeHex(passwordKey(), entryText(entry)));
}

void PasswordStore::RemovePasswordEntry(const std::filesystem::path& cardlinker) const {
    const auto file = passwordsFileFor(cardlinker);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    IniFile ini(file);
    const std::string section = cardlinker.filename().string();
    ini.eraseKey(section, kPasswordKeyName);
    ini.eraseSection(section);
    const bool nothingLeft = ini.sections().empty() || std::filesystem::file_size(file, ec) == 0;
    if (nothingLeft || !folderHasCardlinker(file.parent_path())) std::filesystem::remove(file, ec);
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

bool PasswordStore::reencipherFolder(const std::filesystem::path& passwordsIni, const std::string& oldKey,
                                     const std::string& newKey) const {
    IniFile ini(passwordsIni);
    bool ok = true;
    for (const auto& section : ini.sections()) {
        const std::string cipher = ini.readString(section, kPasswordKeyName);
        if (cipher.empty()) continue;
        const PasswordEntry entry = entryFromText(decodeText(DecodeHex(oldKey, cipher)));
        ok = ini.writeString(section, kPasswordKeyName, EncodeHex(newKey, entryText(entry))) && ok;
    }
    return ok;
}

} // namespace cl
