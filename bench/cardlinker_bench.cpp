// Record reading and attachment extraction, each timed against an outside program that does
// comparable work on the same files in the same run, so that the ratios hold on any machine:
//   read/ours      ReadCardlinker over 2,000 banners with one prepared cipher
//   read/gifsicle  one `gifsicle --info --extension-info` over the same files
//   read/cat       `cat` of the same files to /dev/null: the cost of just reading them
//   extract/ours   ExtractAttachment of a 100 MB attachment
//   extract/cp     `cp` of a 100 MB file
// The workloads run in rounds, one after the other, so that a change in the machine's load falls on
// ours and its peer alike; each ratio is the median of the ratios within the rounds.

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "document/AttachmentContainer.h"
#include "document/CardlinkerDocument.h"
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/GifEncoder.h"
#include "document/GifFile.h"
#include "document/InstallationKeys.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace cl;
using namespace cl::bench;

namespace {

constexpr int kFiles = 2000;
constexpr long long kBigAttachment = 100'000'000;

struct Workspace {
    fs::path root;
    std::vector<std::string> files;
    std::vector<size_t> sizes;
    fs::path bigCardlinker;
    fs::path bigPlain; // a plain file of the attachment's size, for cp
    AttachmentIndex bigIndex;

    explicit Workspace(const FieldCipher& cipher) {
        std::string pattern = (fs::temp_directory_path() / "cardlinker-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder");
        root = pattern;
        makeBanners(cipher);
        makeBigAttachment(cipher);
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void makeBanners(const FieldCipher& cipher) {
        for (const BenchFile& f : WriteRealisticCardlinkers(root / "banners", kFiles, cipher)) {
            files.push_back(f.path.string());
            sizes.push_back(f.size);
        }
    }

    void makeBigAttachment(const FieldCipher& cipher) {
        bigPlain = root / "attachment.bin";
        {
            std::ofstream out(bigPlain, std::ios::binary);
            std::vector<uint64_t> chunk(1 << 17);
            uint64_t x = 0x9E3779B97F4A7C15ULL;
            for (long long written = 0; written < kBigAttachment;) {
                for (auto& v : chunk)
                    v = (x ^= x << 13, x ^= x >> 7, x ^= x << 17);
                const auto n = std::min<long long>(kBigAttachment - written, chunk.size() * sizeof(uint64_t));
                out.write(reinterpret_cast<const char*>(chunk.data()), n);
                written += n;
            }
        }
        std::mt19937 rng(7);
        auto document = CardlinkerDocument::fromGifData(EncodeGif(banner(rng, 0.2)));
        document->record = realisticRecord(rng, 9999);
        document->attachments.addPending(bigPlain);
        bigCardlinker = root / "big.gif";
        SaveOptions options;
        options.isNew = true;
        options.nowText = "24/12/2003 18:30:00";
        if (SaveCardlinkerFile(*document, {}, bigCardlinker, options, cipher) != SaveStatus::Saved)
            throw std::runtime_error("cannot write the cardlinker with the big attachment");
        bigIndex = ReadAttachmentIndex(bigCardlinker);
        if (bigIndex.size() != 1 || bigIndex.entry(0).sizeValue() != kBigAttachment)
            throw std::runtime_error("the big attachment does not read back");
    }
};

} // namespace

int main(int argc, char** argv) {
    const int rounds = parseRounds(argc, argv, 9);
    if (rounds == 0) return 2;
    for (const char* program : {"gifsicle", "cat", "cp"})
        if (!available(program)) {
            std::fprintf(stderr,
                         "%s is missing: install the package that provides it (gifsicle, coreutils)\n",
                         program);
            return 1;
        }

    const InstallationKeys keys = InstallationKeys::loadDefault();
    const FieldCipher cipher(keys.recordKey);
    std::printf("Preparing %d banners and a %lld-byte attachment...\n", kFiles, kBigAttachment);
    const Workspace w(cipher);
    std::vector<size_t> sizes = w.sizes;
    std::sort(sizes.begin(), sizes.end());
    size_t total = 0;
    for (size_t s : sizes)
        total += s;
    std::printf("banners: %zu files, %.1f MB, sizes %zu / %zu / %zu bytes (min / median / max)\n",
                sizes.size(), static_cast<double>(total) / 1e6, sizes.front(), sizes[sizes.size() / 2],
                sizes.back());

    const auto gifsicle = withFiles({"gifsicle", "--info", "--extension-info"}, w.files);
    const auto cat = withFiles({"cat"}, w.files);
    const fs::path extracted = w.root / "extracted.bin";
    const fs::path copied = w.root / "copied.bin";
    const std::vector<std::string> cp = {"cp", w.bigPlain.string(), copied.string()};
    std::vector<Workload> work = {
        {"read/ours",
         [&] {
             for (const auto& file : w.files)
                 if (ReadCardlinker(file, cipher).status != CardlinkerStatus::Cardlinker) return false;
             return true;
         }},
        {"read/gifsicle", [&] { return runQuietly(gifsicle); }},
        {"read/cat", [&] { return runQuietly(cat); }},
        {"extract/ours", [&] { return ExtractAttachment(w.bigCardlinker, w.bigIndex, 0, extracted); },
         [&] { fs::remove(extracted); }},
        {"extract/cp", [&] { return runQuietly(cp); }, [&] { fs::remove(copied); }},
    };
    if (!runRounds(work, rounds)) return 1;
    printTimes(work);
    printRatioHeader();
    printRatio("ours / gifsicle", work[0], work[1], 1.0);
    printRatio("ours / cat", work[0], work[2], 2.0);
    printRatio("extract / cp", work[3], work[4], 1.3);
    return 0;
}
