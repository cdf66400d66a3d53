#pragma once
// The Multi Launch list in "favorites.ini": a section named like the chosen collection (relative to
// the CollectionsRoot) with one key per ticked cardlinker (its file name without ".gif") valued
// "Favorite".

#include <QString>
#include <QStringList>

#include <filesystem>

namespace cl {

inline constexpr std::string_view kFavoritesFileName = "favorites.ini";

class MultiLaunchSelection {
public:
    explicit MultiLaunchSelection(const std::filesystem::path& settingsFolder);

    // The ticked names of a collection, in file order; empty for an unreadable file.
    QStringList ticked(const QString& collection) const;
    // Erases the collection's section and writes it anew; false when the file could not be written
    // or a name cannot be an INI key (nothing is changed then).
    bool save(const QString& collection, const QStringList& names) const;

private:
    std::filesystem::path file_;
};

// The cardlinkers of a collection folder: "*.gif" names without ".gif", sorted.
QStringList CardlinkerNamesIn(const std::filesystem::path& folder);

} // namespace cl
