#pragma once
// The user's own name, address and telephone numbers in "userProfile.ini": one section, twelve text
// keys, none validated. The drop info window and the mail signature read the same values.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace cl {

inline constexpr std::string_view kUserProfileFileName = "userProfile.ini";
inline constexpr std::string_view kUserProfileSection = "userProfile";

struct ProfileField {
    std::string_view key;
    std::string_view label;
};

// In the order the keys are written.
inline constexpr std::array<ProfileField, 12> kProfileFields{{
    {"First Name", "First Name:"},
    {"Last Name", "Last Name:"},
    {"Company", "Company:"},
    {"Street Address", "Street Address:  "},
    {"City", "City: "},
    {"State", "State:"},
    {"Zip", "Zip/Postal code:"},
    {"Country", "Country:"},
    {"Phone", "Phone:"},
    {"Fax", "Fax:"},
    {"Mobile Phone", "Mobile:"},
    {"Business Phone", "Business:"},
}};

using ProfileValues = std::array<std::string, kProfileFields.size()>;

class UserProfile {
public:
    explicit UserProfile(const std::filesystem::path& settingsFolder);

    std::filesystem::path file() const { return file_; }
    // A missing file or key gives an empty value.
    ProfileValues read() const;
    // Writes all twelve keys as they stand; false when the file could not be written or a value
    // cannot stand on one line (nothing is written then).
    bool write(const ProfileValues& values) const;
    // The value of one key, for the windows that only read the profile.
    std::string value(std::string_view key) const;

private:
    std::filesystem::path file_;
};

} // namespace cl
