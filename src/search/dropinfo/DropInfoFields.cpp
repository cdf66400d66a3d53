/*
 * Builds the drop info window's thirteen label and value pairs from a fixed table, reading each
 * value from the "userProfile" section of the profile file, except the e-mail row, which takes the
 * address passed in.
 */
#include "DropInfoFields.h"

#include "base/IniFile.h"

namespace cl {

DropInfoFields ReadDropInfoFields(const std::filesystem::path& userProfileIni, const QString& emailAddress) {
    // The label and the profile key; an empty key stands for the e-mail address of the settings.
    static const std::array<std::pair<const char*, const char*>, kDropInfoFieldCount> sources{{
        {"First Name:", "First Name"},
        {"Last Name:", "Last Name"},
        {"Company:", "Company"},
        {"Street Address:  ", "Street Address"},
        {"City: ", "City"},
        {"State:", "State"},
        {"Zip/Postal code:", "Zip"},
        {"Phone:", "Phone"},
        {"Mobile Phone:", "Mobile Phone"},
        {"Business Phone:", "Business Phone"},
        {"Fax:", "Fax"},
        {"Email:", ""},
        {"Country:", "Country"},
    }};
    const IniFile ini(userProfileIni);
    DropInfoFields fields;
    for (int i = 0; i < kDropInfoFieldCount; ++i) {
        // The table order is the window's row order; labels keep their trailing blanks as written.
        const auto& [label, key] = sources[i];
        fields[i].label = QString::fromLatin1(label);
        // The key's first character is zero only for the Email row, whose value comes from the
        // settings.
        fields[i].value = *key ? QString::fromStdString(ini.readString("userProfile", key)) : emailAddress;
    }
    return fields;
}

} // namespace cl
