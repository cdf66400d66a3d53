/*
 * Opens one MPEG audio file with libmpg123 and decodes it to interleaved signed 16-bit samples. It
 * also reports the stream's rate, channels, length and bitrate, seeks by time, sets the decoder's
 * equaliser bands and reads the file's info tag. `open` creates the handle, then `readStreamFacts`
 * fixes the output format from the first audio frame and fills `info_`. Every later call uses that
 * fixed format, so `read` always counts in frames of `bytesPerFrame()` bytes. `atEnd_` is shared
 * by `read` and `seekMs`: once it is set, `read` returns nothing until a seek clears it.
 */
#include "Mp3Decoder.h"

#include "base/Text.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace cl {

namespace {

bool libraryReady() {
    // A function-local static, so the library is initialised on the first call only and the result
    // is reused; a failed start fails every later `open` too.
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

// A fixed-size field of the version 1 tag: up to its first zero byte, in the text rules of the
// program (UTF-8 when valid, else Windows-1252).
std::string tagField(const char* field, size_t size) {
    // The version 1 fields are fixed-size and need not end in a zero byte, so the length is
    // bounded by the field size.
    const size_t length = strnlen(field, size);
    return trimmed(decodeText(std::string_view(field, length)));
}

std::string tagString(const mpg123_string* s) {
    // A null string, a null buffer or a zero fill all read as an empty field.
    if (!s || !s->p || s->fill == 0) return {};
    // `fill` counts the buffer's used bytes, and `strnlen` stops at the first zero within them.
    // These strings go through `trimmed` only, not through `decodeText`.
    return trimmed(std::string_view(s->p, strnlen(s->p, s->fill)));
}

void setError(std::string* error, std::string text) {
    // A null `error` means the caller does not want the reason; the text is then dropped.
    if (error) *error = std::move(text);
}

} // namespace

// Each failure returns null with `error` set when given. Success returns a decoder whose `info()`
// is already filled.
std::unique_ptr<Mp3Decoder> Mp3Decoder::open(const std::filesystem::path& file, std::string* error) {
    if (!libraryReady()) {
        setError(error, "the MPEG audio library cannot start");
        return nullptr;
    }
    int rc = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &rc);
    if (!handle) {
        setError(error, mpg123_plain_strerror(rc));
        return nullptr;
    }
    // The decoder owns the handle from here on, so the early return below still closes and frees
    // it in the destructor.
    std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder(handle));
    // Stops the library from printing its own messages; failures reach the caller through `error`
    // instead.
    mpg123_param2(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (!decoder->readStreamFacts(file, error)) return nullptr;
    return decoder;
}

bool Mp3Decoder::readStreamFacts(const std::filesystem::path& file, std::string* error) {
    // Opens the file with the output already limited to mono or stereo in signed 16-bit. This is
    // the sample layout that `read` and `bytesPerFrame` assume.
    if (mpg123_open_fixed(handle_, file.c_str(), MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) !=
        MPG123_OK) {
        setError(error, mpg123_strerror(handle_));
        return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Reads up to the first audio frame, so a file without MPEG audio fails here.
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        setError(error, "no MPEG audio found");
        return false;
    }
    // Later frames in another layout are converted to the first one.
    mpg123_format_none(handle_);
    mpg123_format(handle_, rate, channels, MPG123_ENC_SIGNED_16);

    // Length is in sample frames, as `mpg123_length` counts them. A value of zero or less
    // (unknown) is stored as 0, which `lengthMs` and `seekMs` treat as "no length".
    info_.sampleRate = rate;
    info_.channels = channels;
    const off_t length = mpg123_length(handle_);
    info_.lengthFrames = length > 0 ? static_cast<long long>(length) : 0;

    mpg123_frameinfo2 frame{};
    if (mpg123_info2(handle_, &frame) == MPG123_OK) {
        info_.bitrateKbps = frame.bitrate;
        // For average bitrate the stated average replaces the first frame's rate.
        if (frame.vbr == MPG123_ABR && frame.abr_rate > 0) info_.bitrateKbps = frame.abr_rate;
        // For variable bitrate the average is taken over the whole file: bytes × 8 × rate / frames
        // / 1000. Example: 4,000,000 bytes, 44100 Hz, 8,820,000 frames (200 s) gives 160 kbps.
        // Without a known length the first frame's bitrate stays.
        if (frame.vbr == MPG123_VBR && info_.lengthFrames > 0) {
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(file, ec);
            if (!ec)
                info_.bitrateKbps = static_cast<int>(static_cast<double>(bytes) * 8.0 * rate /
                                                     static_cast<double>(info_.lengthFrames) / 1000.0);
        }
    }
    return true;
}

