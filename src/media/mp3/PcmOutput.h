#pragma once
// Where decoded 16-bit samples go: the sound device through QAudioSink, or, on a machine without
// one, a null output that takes the samples at the rate they would be heard (or a multiple of it)
// so that the player runs its whole sequence anyway.

#include <QtGlobal>

#include <functional>
#include <memory>

namespace cl {

struct PcmFormat {
    int sampleRate = 44100;
    int channels = 2;
    qint64 bytesPerSecond() const { return static_cast<qint64>(sampleRate) * channels * 2; }
};

class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Starts afresh with room for `bufferBytes`; whatever was queued is dropped. False when the
    // output cannot be used.
    virtual bool start(const PcmFormat& format, qint64 bufferBytes) = 0;
    virtual qint64 bytesFree() = 0;
    virtual qint64 write(const char* data, qint64 bytes) = 0;
    // Written but not heard yet.
    virtual qint64 pendingBytes() = 0;
    // Time heard since the last start.
    virtual qint64 playedUs() = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    // The device went away or refused the samples.
    virtual bool failed() = 0;
};

using PcmOutputFactory = std::function<std::unique_ptr<PcmOutput>()>;

class NullPcmOutput final : public PcmOutput {
public:
    // `speed` 1 consumes at the rate of hearing; `clockUs` replaces the monotonic clock in tests.
    explicit NullPcmOutput(double speed = 1.0, std::function<qint64()> clockUs = {});

    bool start(const PcmFormat& format, qint64 bufferBytes) override;
    qint64 bytesFree() override;
    qint64 write(const char* data, qint64 bytes) override;
    qint64 pendingBytes() override;
    qint64 playedUs() override;
    void suspend() override;
    void resume() override;
    void stop() override;
    bool failed() override { return false; }

private:
    void consume();

    double speed_;
    std::function<qint64()> clockUs_;
    PcmFormat format_;
    qint64 capacity_ = 0;
    qint64 written_ = 0;
    qint64 consumed_ = 0;
    qint64 lastUs_ = 0;
    bool running_ = false;
};

// The default device through QAudioSink, or the null output when the machine has no sound device
// or CARDLINKER_AUDIO_OUTPUT is "null".
std::unique_ptr<PcmOutput> MakeDefaultPcmOutput();

} // namespace cl
