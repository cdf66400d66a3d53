#include "Mp3Engine.h"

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
    stop();
    decoder_ = Mp3Decoder::open(file, error);
    if (!decoder_) return false;
    state_ = State::Ready;
    startMs_ = 0;
    return true;
}

const Mp3StreamInfo& Mp3Engine::info() const {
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
    const Mp3StreamInfo& i = decoder_->info();
    if (!output_->start({static_cast<int>(i.sampleRate), i.channels}, kBufferBytes * kBuffers)) return false;
    return true;
}

bool Mp3Engine::play() {
    if (state_ != State::Ready) return false;
    if (!startOutput()) {
        stop();
        return false;
    }
    state_ = State::Playing;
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
    startMs_ = decoder_->positionMs();
    if (state_ == State::Ready) return;
    const bool paused = state_ == State::Paused;
    if (!startOutput()) {
        pumpTimer_.stop();
        emit outputFailed();
        return;
    }
    state_ = State::Playing;
    pumpTimer_.start();
    if (paused) pause();
}

qint64 Mp3Engine::positionMs() {
    if (!decoder_) return 0;
    if (state_ == State::Ready) return startMs_;
    if (state_ == State::Finished) return info().lengthMs();
    return startMs_ + output_->playedUs() / 1000;
}

void Mp3Engine::setEqualiser(const EqualiserValues& values) {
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
    const int channels = decoder_->info().channels;
    while (!decoder_->atEnd() && output_->bytesFree() >= kBufferBytes) {
        const size_t got = decoder_->read(reinterpret_cast<uint8_t*>(buffer_.data()), kBufferBytes);
        if (got == 0) break;
        const StereoLevel shown = ring_.exchange(PeakLevels(buffer_.data(), got / 2 / channels, channels));
        emit levels(shown.left, shown.right);
        output_->write(reinterpret_cast<const char*>(buffer_.data()), static_cast<qint64>(got));
    }
    if (decoder_->atEnd() && output_->pendingBytes() == 0) {
        pumpTimer_.stop();
        output_->stop();
        clearLevels();
        state_ = State::Finished;
        emit finished();
    }
}

} // namespace cl
