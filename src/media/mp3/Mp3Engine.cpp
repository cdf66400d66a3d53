/*
 * Plays one decoded file into a `PcmOutput` through the states Closed, Ready, Playing, Paused and
 * Finished. `open` makes it Ready and `play` starts the output and the pump timer. Each `pump`
 * writes any leftover bytes of the last buffer, then decodes one more buffer at a time until the
 * output has no room. Bytes the output did not take wait in `unsentFrom_`..`unsentTo_` for the
 * next round. The level ring delays the meter values to match what is heard. Position is the time
 * of the last output start plus the time the output reports played.
 */
#include "Mp3Engine.h"

#include <algorithm>

namespace cl {

namespace {
// Often enough to keep eight buffers (about 370 ms at 44.1 kHz stereo) from running dry.
constexpr int kPumpIntervalMs = 20;
} // namespace

Mp3Engine::Mp3Engine(std::unique_ptr<PcmOutput> output, QObject* parent)
    : QObject(parent), output_(std::move(output)), buffer_(kBufferBytes / 2) {
    pumpTimer_.setInterval(kPumpIntervalMs);
    connect(&pumpTimer_, &QTimer::timeout, this, &Mp3Engine::pump);
}

Mp3Engine::~Mp3Engine() {
    stop();
}

bool Mp3Engine::open(const std::filesystem::path& file, std::string* error) {
    // Stopping first leaves the engine Closed if the new file fails to open.
    stop();
    decoder_ = Mp3Decoder::open(file, error);
    if (!decoder_) return false;
    state_ = State::Ready;
    startMs_ = 0;
    return true;
}

const Mp3StreamInfo& Mp3Engine::info() const {
    // A shared empty info, so the returned reference stays valid without a decoder.
    static const Mp3StreamInfo none;
    return decoder_ ? decoder_->info() : none;
}

std::optional<Id3Tag> Mp3Engine::tag() const {
    return decoder_ ? decoder_->tag() : std::nullopt;
}

void Mp3Engine::clearLevels() {
    ring_.clear();
    emit levels(0, 0);
}

bool Mp3Engine::startOutput() {
    clearLevels();
    // Any unsent bytes belong to the output being replaced and are dropped.
    unsentFrom_ = unsentTo_ = 0;
    const Mp3StreamInfo& i = decoder_->info();
    // The output holds `kBuffers` buffers: 65,568 bytes, about 372 ms at 44.1 kHz stereo (176,400
    // bytes a second).
    return output_->start({static_cast<int>(i.sampleRate), i.channels}, kBufferBytes * kBuffers);
}

bool Mp3Engine::play() {
    // Only a freshly opened track can start. A paused one goes through `resume`.
    if (state_ != State::Ready) return false;
    if (!startOutput()) {
        // A failed output start closes the track and frees the decoder.
        stop();
        return false;
    }
    state_ = State::Playing;
    // Fills the output at once instead of waiting 20 ms for the first timer tick.
    pump();
    pumpTimer_.start();
    return true;
}

void Mp3Engine::pause() {
    if (state_ != State::Playing) return;
    output_->suspend();
    pumpTimer_.stop();
    state_ = State::Paused;
}

void Mp3Engine::resume() {
    if (state_ != State::Paused) return;
    output_->resume();
    state_ = State::Playing;
    pumpTimer_.start();
}

void Mp3Engine::stop() {
    pumpTimer_.stop();
    // The output is stopped only when a track was open. A Closed engine never started it.
    if (state_ != State::Closed) {
        output_->stop();
        clearLevels();
    }
    decoder_.reset();
    state_ = State::Closed;
}

void Mp3Engine::seekMs(qint64 ms) {
    if (!decoder_ || state_ == State::Closed) return;
    if (!decoder_->seekMs(ms)) return;
    // Takes the decoder's actual position, after clamping, as the new base for `positionMs`.
    startMs_ = decoder_->positionMs();
    // A track that is not yet playing only moves. It starts from there when `play` is called.
    if (state_ == State::Ready) return;
    const bool paused = state_ == State::Paused;
    // Restarting the output drops audio queued before the seek. This also applies to a Finished
    // track, which plays again from the new place.
    if (!startOutput()) {
        pumpTimer_.stop();
        emit outputFailed();
        return;
    }
    // Set to Playing before the `pause` below, because `pause` only acts on a playing track.
    state_ = State::Playing;
    pumpTimer_.start();
    if (paused) pause();
}

qint64 Mp3Engine::positionMs() {
    if (!decoder_) return 0;
    if (state_ == State::Ready) return startMs_;
    // A finished track reports its full length, whatever the output last reported.
    if (state_ == State::Finished) return info().lengthMs();
    return startMs_ + output_->playedUs() / 1000;
}

void Mp3Engine::setEqualiser(const EqualiserValues& values) {
    // The check also covers a missing decoder, since `canEqualise` is false without one.
    if (!canEqualise()) return;
    decoder_->setBandGains(DecoderBandGains(values, decoder_->info().sampleRate));
}

void Mp3Engine::pump() {
    if (state_ != State::Playing) return;
    if (output_->failed()) {
        pumpTimer_.stop();
        emit outputFailed();
        return;
    }
    // A sound server may offer less room than a whole buffer at a time: what does not fit waits
    // for the next round.
    while (writeUnsent()) {
        // Stops decoding once the stream has ended. The leftover bytes were already written above.
        if (decoder_->atEnd()) break;
        const size_t got = decoder_->read(reinterpret_cast<uint8_t*>(buffer_.data()), kBufferBytes);
        if (got == 0) break;
        const int channels = decoder_->info().channels;
        // `got / 2 / channels` is the number of sample frames: 8196 bytes in stereo give 2049. The
        // ring returns the levels of an earlier buffer, the one now being heard.
        const StereoLevel shown = ring_.exchange(PeakLevels(buffer_.data(), got / 2 / channels, channels));
        emit levels(shown.left, shown.right);
        // The new buffer replaces the old one, which is safe only because `writeUnsent` returned
        // true and all of it was sent.
        unsentFrom_ = 0;
        unsentTo_ = got;
    }
    // The track is finished only when the decoder is done, nothing waits in `buffer_`, and the
    // output has played everything queued.
    if (decoder_->atEnd() && unsentFrom_ == unsentTo_ && output_->pendingBytes() == 0) {
        pumpTimer_.stop();
        output_->stop();
        clearLevels();
        state_ = State::Finished;
    }
}

bool Mp3Engine::writeUnsent() {
    const auto* bytes = reinterpret_cast<const char*>(buffer_.data());
    const qint64 frameBytes = decoder_->info().bytesPerFrame();
    while (unsentFrom_ < unsentTo_) {
        // Writes no more than the output has room for, rounded down to whole frames. For example,
        // 1001 free bytes in stereo allow 1000. Nothing is written when less than one frame fits.
        qint64 room = std::min<qint64>(output_->bytesFree(), static_cast<qint64>(unsentTo_ - unsentFrom_));
        room -= room % frameBytes;
        if (room <= 0) return false;
        const qint64 written = output_->write(bytes + unsentFrom_, room);
        if (written <= 0) return false;
        // A partial write only moves the start of the unsent range. The loop then offers the rest.
        unsentFrom_ += static_cast<size_t>(written);
    }
    return true;
}

} // namespace cl
