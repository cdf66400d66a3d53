/*
 * Builds the benchmark corpus of banner GIFs carrying filled-in cardlinker records, and manages a
 * temporary folder that is deleted along with its owner. A random generator passed in by reference
 * drives every text, number and pixel, so one seed reproduces a whole corpus.
 * WriteRealisticCardlinkers first measures how GIF size grows with pixel noise. It then inverts
 * that curve to choose a noise level for each file, composing banner, EncodeGif, realisticRecord
 * and cardlinkerFile before writing each result with writeFile.
 */
#include "BenchCardlinkers.h"

#include "document/CardlinkerDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace cl {

namespace {

// Banner dimensions in pixels, plus the size range in bytes that each finished cardlinker file
// aims for.
constexpr int kWidth = 468;
constexpr int kHeight = 60;
constexpr size_t kMinSize = 5 * 1024;
constexpr size_t kMaxSize = 30 * 1024;

const std::vector<std::string> kWords = {
    "harbour", "lights", "bakery", "garden", "studio",  "records", "travel", "mountain", "river",  "books",
    "coffee",  "repair", "cycles", "market", "gallery", "theatre", "radio",  "island",   "forest", "music",
    "kitchen", "design", "photo",  "sports", "health",  "school",  "museum", "ferry",    "castle", "pixel"};
const std::vector<std::string> kLanguages = {"English -- en", "Deutsch -- de", "Français -- fr",
                                             "Español -- es", "Norsk -- no",   "Italiano -- it"};
const std::vector<std::string> kCountries = {"United Kingdom -- gb", "Germany -- de",  "France -- fr",
                                             "Spain -- es",          "Norway -- no",   "Italy -- it",
                                             "Canada -- ca",         "Australia -- au"};
const std::vector<std::string> kChannels = {"News", "Shopping", "Music",  "Travel",
                                            "Food", "Sports",   "Culture"};

// Turns draws from the shared generator into words and sentences. It holds only a reference, so
// the generator must outlive it, and each call advances the caller's sequence.
class TextMaker {
public:
    explicit TextMaker(std::mt19937& rng) : rng_(rng) {}

    std::string word() { return kWords[pick(kWords.size())]; }
    std::string capitalised() {
        std::string w = word();
        // Upper-cases the first letter by ASCII offset, which relies on every entry in kWords
        // starting with a lowercase letter, e.g. "harbour" becomes "Harbour".
        w[0] = static_cast<char>(w[0] - 'a' + 'A');
        return w;
    }
    std::string sentence(int words) {
        std::string s = capitalised();
        for (int i = 1; i < words; ++i) {
            s += ' ';
            s += word();
        }
        s += '.';
        return s;
    }
    std::string lines(int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += sentence(4 + static_cast<int>(pick(9))) + "\r\n";
        return s;
    }
    std::string from(const std::vector<std::string>& list) { return list[pick(list.size())]; }
    // Returns a uniform index from 0 to n - 1, so a list's size yields a valid subscript into it.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

private:
    std::mt19937& rng_;
};

} // namespace

CardlinkerRecord realisticRecord(std::mt19937& rng, int n) {
    TextMaker t(rng);
    // Including n in the host keeps hosts distinct across records even when the same two words are
    // drawn.
    const std::string host = t.word() + t.word() + std::to_string(n) + ".example";
    CardlinkerRecord r;
    r.siteAddress = "http://www." + host + "/" + t.word() + ".html";
    r.netId = std::to_string(9 + t.pick(40));
    r.creator = t.capitalised() + " " + t.capitalised();
    r.siteName = t.capitalised() + " " + t.capitalised() + " " + t.capitalised();
    r.description = t.lines(2 + static_cast<int>(t.pick(5)));
    r.tickerText = t.sentence(6);
    r.tickerAddress = "http://www." + host + "/news";
    r.comments = t.lines(1 + static_cast<int>(t.pick(2)));
    r.emailAddress = "info@" + host;
    r.ccList = t.word() + "@" + host;
    r.bccList = t.pick(2) ? t.word() + "@" + host : "";
    r.printText = r.siteName + " - www." + host;
    r.addressInfo = std::to_string(1 + t.pick(200)) + " " + t.capitalised() + " Street\r\n" +
                    t.capitalised() + "\r\nTel. 0" + std::to_string(100000 + t.pick(900000)) + "\r\n";
    r.language = t.from(kLanguages);
    r.distributor = t.capitalised() + " Media";
    r.channel = t.from(kChannels);
    r.country = t.from(kCountries);
    r.referFlag = t.pick(2) ? "1" : "0";
    r.kind = std::to_string(t.pick(3));
    r.ccEnabled = t.pick(2) ? "1" : "0";
    r.bccEnabled = t.pick(2) ? "1" : "0";
    r.linkPage = "Home: http://www." + host + "/\r\n" + t.lines(1 + static_cast<int>(t.pick(3)));
    r.locationX = static_cast<long long>(t.pick(640));
    r.locationY = static_cast<long long>(t.pick(320));
    // Zero in three draws out of four (pick(4) returning 1 to 3); otherwise 60 to 600 seconds in
    // steps of 60.
    r.refreshSeconds = t.pick(4) ? 0 : 60 * static_cast<long long>(1 + t.pick(10));
    r.respondAddress = "orders@" + host;
    r.respondSubject = "About " + r.siteName;
    r.respondMessage = t.sentence(8);
    return r;
}

