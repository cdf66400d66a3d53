// Decoding an MP3 and computing the level meters, as the player does for every output buffer,
// against `mpg123 -q -w /dev/null` (the command-line player of the same library) on the same file.
// What counts is CPU time: ours is the process's own, the peer's comes from wait4. The workloads
// run in rounds, one after the other, so that a change in the machine's load falls on both alike;
// the ratio is the median of the ratios within the rounds.

#include "BenchCardlinkers.h"
#include "media/mp3/LevelMeter.h"
#include "media/mp3/Mp3Decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace cl;

namespace {

constexpr size_t kBufferBytes = 8196; // the player's output buffer
constexpr double kTarget = 1.2;

double cpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a program with its output thrown away; the CPU seconds it used, or a negative number when
// it could not start or failed.
double runMeasured(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return cpuSeconds(usage);
}

// What the player does per track, without the sound device: every buffer decoded and measured.
double decodeWithMeters(const fs::path& file, long long& frames) {
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto decoder = Mp3Decoder::open(file);
    if (!decoder) return -1;
    std::vector<int16_t> buffer(kBufferBytes / 2);
    LevelRing ring;
    const int channels = decoder->info().channels;
    int loudest = 0;
    frames = 0;
    while (!decoder->atEnd()) {
        const size_t got = decoder->read(reinterpret_cast<uint8_t*>(buffer.data()), kBufferBytes);
        const size_t n = got / 2 / static_cast<size_t>(channels);
        const StereoLevel shown = ring.exchange(PeakLevels(buffer.data(), n, channels));
        loudest = std::max({loudest, shown.left, shown.right});
        frames += static_cast<long long>(n);
    }
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    if (loudest == 0) return -1; // the meters must have seen the music
    return cpuSeconds(after) - cpuSeconds(before);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 9;
    int seconds = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--rounds=", 0) == 0) {
            rounds = std::max(1, std::atoi(arg.c_str() + 9));
        } else if (arg.rfind("--seconds=", 0) == 0) {
            seconds = std::max(1, std::atoi(arg.c_str() + 10));
        } else {
            std::fprintf(stderr, "usage: %s [--rounds=N] [--seconds=S]\n", argv[0]);
            return 2;
        }
    }
    for (const char* program : {"mpg123", "sox", "lame"})
        if (runMeasured({"sh", "-c", std::string("command -v ") + program}) < 0) {
            std::fprintf(stderr, "%s is missing: install the Debian package of that name\n", program);
            return 1;
        }

    // Music-like material: a chord over pink noise, stereo 44.1 kHz, at a common 192 kbit/s.
    const BenchFolder folder("cardlinker-mp3-bench");
    const fs::path wav = folder.path() / "music.wav";
    const fs::path mp3 = folder.path() / "music.mp3";
    std::printf("Encoding %d seconds of music with lame...\n", seconds);
    const std::string length = std::to_string(seconds);
    if (runMeasured({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav.string(), "synth", length, "pinknoise",
                     "synth", length, "sine", "mix", "220-880", "synth", length, "pluck", "mix", "C3", "vol",
                     "0.5"}) < 0 ||
        runMeasured({"lame", "--quiet", "-b", "192", wav.string(), mp3.string()}) < 0) {
        std::fprintf(stderr, "cannot make the test MP3 with sox and lame\n");
        return 1;
    }
    fs::remove(wav);
    std::printf("%s: %.1f MB\n\n", mp3.filename().c_str(), static_cast<double>(fs::file_size(mp3)) / 1e6);

    const std::vector<std::string> peer = {"mpg123", "-q", "-w", "/dev/null", mp3.string()};
    std::vector<double> ours;
    std::vector<double> theirs;
    long long frames = 0;
    std::printf("Running 2 warm-up rounds and %d measured rounds...\n\n", rounds);
    for (int round = -2; round < rounds; ++round) {
        double a = 0;
        double b = 0;
        // Every other round the peer goes first, so neither side always follows the other.
        if (round % 2) {
            b = runMeasured(peer);
            a = decodeWithMeters(mp3, frames);
        } else {
            a = decodeWithMeters(mp3, frames);
            b = runMeasured(peer);
        }
        if (a < 0 || b <= 0) {
            std::fprintf(stderr, "%s failed\n", a < 0 ? "decoding with the meters" : "mpg123");
            return 1;
        }
        if (round >= 0) {
            ours.push_back(a);
            theirs.push_back(b);
        }
    }

    std::printf("decoded %lld sample frames per run\n\n", frames);
    std::printf("%-22s %12s %10s %10s\n", "workload", "median CPU s", "min", "max");
    const auto row = [](const char* name, const std::vector<double>& v) {
        std::printf("%-22s %12.3f %10.3f %10.3f\n", name, median(v), *std::min_element(v.begin(), v.end()),
                    *std::max_element(v.begin(), v.end()));
    };
    row("decode+meters/ours", ours);
    row("mpg123 -q -w /dev/null", theirs);
    std::vector<double> ratios;
    for (size_t r = 0; r < ours.size(); ++r) ratios.push_back(ours[r] / theirs[r]);
    const double value = median(ratios);
    std::printf("\nours / mpg123 %8.2f   (%.2f to %.2f)   target <= %.1f  %s\n", value,
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                kTarget, value <= kTarget ? "met" : "MISSED");
    return 0;
}
