/*
 * Turns the eight slider values kept in the settings into dB text and decoder gains. Equaliser
 * clamps reads and writes to 0..kEqualiserMaximum and, after each setBand, passes all eight values
 * to apply; DecoderBandGains spreads them over the decoder's 32 equal bands.
 */
#include "Equaliser.h"

#include "core/Settings.h"

#include <algorithm>
#include <cmath>

namespace cl {

namespace {

// Band centres in Hz; each band owns the spectrum up to the geometric mean with its neighbours.
constexpr std::array<double, kEqualiserBands> kCentres = {60, 170, 500, 1000, 3000, 6000, 12000, 16000};

std::array<double, kEqualiserBands + 1> bandEdges() {
    std::array<double, kEqualiserBands + 1> edges{};
    edges[0] = 0;
    for (int i = 1; i < kEqualiserBands; ++i)
        edges[i] = std::sqrt(kCentres[i - 1] * kCentres[i]);
    edges[kEqualiserBands] = 1e12;
    return edges;
}

} // namespace

const QString& EqualiserBandCaption(int band) {
    static const std::array<QString, kEqualiserBands> captions = {
        QStringLiteral("60Hz : "),  QStringLiteral("170Hz : "), QStringLiteral("500Hz : "),
        QStringLiteral("1KHz : "),  QStringLiteral("3KHz : "),  QStringLiteral("6KHz : "),
        QStringLiteral("12KHz : "), QStringLiteral("16KHz : ")};
    return captions[std::clamp(band, 0, kEqualiserBands - 1)];
}

QString EqualiserBandText(int band, int value) {
    const long db = std::lround(value * 0.625 - 40);
    return EqualiserBandCaption(band) + QString::number(db) + QStringLiteral("dB");
}

double EqualiserGain(int value) {
    return static_cast<double>(value) / kEqualiserFlat;
}

std::array<double, kDecoderBands> DecoderBandGains(const EqualiserValues& values, long sampleRate) {
    static const auto edges = bandEdges();
    const double width = sampleRate / 2.0 / kDecoderBands;
    std::array<double, kDecoderBands> gains{};
    for (int d = 0; d < kDecoderBands; ++d) {
        const double low = d * width;
        const double high = low + width;
        double sum = 0;
        for (int b = 0; b < kEqualiserBands; ++b) {
            // At 44100 Hz each decoder band spans about 689 Hz, so band 0 takes about 101 Hz of
            // the 60 Hz band, 191 Hz of the 170 Hz band and 398 Hz of the 500 Hz band.
            const double overlap = std::min(high, edges[b + 1]) - std::max(low, edges[b]);
            if (overlap > 0) sum += overlap * EqualiserGain(values[b]);
        }
        // Dividing by the width makes this a weighted average, so all bands at 64 give 1.0.
        gains[d] = sum / width;
    }
    return gains;
}

EqualiserValues Equaliser::values() const {
    EqualiserValues v{};
    for (int i = 0; i < kEqualiserBands; ++i)
        v[i] = value(i);
    return v;
}

int Equaliser::value(int band) const {
    return std::clamp(settings_.eqBand(band), 0, kEqualiserMaximum);
}

QString Equaliser::setBand(int band, int value) {
    value = std::clamp(value, 0, kEqualiserMaximum);
    settings_.eqBand(band) = value;
    if (apply) apply(values());
    return EqualiserBandText(band, value);
}

} // namespace cl
