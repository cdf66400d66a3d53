#pragma once
// Carrying a cardlinker's stored password along when the file is copied into another folder.

#include <filesystem>

namespace cl {

// Copies the "Password" value of `source`'s section in its folder's "Passwords.ini" to the section
// of `copy` in the copy's folder, enciphered as it is (so no master password is needed). When the
// source has none, a leftover entry for the copy's name is removed, so that it cannot attach itself
// to another cardlinker. Errors while reading the source are ignored.
void CarryPasswordEntry(const std::filesystem::path& source, const std::filesystem::path& copy);

} // namespace cl
