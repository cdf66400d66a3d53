#pragma once
// The eight-band equaliser: slider values 0..128 (64 is flat) per band, kept in the settings
// EQvalue0..EQvalue7, shown in dB and applied to the decoder as linear gains value / 64.

#include <QString>

#include <array>
#include <functional>

namespace cl {

struct Settings;

inline constexpr int kEqualiserBands = 8;
inline constexpr int kEqualiserMaximum = 128;
inline constexpr int kEqualiserFlat = 64;
using EqualiserValues = std::array<int, kEqualiserBands>;

// "60Hz : " ... "16KHz : ".
const QString& EqualiserBandCaption(int band);
// The band's caption and round(value x 0.625 - 40) dB: 0 gives -40dB, 64 gives 0dB, 128 gives 40dB.
QString EqualiserBandText(int band, int value);
double EqualiserGain(int value);

// The decoder works in 32 equal bands of the stream's frequency range; each takes the gains of the
// eight bands mixed by how much of its range falls into each band's share of the spectrum.
inline constexpr int kDecoderBands = 32;
std::array<double, kDecoderBands> DecoderBandGains(const EqualiserValues& values, long sampleRate);

class Equaliser {
public:
    explicit Equaliser(Settings& settings) : settings_(settings) {}

    EqualiserValues values() const;
    int value(int band) const;
    // Keeps the value in the settings, applies the gains and gives the text to show.
    QString setBand(int band, int value);

    // Called with the new values whenever a band changes (the playing decoder takes them).
    std::function<void(const EqualiserValues&)> apply;

private:
    Settings& settings_;
};

} // namespace cl
