#pragma once
// Plays one MP3 file: decodes it in buffers of 8196 bytes into an output that holds eight of them,
// measures each buffer for the level meters and reports position and state. Everything runs on the
// user-interface thread, driven by a short timer that tops up the output.

#include "Equaliser.h"
#include "LevelMeter.h"
#include "Mp3Decoder.h"
#include "PcmOutput.h"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cl {

class Mp3Engine : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kBufferBytes = 8196;
    static constexpr int kBuffers = 8;

    enum class State { Closed, Ready, Playing, Paused, Finished };

    explicit Mp3Engine(std::unique_ptr<PcmOutput> output, QObject* parent = nullptr);
    ~Mp3Engine() override;

    bool open(const std::filesystem::path& file, std::string* error = nullptr);
    // Starts the output and playing; false when the output cannot be used.
    bool play();
    void pause();
    void resume();
    void stop();
    void seekMs(qint64 ms);

    State state() const { return state_; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    qint64 positionMs();
    const Mp3StreamInfo& info() const;
    std::optional<Id3Tag> tag() const;

    bool canEqualise() const { return decoder_ && Mp3Decoder::canEqualise(); }
    void setEqualiser(const EqualiserValues& values);

    // Tops up the output; the timer calls it, tests may too.
    void pump();

signals:
    // Per output buffer: the levels of the buffer being heard now.
    void levels(int left, int right);
    void outputFailed();

private:
    bool startOutput();
    void clearLevels();
    // Writes what is left of the last decoded buffer; false while the output has no room for it.
    bool writeUnsent();

    std::unique_ptr<PcmOutput> output_;
    std::unique_ptr<Mp3Decoder> decoder_;
    std::vector<int16_t> buffer_; // samples, so that no cast reads bytes as samples
    size_t unsentFrom_ = 0;       // the bytes of buffer_ not yet taken by the output
    size_t unsentTo_ = 0;
    LevelRing ring_;
    QTimer pumpTimer_;
    State state_ = State::Closed;
    qint64 startMs_ = 0; // the track time at which the output was last started
};

} // namespace cl
