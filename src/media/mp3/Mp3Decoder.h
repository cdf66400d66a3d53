#pragma once
// One MPEG audio file decoded to interleaved 16-bit samples with libmpg123: its stream facts, its
// info tag, seeking and the decoder's 32-band equaliser.

#include "Id3Tag.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct mpg123_handle_struct;

namespace cl {

struct Mp3StreamInfo {
    int bitrateKbps = 0; // the average for a variable bitrate
    long sampleRate = 0;
    int channels = 0; // 1 or 2
    long long lengthFrames = 0;
    long long lengthMs() const { return sampleRate > 0 ? lengthFrames * 1000 / sampleRate : 0; }
    int bytesPerFrame() const { return channels * 2; }
};

class Mp3Decoder {
public:
    // Nothing when the file cannot be opened or holds no MPEG audio; `error` then says why.
    static std::unique_ptr<Mp3Decoder> open(const std::filesystem::path& file, std::string* error = nullptr);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    const Mp3StreamInfo& info() const { return info_; }

    // Decodes into `out`, whole sample frames; fewer bytes than asked only at the end of the stream.
    size_t read(uint8_t* out, size_t bytes);
    bool atEnd() const { return atEnd_; }

    // Moves to a time (clamped to the track); the next read starts there.
    bool seekMs(long long ms);
    long long positionMs() const;

    // Whether this build of the library has its equaliser.
    static bool canEqualise();
    // Linear gains of the decoder's 32 bands, 1 being flat.
    void setBandGains(const std::array<double, 32>& gains);

    // The version 1 tag, or else the version 2 tag; nothing when the file has neither.
    std::optional<Id3Tag> tag() const;

private:
    explicit Mp3Decoder(mpg123_handle_struct* handle) : handle_(handle) {}
    bool readStreamFacts(const std::filesystem::path& file, std::string* error);

    mpg123_handle_struct* handle_;
    Mp3StreamInfo info_;
    bool atEnd_ = false;
};

} // namespace cl