// A 468x60 banner: a colour gradient with a share of noisy pixels; the share sets the file size.
IndexedPicture banner(std::mt19937& rng, double noise) {
    IndexedPicture p;
    p.width = kWidth;
    p.height = kHeight;
    constexpr int kColours = 128;
    for (int i = 0; i < kColours; ++i)
        p.palette.push_back(
            {static_cast<uint8_t>(i * 2), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
    p.pixels.resize(static_cast<size_t>(kWidth) * kHeight);
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<int> colour(0, kColours - 1);
    const int phase = colour(rng);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Sweeps the palette slowly across and down the banner. For example, x = 234 and y =
            // 30 give 234 * 128 / 468 / 4 = 16 plus 30 / 6 = 5, so the pixel takes colour (phase +
            // 21) mod 128.
            const int gradient = (phase + x * kColours / kWidth / 4 + y / 6) % kColours;
            p.pixels[static_cast<size_t>(y * kWidth + x)] =
                static_cast<uint8_t>(chance(rng) < noise ? colour(rng) : gradient);
        }
    return p;
}

std::string cardlinkerFile(const std::string& gif, CardlinkerRecord record, const FieldCipher& cipher) {
    auto document = CardlinkerDocument::fromGifData(gif);
    // An empty string means the GIF could not be parsed; WriteRealisticCardlinkers throws when it
    // sees one.
    if (!document) return {};
    // A fixed time text stands in for the clock, so the time field does not vary between files or
    // runs.
    WriteCardlinkerExtensions(document->picture, record, true, cipher, "24/12/2003 18:30:00");
    return document->picture.serialize();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so both a failed open and a failed write end up here.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<BenchFile> WriteRealisticCardlinkers(const fs::path& folder, int count, const FieldCipher& cipher) {
    // File size against the share of noise, measured once, so that each banner can aim at a size
    // drawn evenly from 5 to 30 KB.
    std::mt19937 rng(20031224);
    std::vector<std::pair<double, double>> curve; // noise, size
    // Twenty-one points from 0 to 1 in steps of 0.05; the bound 1.0001 keeps the last step despite
    // floating-point drift in the sum.
    for (double noise = 0.0; noise <= 1.0001; noise += 0.05) {
        const auto gif = EncodeGif(banner(rng, noise));
        curve.emplace_back(noise, static_cast<double>(gif.size()));
    }
    const std::string slotsOnly =
        cardlinkerFile(EncodeGif(banner(rng, 0)), realisticRecord(rng, 0), cipher);
    // Estimates the bytes the record adds by subtracting a zero-noise GIF's size from a zero-noise
    // cardlinker's size. The two banners come from different draws, so the figure is approximate.
    const double slotBytes = static_cast<double>(slotsOnly.size()) - curve.front().second;
    // Targets are drawn from 5,320 to 30,520 bytes, keeping a 200-byte margin inside the stated
    // range.
    std::uniform_real_distribution<double> target(kMinSize + 200.0, kMaxSize - 200.0);
    std::vector<BenchFile> written;
    fs::create_directories(folder);
    for (int n = 0; n < count; ++n) {
        // The target for the GIF alone, with the record's share taken off.
        const double want = target(rng) - slotBytes;
        // If no measured size reaches the target, the noisiest point is used.
        double noise = curve.back().first;
        for (size_t i = 1; i < curve.size(); ++i)
            if (curve[i].second >= want) {
                const auto [n0, s0] = curve[i - 1];
                const auto [n1, s1] = curve[i];
                // Interpolates linearly within the first segment that reaches the target. For
                // example, target 12,000 between 10,000 bytes at 0.30 and 14,000 at 0.35 gives
                // 0.325. The clamp keeps the result inside the segment.
                noise = n0 + (n1 - n0) * std::clamp((want - s0) / (s1 - s0), 0.0, 1.0);
                break;
            }
        const std::string file =
            cardlinkerFile(EncodeGif(banner(rng, noise)), realisticRecord(rng, n), cipher);
        if (file.empty()) throw std::runtime_error("cannot make a banner");
        char name[32];
        // The index is zero-padded, e.g. n = 7 gives "banner-0007.gif", so names sort in creation
        // order.
        std::snprintf(name, sizeof name, "banner-%04d.gif", n);
        written.push_back({folder / name, file.size()});
        writeFile(written.back().path, file);
    }
    return written;
}

BenchFolder::BenchFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in the buffer itself and returns null on failure, so the
    // finished name is read back from pattern.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder");
    path_ = pattern;
}

BenchFolder::~BenchFolder() {
    std::error_code ec;
    // The error_code overload means a failed removal is ignored rather than thrown from the
    // destructor.
    fs::remove_all(path_, ec);
}

} // namespace cl
