/*
 * Builds test input for the player: a sine tone written as a 16-bit PCM WAV and encoded to MP3 by
 * running the lame executable, a cardlinker file made of a GIF and a hand-written attachment
 * index, and a listing of a folder's MP3 files.
 */
#include "Mp3Fixtures.h"

#include "support/TestFiles.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace cl::test {

namespace {

// Writes the lowest byte first: 36 + 176400 written with 4 bytes is 0x2B134, stored as 34 B1 02
// 00.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string toneWav(const ToneOptions& tone) {
    // One second of stereo at 44100 Hz is 44100 frames of 4 bytes, or 176400 data bytes. The RIFF
    // size, 36 + dataBytes, counts everything after its own 8-byte header.
    const auto frames = static_cast<uint32_t>(tone.seconds * tone.sampleRate);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(tone.channels) * 2;
    std::string wav = "RIFF";
    putLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2); // PCM
    putLittleEndian(wav, static_cast<uint32_t>(tone.channels), 2);
    putLittleEndian(wav, static_cast<uint32_t>(tone.sampleRate), 4);
    // The byte rate, then the block align, which is the bytes of one frame across all channels.
    putLittleEndian(wav, static_cast<uint32_t>(tone.sampleRate * tone.channels * 2), 4);
    putLittleEndian(wav, static_cast<uint32_t>(tone.channels * 2), 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, dataBytes, 4);
    for (uint32_t f = 0; f < frames; ++f) {
        const double phase = 2 * std::numbers::pi * tone.frequency * f / tone.sampleRate;
        // Amplitude 0.5 gives peaks of 16384 (0.5 × 32767, rounded), and every channel receives
        // the same sample.
        const auto sample = static_cast<int16_t>(std::lround(tone.amplitude * 32767 * std::sin(phase)));
        for (int c = 0; c < tone.channels; ++c)
            putLittleEndian(wav, static_cast<uint16_t>(sample), 2);
    }
    return wav;
}

} // namespace

std::string makeMp3(const std::filesystem::path& folder, const std::string& name, const ToneOptions& tone) {
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    // ADD_FAILURE marks the test failed but lets it run on, so callers get an empty string.
    if (lame.isEmpty()) {
        ADD_FAILURE() << "lame is missing: install the Debian package lame (scripts/install-deps.sh)";
        return {};
    }
    const std::filesystem::path wav = folder / (name + ".wav");
    const std::filesystem::path mp3 = folder / name;
    writeFile(wav, toneWav(tone));
    QStringList arguments{QStringLiteral("--quiet")};
    for (const std::string& a : tone.lameArguments)
        arguments << QString::fromStdString(a);
    arguments << QString::fromStdString(wav.string()) << QString::fromStdString(mp3.string());
    // The WAV is removed whether or not lame succeeded. On success the encoded file stays in the
    // folder and its bytes are returned.
    const int rc = QProcess::execute(lame, arguments);
    std::filesystem::remove(wav);
    if (rc != 0) {
        ADD_FAILURE() << "lame failed on " << name;
        return {};
    }
    return readFile(mp3);
}

void writeCardlinker(const std::filesystem::path& file, const std::vector<Attached>& files) {
    const std::string gif = makeGif(468, 60);
    std::vector<std::string> lines;
    // Every index row is sized with nine zeros in place of each offset, so the index length, and
    // with it the first data offset, is known before any offset is written.
    size_t indexBytes = 0;
    // The offsets depend on the index's length, which holds them: every offset has nine digits.
    for (const Attached& a : files)
        indexBytes += (" " + a.name + " | N | 000000000 | " + std::to_string(a.bytes.size()) +
                       " |  | S | 000000000 | \r\n")
                          .size();
    // Data starts after the GIF, the five-byte "|x|x|" marker, the index and the five-byte "|z|z|"
    // marker. The files then follow one another in index order.
    size_t offset = gif.size() + 5 + indexBytes + 5;
    std::string container = "|x|x|";
    for (const Attached& a : files) {
        char digits[16];
        // Each offset is zero-padded to nine digits, matching the placeholder, and written into
        // both offset columns of the row.
        std::snprintf(digits, sizeof digits, "%09zu", offset);
        container += " " + a.name + " | N | " + digits + " | " + std::to_string(a.bytes.size()) +
                     " |  | S | " + digits + " | \r\n";
        offset += a.bytes.size();
    }
    container += "|z|z|";
    for (const Attached& a : files)
        container += a.bytes;
    writeFile(file, gif + container);
}

std::vector<std::string> mp3FilesIn(const std::filesystem::path& folder) {
    // Only direct entries with the exact extension .mp3 are listed, in the order the directory
    // yields them.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".mp3") names.push_back(entry.path().filename().string());
    return names;
}

} // namespace cl::test
