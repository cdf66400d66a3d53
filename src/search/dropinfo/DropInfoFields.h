#pragma once
// The user's own contact data as the drop info window shows it: twelve keys of "userProfile.ini"
// and the e-mail address of the settings, in the window's order.

#include <QString>

#include <array>
#include <filesystem>

namespace cl {

struct DropInfoField {
    QString label;
    QString value;
};

inline constexpr int kDropInfoFieldCount = 13;
using DropInfoFields = std::array<DropInfoField, kDropInfoFieldCount>;

// Missing keys (or a missing file) give empty values.
DropInfoFields ReadDropInfoFields(const std::filesystem::path& userProfileIni, const QString& emailAddress);

inline constexpr const char* kUserProfileIniName = "userProfile.ini";

} // namespace cl
