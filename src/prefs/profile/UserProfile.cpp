/*
 * Maps the twelve profile keys onto one INI section. Each call opens the file anew, so nothing is
 * kept between reads and writes.
 */
#include "UserProfile.h"

#include "base/IniFile.h"

namespace cl {

UserProfile::UserProfile(const std::filesystem::path& settingsFolder)
    : file_(settingsFolder / kUserProfileFileName) {
}

ProfileValues UserProfile::read() const {
    const IniFile ini(file_);
    ProfileValues values;
    // values[i] belongs to kProfileFields[i], the same pairing write uses.
    for (size_t i = 0; i < kProfileFields.size(); ++i)
        values[i] = ini.readString(kUserProfileSection, kProfileFields[i].key);
    return values;
}

bool UserProfile::write(const ProfileValues& values) const {
    IniFile ini(file_);
    // All twelve keys are written in one update call, and its result is the result of write.
    return ini.update([&](IniFile& changed) {
        for (size_t i = 0; i < kProfileFields.size(); ++i)
            changed.writeString(kUserProfileSection, kProfileFields[i].key, values[i]);
    });
}

std::string UserProfile::value(std::string_view key) const {
    return IniFile(file_).readString(kUserProfileSection, key);
}

} // namespace cl
