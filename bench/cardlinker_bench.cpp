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
#include "document/AttachmentContainer.h"
#include "document/CardlinkerDocument.h"
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/GifEncoder.h"
#include "document/GifFile.h"
#include "document/InstallationKeys.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace cl;

namespace {

constexpr int kFiles = 2000;
constexpr long long kBigAttachment = 100'000'000;

// --- Outside programs ---------------------------------------------------------------------------

// Runs a program with its output thrown away; false when it cannot start or reports failure.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool available(const std::string& program) {
    return run({"sh", "-c", "command -v " + program});
}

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

// --- The timed work -----------------------------------------------------------------------------

struct Workload {
    std::string name;
    std::function<bool()> run;     // false: the work failed
    std::function<void()> cleanUp; // after each run, not timed
    std::vector<double> ms;
};

double milliseconds(const std::function<bool()>& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::string> withFiles(std::vector<std::string> args, const std::vector<std::string>& files) {
    args.insert(args.end(), files.begin(), files.end());
    return args;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 9;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--rounds=", 0) == 0) {
            rounds = std::max(1, std::atoi(arg.c_str() + 9));
        } else {
            std::fprintf(stderr, "usage: %s [--rounds=N]\n", argv[0]);
            return 2;
        }
    }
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
    const auto nothing = [] {};
    std::vector<Workload> work = {
        {"read/ours",
         [&] {
             for (const auto& file : w.files)
                 if (ReadCardlinker(file, cipher).status != CardlinkerStatus::Cardlinker) return false;
             return true;
         },
         nothing,
         {}},
        {"read/gifsicle", [&] { return run(gifsicle); }, nothing, {}},
        {"read/cat", [&] { return run(cat); }, nothing, {}},
        {"extract/ours",
         [&] { return ExtractAttachment(w.bigCardlinker, w.bigIndex, 0, extracted); },
         [&] { fs::remove(extracted); },
         {}},
        {"extract/cp", [&] { return run(cp); }, [&] { fs::remove(copied); }, {}},
    };

    // Two rounds to warm up (page cache, program loading, heap), then the measured ones. Every
    // other round runs the workloads backwards, so neither side always follows the other.
    std::printf("Running 2 warm-up rounds and %d measured rounds...\n\n", rounds);
    for (int round = -2; round < rounds; ++round) {
        for (size_t k = 0; k < work.size(); ++k) {
            Workload& load = work[round % 2 ? work.size() - 1 - k : k];
            bool ok = false;
            const double ms = milliseconds(load.run, ok);
            load.cleanUp();
            if (!ok) {
                std::fprintf(stderr, "%s failed\n", load.name.c_str());
                return 1;
            }
            if (round >= 0) load.ms.push_back(ms);
        }
    }

    std::printf("%-16s %10s %10s %10s\n", "workload", "median ms", "min ms", "max ms");
    for (const auto& load : work)
        std::printf("%-16s %10.1f %10.1f %10.1f\n", load.name.c_str(), median(load.ms),
                    *std::min_element(load.ms.begin(), load.ms.end()),
                    *std::max_element(load.ms.begin(), load.ms.end()));

    const auto ratio = [&](const char* what, size_t ours, size_t peer, double target) {
        std::vector<double> perRound;
        for (int r = 0; r < rounds; ++r)
            perRound.push_back(work[ours].ms[r] / work[peer].ms[r]);
        const double value = median(perRound);
        std::printf("%-18s %8.2f   (%.2f to %.2f)   target <= %.1f  %s\n", what, value,
                    *std::min_element(perRound.begin(), perRound.end()),
                    *std::max_element(perRound.begin(), perRound.end()), target,
                    value <= target ? "met" : "MISSED");
    };
    std::printf("\n%-18s %8s   %s\n", "ratio", "median", "(range over the rounds)");
    ratio("ours / gifsicle", 0, 1, 1.0);
    ratio("ours / cat", 0, 2, 2.0);
    ratio("extract / cp", 3, 4, 1.3);
    return 0;
}
