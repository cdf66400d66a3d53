/*
 * Supplies the shared test fixtures: a temporary folder named from a random number and removed
 * with its object, whole-file binary reads and writes that throw on failure, GIF pictures built as
 * an indexed picture and passed through EncodeGif, and installation keys loaded once from the
 * CARDLINKER_TEST_KEYS path.
 */
#include "TestFiles.h"

#include "document/GifEncoder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace cl::test {

TempDir::TempDir() {
    // One generator for the whole process, seeded once, so each TempDir gets a fresh 64-bit number
    // in its folder name.
    static std::mt19937_64 rng{std::random_device{}()};
    path_ = std::filesystem::temp_directory_path() / ("cardlinker-test-" + std::to_string(rng()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string makeGif(int width, int height, int colours, bool transparent) {
    IndexedPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < colours; ++i)
        p.palette.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11),
                             static_cast<uint8_t>(i * 91)});
    p.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Each pixel takes the colour of its 7 × 5 cell: for x=14, y=5 and 16 colours, (2 ^ 1) % 16
    // gives palette index 3.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(((x / 7) ^ (y / 5)) % colours);
    if (transparent) p.transparentIndex = 0;
    return EncodeGif(p);
}

const InstallationKeys& testKeys() {
    // Runs on the first call only; if loading throws, the static stays uninitialised and the next
    // call tries again.
    static const InstallationKeys keys = [] {
        auto loaded = InstallationKeys::load(CARDLINKER_TEST_KEYS);
        if (!loaded) throw std::runtime_error("cannot read " CARDLINKER_TEST_KEYS);
        return *loaded;
    }();
    return keys;
}

} // namespace cl::test
