/*
 * Stores the search areas and the window's options in Search.ini as "Yes"/"No" texts under the
 * "Settings" section. The area table fixes three things at once: the order of the areas array, the
 * order of the check boxes and the order in which fields are tested.
 */
#include "SearchSettings.h"

#include "base/IniFile.h"

#include <algorithm>

namespace cl {
namespace {

constexpr std::string_view kSection = "Settings";

bool readYes(const IniFile& ini, std::string_view key, bool defaultValue) {
    // A missing key gives the default. Any stored text other than exactly "Yes" reads as false;
    // for example, "yes" gives false.
    const auto value = ini.value(kSection, key);
    if (!value) return defaultValue;
    return *value == "Yes";
}

const char* yesNo(bool on) {
    return on ? "Yes" : "No";
}

} // namespace

const std::array<SearchArea, kSearchAreaCount>& SearchAreas() {
    // Index 11, kAttachmentsArea, is the attachments entry. Moving entries changes which settings
    // key and check box each array slot belongs to.
    static const std::array<SearchArea, kSearchAreaCount> areas{{
        {"siteNameSearch", "Site Name", "Site Name"},
        {"siteWWWSearch", "Site www Address", "Site www-Address"},
        {"emailSearch", "Site E-mail Address", "Site E-mail Address"},
        {"addressSearch", "Address Info", "Address Info"},
        {"descriptionSearch", "Description", "Description"},
        {"commentsSearch", "Comments", "Comments"},
        {"tickerSearch", "Ticker", "Ticker"},
        {"printSearch", "Print", "Print"},
        {"linkPageSearch", "Link Page", "Link Page"},
        {"distributorSearch", "Distributor", "Distributor"},
        {"createdBySearch", "Created By", "Created By"},
        {"attachmentsSearch", "Attachments", "Attachments"},
    }};
    return areas;
}

bool SearchSettings::anyArea() const {
    return std::any_of(areas.begin(), areas.end(), [](bool on) { return on; });
}

SearchSettings SearchSettings::load(const std::filesystem::path& iniFile) {
    const IniFile ini(iniFile);
    SearchSettings s;
    for (int i = 0; i < kSearchAreaCount; ++i)
        s.areas[i] = readYes(ini, SearchAreas()[i].key, true);
    s.lastSearchString = QString::fromStdString(ini.readString(kSection, "lastSearchString"));
    s.caseSensitive = readYes(ini, "caseSensitiveSearch", false);
    s.wholeWords = readYes(ini, "wholeWordSearch", false);
    s.showAllResults = readYes(ini, "showAllResults", false);
    return s;
}

bool SearchSettings::save(const std::filesystem::path& iniFile) const {
    IniFile ini(iniFile);
    // A line break cannot be kept on an INI line; the text is kept as one line.
    QString text = lastSearchString;
    // For example, "a\r\nb" is stored as "a  b", with two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Every key is written inside one update call; its result becomes the return value of save().
    return ini.update([&](IniFile& f) {
        for (int i = 0; i < kSearchAreaCount; ++i)
            f.writeString(kSection, SearchAreas()[i].key, yesNo(areas[i]));
        f.writeString(kSection, "lastSearchString", text.toStdString());
        f.writeString(kSection, "caseSensitiveSearch", yesNo(caseSensitive));
        f.writeString(kSection, "wholeWordSearch", yesNo(wholeWords));
        f.writeString(kSection, "showAllResults", yesNo(showAllResults));
    });
}

} // namespace cl
