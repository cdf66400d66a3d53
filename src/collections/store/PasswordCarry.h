#pragma once
// Carrying a cardlinker's stored password along when the file is copied into another folder.

#include <filesystem>

namespace cl {

// Copies the stored value of `source`'s entry in its folder's "Passwords.ini" to the entry of `copy`
// in the copy's folder, enciphered as it is (so no master password is needed). When the source has
// none, a leftover entry for the copy's name is removed, so that it cannot attach itself to another
// cardlinker. Errors while reading the source are ignored. False when the copy's entry could not be
// written (or its leftover not removed): the source must then keep its file and its entry.
bool CarryPasswordEntry(const std::filesystem::path& source, const std::filesystem::path& copy);

} // namespace cl
