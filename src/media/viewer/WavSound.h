#pragma once
// WAV sounds attached to cardlinkers, played through the same sample output as the MP3 player:
// uncompressed PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo, turned into 16-bit
// samples as they are played.

#include "media/mp3/PcmOutput.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace cl {

class WavReader {
public:
    // Nothing for a file that is not a WAV sound of a kind named above.
    static std::optional<WavReader> open(const std::filesystem::path& file);

    const PcmFormat& format() const { return format_; }
    long long frames() const { return frames_; }
    bool atEnd() const { return read_ >= frames_; }
    // Up to `frames` frames as 16-bit samples; fewer at the end of the data or when the file is
    // shorter than its header says (then it ends there).
    std::vector<int16_t> read(long long frames);

private:
    enum class Encoding { Int, Float };
    WavReader() = default;

    std::unique_ptr<std::ifstream> in_;
    PcmFormat format_;
    Encoding encoding_ = Encoding::Int;
    int bytesPerSample_ = 2;
    long long frames_ = 0;
    long long read_ = 0;
};

class WavPlayer : public QObject {
    Q_OBJECT
public:
    explicit WavPlayer(PcmOutputFactory makeOutput, QObject* parent = nullptr);
    ~WavPlayer() override;

    // Starts playing the file; false when it is no WAV sound this player knows or the output
    // cannot be used.
    bool play(const std::filesystem::path& file);
    void stop();
    bool playing() const { return reader_.has_value(); }

    // Tops up the output; the timer calls it, tests may too.
    void pump();

signals:
    void finished(); // the sound played to its end

private:
    bool writeUnsent();

    PcmOutputFactory makeOutput_;
    std::unique_ptr<PcmOutput> output_;
    std::optional<WavReader> reader_;
    std::vector<int16_t> unsent_;
    size_t unsentFrom_ = 0;
    QTimer pumpTimer_;
};

} // namespace cl
