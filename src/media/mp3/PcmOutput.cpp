/*
 * Provides the sinks the player writes 16-bit PCM into: one over a Qt audio sink on the default
 * device, and NullPcmOutput, which only counts bytes as consumed against a clock.
 * MakeDefaultPcmOutput picks between them. A caller starts an output with a format, writes up to
 * bytesFree, reads playedUs and pendingBytes for the position, and suspends, resumes or stops it.
 */
#include "PcmOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <algorithm>

namespace cl {

namespace {

qint64 monotonicUs() {
    // The static timer starts on first use; only differences between readings matter.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.nsecsElapsed() / 1000;
}

class AudioSinkOutput final : public PcmOutput {
public:
    explicit AudioSinkOutput(QAudioDevice device) : device_(std::move(device)) {}

    bool start(const PcmFormat& format, qint64 bufferBytes) override {
        // Stopping first drops any earlier sink, so start can be called again for the next track.
        stop();
        QAudioFormat f;
        f.setSampleRate(format.sampleRate);
        f.setChannelCount(format.channels);
        f.setSampleFormat(QAudioFormat::Int16);
        if (!device_.isFormatSupported(f)) return false;
        bytesPerSecond_ = format.bytesPerSecond();
        sink_ = std::make_unique<QAudioSink>(device_, f);
        sink_->setBufferSize(bufferBytes);
        io_ = sink_->start();
        // A sink that already reports an open, I/O or fatal error counts as a failed start.
        return io_ && !failed();
    }
    qint64 bytesFree() override { return sink_ ? sink_->bytesFree() : 0; }
    qint64 write(const char* data, qint64 bytes) override { return io_ ? io_->write(data, bytes) : -1; }
    qint64 pendingBytes() override {
        // An idle sink counts as holding nothing.
        if (!sink_ || sink_->state() == QAudio::IdleState) return 0;
        return std::max<qint64>(0, sink_->bufferSize() - sink_->bytesFree());
    }
    // The sink counts what it took from us; what still waits in its buffer is not heard yet.
    qint64 playedUs() override {
        if (!sink_) return 0;
        // At 176400 bytes per second, 17640 pending bytes take 100000 µs off the processed time.
        return std::max<qint64>(0, sink_->processedUSecs() - pendingBytes() * 1000000 / bytesPerSecond_);
    }
    void suspend() override {
        if (sink_) sink_->suspend();
    }
    void resume() override {
        if (sink_) sink_->resume();
    }
    void stop() override {
        if (sink_) sink_->stop();
        io_ = nullptr;
        sink_.reset();
    }
    bool failed() override {
        if (!sink_) return false;
        const QAudio::Error e = sink_->error();
        return e == QAudio::OpenError || e == QAudio::IOError || e == QAudio::FatalError;
    }

private:
    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;
    // Starting at 1 keeps playedUs from dividing by zero before start.
    qint64 bytesPerSecond_ = 1;
};

} // namespace

NullPcmOutput::NullPcmOutput(double speed, std::function<qint64()> clockUs)
    : speed_(speed > 0 ? speed : 1.0), clockUs_(clockUs ? std::move(clockUs) : monotonicUs) {
}

bool NullPcmOutput::start(const PcmFormat& format, qint64 bufferBytes) {
    format_ = format;
    capacity_ = bufferBytes;
    written_ = consumed_ = 0;
    lastUs_ = clockUs_();
    running_ = true;
    return true;
}

void NullPcmOutput::consume() {
    const qint64 now = clockUs_();
    if (running_) {
        // At speed 2 and 176400 bytes per second, 10000 µs of clock time consumes 3528 bytes.
        const double elapsedUs = static_cast<double>(now - lastUs_) * speed_;
        const auto bytes =
            static_cast<qint64>(elapsedUs * static_cast<double>(format_.bytesPerSecond()) / 1e6);
        // Only whole sample frames are heard; time that finds nothing queued is lost, as on a device.
        const qint64 frameBytes = format_.channels * 2;
        consumed_ = std::min(written_, consumed_ + bytes - bytes % frameBytes);
    }
    // The time mark moves even while suspended, so paused time is never consumed later.
    lastUs_ = now;
}

qint64 NullPcmOutput::bytesFree() {
    consume();
    return capacity_ - (written_ - consumed_);
}

qint64 NullPcmOutput::write(const char*, qint64 bytes) {
    // Only as much as fits is taken; the data itself is discarded.
    const qint64 taken = std::min(bytes, bytesFree());
    written_ += taken;
    return taken;
}

qint64 NullPcmOutput::pendingBytes() {
    consume();
    return written_ - consumed_;
}

qint64 NullPcmOutput::playedUs() {
    consume();
    const qint64 perSecond = format_.bytesPerSecond();
    return perSecond > 0 ? consumed_ * 1000000 / perSecond : 0;
}

void NullPcmOutput::suspend() {
    consume();
    running_ = false;
}

void NullPcmOutput::resume() {
    consume();
    running_ = true;
}

void NullPcmOutput::stop() {
    running_ = false;
    written_ = consumed_ = 0;
}

std::unique_ptr<PcmOutput> MakeDefaultPcmOutput() {
    // Setting CARDLINKER_AUDIO_OUTPUT to "null" forces the simulated output.
    if (qEnvironmentVariable("CARDLINKER_AUDIO_OUTPUT") == QLatin1String("null"))
        return std::make_unique<NullPcmOutput>();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // Without an output device playback still advances through the simulated output.
    if (device.isNull()) return std::make_unique<NullPcmOutput>();
    return std::make_unique<AudioSinkOutput>(device);
}

} // namespace cl
