/*
 * WavReader walks a RIFF/WAVE file chunk by chunk until the data chunk, leaving the stream at the
 * first sample, and then reads frames converted to signed 16-bit samples whatever the source width
 * or float encoding. WavPlayer drives an output made by its factory: play() opens the reader and
 * starts the output, and a 20 ms timer calls pump(), which fills the output's free space and keeps
 * samples the output did not take in unsent_ so none are lost or reordered. When the reader is
 * exhausted, nothing is unsent and the output has nothing pending, or when the output fails, the
 * player stops and emits finished().
 */
#include "WavSound.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr int kPumpIntervalMs = 20;
constexpr qint64 kOutputBytes = 8196 * 8; // as much as the MP3 player keeps queued

uint32_t le32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened before its 24-bit shift, so a byte of 128 or more cannot overflow a
    // signed int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t le16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

int16_t sampleFrom(const char* p, int bytes, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, sizeof f);
        // NaN is the only value unequal to itself.
        if (!(f == f)) f = 0; // NaN
        // For example, 0.5 becomes 16383.
        return static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
    }
    switch (bytes) {
    case 1:
        // 8-bit samples are unsigned around 128: 255 gives 32512 and 0 gives -32768.
        return static_cast<int16_t>((static_cast<unsigned char>(p[0]) - 128) << 8);
    case 2:
        return static_cast<int16_t>(le16(p));
    default: // the two most significant bytes of 24 and 32 bits
        return static_cast<int16_t>(le16(p + bytes - 2));
    }
}

} // namespace

std::optional<WavReader> WavReader::open(const fs::path& file) {
    WavReader r;
    r.in_ = std::make_unique<std::ifstream>(file, std::ios::binary);
    std::ifstream& in = *r.in_;
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::error_code ec;
    // If the size cannot be read, file_size returns uintmax_t(-1), which becomes -1 here, so the
    // data chunk below gets no frames.
    const auto fileSize = static_cast<long long>(fs::file_size(file, ec));
    bool haveFormat = false;
    int bits = 0;
    for (;;) {
        std::array<char, 8> header{};
        if (!in.read(header.data(), header.size())) return std::nullopt;
        const long long size = le32(header.data() + 4);
        const long long at = in.tellg();
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<char, 40> fmt{};
            // At most 40 bytes are read; the rest of a longer fmt chunk is skipped by the seek at
            // the end of the loop.
            in.read(fmt.data(), std::min<long long>(size, fmt.size()));
            if (in.gcount() < 16) return std::nullopt;
            uint16_t code = le16(fmt.data());
            // In the extensible layout the subformat GUID starts at offset 24, and its first two
            // bytes hold the real format code.
            if (code == kExtensible && in.gcount() >= 26) code = le16(fmt.data() + 24);
            r.format_.channels = le16(fmt.data() + 2);
            r.format_.sampleRate = static_cast<int>(le32(fmt.data() + 4));
            bits = le16(fmt.data() + 14);
            const bool intOk = code == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floatOk = code == kFloat && bits == 32;
            // Only mono or stereo from 1000 to 384000 Hz is accepted.
            if (!(intOk || floatOk) || r.format_.channels < 1 || r.format_.channels > 2 ||
                r.format_.sampleRate < 1000 || r.format_.sampleRate > 384000)
                return std::nullopt;
            r.encoding_ = floatOk ? Encoding::Float : Encoding::Int;
            r.bytesPerSample_ = bits / 8;
            haveFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // A data chunk before any fmt chunk is refused, since the frame size is not yet known.
            if (!haveFormat) return std::nullopt;
            // A header may claim more than the file holds: the sound ends with the file.
            const long long available = std::max(0LL, std::min(size, fileSize - at));
            r.frames_ = available / (r.bytesPerSample_ * r.format_.channels);
            return r;
        }
        // A short fmt read may have set the stream's fail flags, so they are cleared before
        // seeking; chunks are padded to even sizes, so a 7-byte chunk skips 8.
        in.clear();
        in.seekg(at + size + (size & 1));
    }
}

std::vector<int16_t> WavReader::read(long long frames) {
    frames = std::clamp(frames, 0LL, frames_ - read_);
    const int channels = format_.channels;
    std::vector<char> raw(static_cast<size_t>(frames * channels * bytesPerSample_));
    in_->read(raw.data(), static_cast<std::streamsize>(raw.size()));
    const long long got = in_->gcount() / (channels * bytesPerSample_);
    // Lowering frames_ makes atEnd() true after a short read.
    if (got < frames) frames_ = read_ + got; // the file ends early
    read_ += got;
    std::vector<int16_t> samples(static_cast<size_t>(got * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            sampleFrom(raw.data() + i * bytesPerSample_, bytesPerSample_, encoding_ == Encoding::Float);
    return samples;
}

WavPlayer::WavPlayer(PcmOutputFactory makeOutput, QObject* parent)
    : QObject(parent), makeOutput_(std::move(makeOutput)) {
    pumpTimer_.setInterval(kPumpIntervalMs);
    connect(&pumpTimer_, &QTimer::timeout, this, &WavPlayer::pump);
}

WavPlayer::~WavPlayer() {
    stop();
}

bool WavPlayer::play(const fs::path& file) {
    // Any earlier sound is stopped first, so its reader and unsent samples cannot mix with the new
    // file.
    stop();
    reader_ = WavReader::open(file);
    if (!reader_) return false;
    // The output is made once and reused for later files.
    if (!output_) output_ = makeOutput_();
    // A failed start drops the reader, so pump() then returns at once.
    if (!output_ || !output_->start(reader_->format(), kOutputBytes)) {
        reader_.reset();
        return false;
    }
    // The first pump runs at once, so playback need not wait for the first 20 ms tick.
    pump();
    pumpTimer_.start();
    return true;
}

void WavPlayer::stop() {
    pumpTimer_.stop();
    if (output_) output_->stop();
    reader_.reset();
    unsent_.clear();
    unsentFrom_ = 0;
}

bool WavPlayer::writeUnsent() {
    // The output always takes 16-bit samples, so a frame is two bytes per channel.
    const qint64 frameBytes = reader_->format().channels * 2;
    while (unsentFrom_ < unsent_.size()) {
        qint64 room =
            std::min<qint64>(output_->bytesFree(), static_cast<qint64>((unsent_.size() - unsentFrom_) * 2));
        // The room is rounded down to whole frames: stereo with 1023 bytes free writes 1020.
        room -= room % frameBytes;
        if (room <= 0) return false;
        const qint64 written =
            output_->write(reinterpret_cast<const char*>(unsent_.data() + unsentFrom_), room);
        if (written <= 0) return false;
        // A partial write advances by the samples taken; the rest waits for the next pump.
        unsentFrom_ += static_cast<size_t>(written / 2);
    }
    return true;
}

void WavPlayer::pump() {
    if (!reader_) return;
    if (output_->failed()) {
        stop();
        emit finished();
        return;
    }
    const qint64 frameBytes = reader_->format().channels * 2;
    // New samples are read only after every earlier one has been written, which keeps their order.
    while (writeUnsent() && !reader_->atEnd()) {
        const qint64 room = output_->bytesFree() / frameBytes;
        if (room <= 0) break;
        unsent_ = reader_->read(room);
        unsentFrom_ = 0;
    }
    // Stopping waits for the output to drain, so the end of the sound is not cut off.
    if (reader_->atEnd() && unsentFrom_ >= unsent_.size() && output_->pendingBytes() == 0) {
        stop();
        emit finished();
    }
}

} // namespace cl
