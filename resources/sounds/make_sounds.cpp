// Writes the fifteen interface sounds as 16-bit mono WAV files: short chimes, clicks and sweeps
// made from sine tones with an envelope, each with its own pitch and shape.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Every duration is turned into a sample count at this rate; for example 0.12 s gives 0.12*22050 =
// 2646 samples.
constexpr int kRate = 22050;

struct Tone {
    double startHz;
    double endHz;
    double seconds;
};

// The samples of all the tones are appended into one buffer. The phase carries over from one tone
// to the next, so the waveform has no jump at the joint, while each tone gets its own envelope.
std::vector<int16_t> render(const std::vector<Tone>& tones, double volume) {
    std::vector<int16_t> samples;
    double phase = 0;
    for (const auto& tone : tones) {
        // The count is truncated toward zero, so a tone may come out a fraction of a sample short.
        const int count = static_cast<int>(tone.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / count;
            // The frequency slides linearly over the tone. For {660, 880, 0.12}, it is 770 Hz
            // halfway through.
            const double hz = tone.startHz + (tone.endHz - tone.startHz) * t;
            phase += 2 * M_PI * hz / kRate;
            // The envelope rises linearly over the first 5% (t*20 reaches 1 at t = 0.05) and then
            // falls as (1-t)^2. At t = 0.5 that is 0.25, and the tone ends at silence.
            const double envelope = std::min(1.0, t * 20) * std::pow(1 - t, 2);
            // The tone is the fundamental plus 0.3 of its second harmonic. Dividing by 1.3 keeps
            // the sum within ±1.
            const double value = (std::sin(phase) + 0.3 * std::sin(2 * phase)) / 1.3;
            // At volume 0.5 the peak is below 16384, well inside the int16 range.
            samples.push_back(static_cast<int16_t>(value * envelope * volume * 32767));
        }
    }
    return samples;
}

void put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    // The data size is 2 bytes per 16-bit mono sample.
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 bytes of header still to come, plus
    // the data.
    put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    // The byte rate is the sample rate times 2 bytes per frame. The block align (2) and the bit
    // depth (16) follow from the same mono 16-bit layout.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
    // The stream's state after the last write reflects both a file that could not be opened and a
    // failed write.
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    // Without exactly one folder argument the program ends with code 1. A failed file write ends
    // it with code 2, and no later sounds are written.
    if (argc != 2) return 1;
    const std::string folder = argv[1];
    // Each sound is a list of {start Hz, end Hz, seconds} tones played back to back. A tone whose
    // start and end are equal is a steady pitch.
    const std::vector<std::vector<Tone>> sounds = {
        {{660, 880, 0.12}, {880, 1320, 0.10}},    // 1: a site opens
        {{523, 523, 0.08}, {784, 784, 0.12}},     // 2: an e-mail starts
        {{440, 330, 0.15}},                       // 3
        {{988, 988, 0.07}, {740, 740, 0.09}},     // 4: a message dialog
        {{300, 600, 0.2}},                        // 5
        {{1046, 1046, 0.06}, {1318, 1318, 0.08}}, // 6: the password window
        {{1500, 400, 0.18}},                      // 7: a capture starts
        {{1200, 1200, 0.03}},                     // 8: a button click
        {{200, 250, 0.2}},                        // 9
        {{523, 659, 0.08}, {784, 1046, 0.14}},    // 10: a mail was sent
        {{350, 350, 0.1}},                        // 11
        {{700, 500, 0.1}},                        // 12
        {{900, 1100, 0.1}},                       // 13
        {{250, 180, 0.15}},                       // 14
        {{1400, 1400, 0.05}},                     // 15
    };
    for (size_t i = 0; i < sounds.size(); ++i)
        if (!writeWav(folder + "/sound" + std::to_string(i + 1) + ".wav", render(sounds[i], 0.5))) return 2;
    return 0;
}