Mp3Decoder::~Mp3Decoder() {
    mpg123_close(handle_);
    mpg123_delete(handle_);
}

size_t Mp3Decoder::read(uint8_t* out, size_t bytes) {
    const size_t frameBytes = static_cast<size_t>(info_.bytesPerFrame());
    // Rounds the request down to whole sample frames. For example, 8195 bytes in stereo (4 bytes
    // per frame) become 8192, so a frame is never split across two reads.
    bytes -= bytes % frameBytes;
    size_t got = 0;
    // Loops because one `mpg123_read` may return less than asked. It stops when the buffer is full
    // or the stream has ended.
    while (got < bytes && !atEnd_) {
        size_t done = 0;
        const int rc = mpg123_read(handle_, out + got, bytes - got, &done);
        got += done;
        // A new format can only repeat the fixed one; any error ends the track where it is.
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT)
            atEnd_ = true;
        else if (done == 0 && rc == MPG123_OK)
            atEnd_ = true;
    }
    return got;
}

bool Mp3Decoder::seekMs(long long ms) {
    // Milliseconds become sample frames: 1500 ms at 44100 Hz is frame 66150. Negative times become
    // 0, and the result is clamped to the length when one is known.
    long long frame = std::max(0LL, ms) * info_.sampleRate / 1000;
    if (info_.lengthFrames > 0) frame = std::min(frame, info_.lengthFrames);
    if (mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) < 0) return false;
    // Landing on the last frame marks the end, so the next `read` returns nothing at once. Any
    // other seek clears an earlier end.
    atEnd_ = info_.lengthFrames > 0 && frame >= info_.lengthFrames;
    return true;
}

long long Mp3Decoder::positionMs() const {
    const off_t frame = mpg123_tell(handle_);
    // Converts the library's sample-frame offset back to milliseconds. Before any audio or with no
    // rate, it reports 0.
    return frame > 0 && info_.sampleRate > 0 ? static_cast<long long>(frame) * 1000 / info_.sampleRate : 0;
}

bool Mp3Decoder::canEqualise() {
    // Asks about the library build, not a handle, so it can be called before any file is open.
    return mpg123_feature2(MPG123_FEATURE_EQUALIZER) != 0;
}

void Mp3Decoder::setBandGains(const std::array<double, 32>& gains) {
    // A flat equaliser costs nothing in the decoder only when it is reset, not when set to ones.
    if (std::all_of(gains.begin(), gains.end(), [](double g) { return g == 1.0; })) {
        mpg123_reset_eq(handle_);
        return;
    }
    // Sets each of the 32 bands for both channels at once (`MPG123_LR`), each to the linear gain
    // of the same index.
    for (int band = 0; band < 32; ++band)
        mpg123_eq2(handle_, MPG123_LR, band, gains[static_cast<size_t>(band)]);
}

std::optional<Id3Tag> Mp3Decoder::tag() const {
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    // No ID3 data, or a failed lookup, means no tag.
    if (!(mpg123_meta_check(handle_) & MPG123_ID3) || mpg123_id3(handle_, &v1, &v2) != MPG123_OK)
        return std::nullopt;
    // The version 1 tag is used only when its block starts with "TAG". Otherwise the version 2 tag
    // is tried.
    if (v1 && std::memcmp(v1->tag, "TAG", 3) == 0) {
        Id3Tag tag;
        tag.title = tagField(v1->title, sizeof v1->title);
        tag.artist = tagField(v1->artist, sizeof v1->artist);
        tag.album = tagField(v1->album, sizeof v1->album);
        tag.year = tagField(v1->year, sizeof v1->year);
        tag.comment = tagField(v1->comment, sizeof v1->comment);
        // Version 1 stores the genre as a number, version 2 as text, hence the two conversions.
        tag.genre = Id3GenreName(v1->genre);
        return tag;
    }
    if (v2) {
        Id3Tag tag;
        tag.title = tagString(v2->title);
        tag.artist = tagString(v2->artist);
        tag.album = tagString(v2->album);
        tag.year = tagString(v2->year);
        tag.comment = tagString(v2->comment);
        tag.genre = Id3GenreFromText(tagString(v2->genre));
        return tag;
    }
    return std::nullopt;
}

} // namespace cl
