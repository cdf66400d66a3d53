#pragma once
// Small fixtures shared by the tests: temporary folders, files, real GIF pictures and the keys.

#include "document/InstallationKeys.h"

#include <filesystem>
#include <string>

namespace cl::test {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view content);

// A real GIF of the given size: a colour pattern over `colours` palette entries, optionally with a
// graphic control extension (transparency) in front of the image.
std::string makeGif(int width, int height, int colours = 16, bool transparent = false);

// The project's installation keys.
const InstallationKeys& testKeys();

} // namespace cl::test
