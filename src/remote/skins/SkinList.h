#pragma once
// The skins in the Skins folder: every "*.jpg" but the remote pictures ("-remote.jpg" in any case),
// sorted by name, so that the list reads the same on every file system.

#include <QStringList>

#include <filesystem>

namespace cl {

QStringList SkinList(const std::filesystem::path& skinsFolder);

// The file of a skin name, or nothing for a name that is not a bare file name of the folder.
std::filesystem::path SkinFile(const std::filesystem::path& skinsFolder, const QString& name);

} // namespace cl
