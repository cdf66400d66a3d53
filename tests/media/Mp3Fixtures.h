#pragma once
// Test material for the player: short MP3 files encoded with lame from tones made here, cardlinkers
// carrying them as attachments, and message dialogs answered from a script.

#include "collections/store/UserDialogs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace cl::test {

struct ToneOptions {
    double seconds = 1.0;
    double frequency = 440;
    double amplitude = 0.5; // of full scale
    int channels = 2;
    int sampleRate = 44100;
    std::vector<std::string> lameArguments = {"-b", "128"}; // bitrate, tags ...
};

// A sine tone encoded by lame; fails the test when lame is missing.
std::string makeMp3(const std::filesystem::path& folder, const std::string& name,
                    const ToneOptions& tone = {});

struct Attached {
    std::string name;
    std::string bytes;
};
// A real GIF followed by the attachment container holding `files`, written by hand so that any name
// (also an unsafe one) can be stored.
void writeCardlinker(const std::filesystem::path& file, const std::vector<Attached>& files);

// The MP3 files of a folder (the player's extracted copies).
std::vector<std::string> mp3FilesIn(const std::filesystem::path& folder);

// Notices are answered with "OK" and recorded.
class RecordedDialogs final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        texts.append(text);
        alignments.push_back(alignment);
        return buttons.isEmpty() ? QString() : buttons.front();
    }
    QStringList texts;
    std::vector<Alignment> alignments;
};

} // namespace cl::test
