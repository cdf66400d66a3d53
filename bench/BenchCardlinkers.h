#pragma once
// Realistic cardlinkers for the benchmarks: 468 x 60 banners of 5 to 30 KB (a gradient with a share
// of noisy pixels) with all 18 slots filled with plausible texts.

#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/GifEncoder.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace cl {

CardlinkerRecord realisticRecord(std::mt19937& rng, int n);
// A banner whose share of noisy pixels (0 to 1) sets its file size.
IndexedPicture banner(std::mt19937& rng, double noise);
std::string cardlinkerFile(const std::string& gif, CardlinkerRecord record, const FieldCipher& cipher);
void writeFile(const std::filesystem::path& file, std::string_view bytes);

struct BenchFile {
    std::filesystem::path path;
    size_t size = 0;
};
// Writes `count` cardlinkers into `folder` (created), sizes spread evenly over 5 to 30 KB.
std::vector<BenchFile> WriteRealisticCardlinkers(const std::filesystem::path& folder, int count,
                                                 const FieldCipher& cipher);

// A fresh folder under the system temp folder, removed with the object.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace cl
