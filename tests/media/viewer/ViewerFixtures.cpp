#include "ViewerFixtures.h"

#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace cl::test {

namespace fs = std::filesystem;

void saveCardlinker(const fs::path& file, const CardlinkerRecord& record,
                    const std::vector<AttachedFile>& files, int width, int height) {
    auto doc = CardlinkerDocument::fromGifData(makeGif(width, height));
    ASSERT_TRUE(doc);
    doc->record = record;
    const fs::path staging = file.parent_path() / (file.stem().string() + "-attachments");
    fs::create_directories(staging);
    for (const AttachedFile& a : files) {
        writeFile(staging / a.name, a.bytes);
        ASSERT_TRUE(doc->attachments.addPending(staging / a.name, a.info)) << a.name;
    }
    const FieldCipher cipher(testKeys().recordKey);
    ASSERT_EQ(SaveCardlinkerFile(*doc, {}, file, {}, cipher), SaveStatus::Saved);
    fs::remove_all(staging);
}

std::string makeAnimatedGif(int width, int height, int frames) {
    // Qt writes no animated GIFs: the frames are joined by hand from single-frame GIFs, each with
    // a graphic control extension giving a short delay, behind one header and a looping block.
    std::string out;
    for (int f = 0; f < frames; ++f) {
        const std::string one = makeGif(width, height, 16 + f);
        // Header (6) + screen descriptor (7) + global colour table of the first frame.
        const auto flags = static_cast<unsigned char>(one[10]);
        const size_t tableBytes = (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0;
        size_t body = 13 + tableBytes;
        if (f == 0) {
            out = one.substr(0, body);
            out += std::string("\x21\xFF\x0B"
                               "NETSCAPE2.0\x03\x01\x00\x00\x00",
                               19);
        }
        // Skip any extensions of the frame; keep its image with the table as a local one.
        while (one[body] == '\x21') {
            body += 2;
            while (one[body] != 0)
                body += static_cast<unsigned char>(one[body]) + 1;
            ++body;
        }
        out += std::string("\x21\xF9\x04\x04\x05\x00\x00\x00", 8); // 50 ms per frame
        std::string image = one.substr(body, one.size() - body - 1);
        if (f > 0 && tableBytes) {
            // Image descriptor: give the frame its own colour table.
            image[9] = static_cast<char>(0x80 | (flags & 7));
            image.insert(10, one.substr(13, tableBytes));
        }
        out += image;
    }
    out += ';';
    return out;
}

std::string makeWav(double seconds) {
    constexpr int rate = 8000;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    const auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string wav = "RIFF";
    put(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2);
    put(wav, 1, 2);
    put(wav, rate, 4);
    put(wav, rate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, frames * 2, 4);
    for (uint32_t f = 0; f < frames; ++f)
        put(wav, static_cast<uint16_t>(std::lround(8000 * std::sin(2 * std::numbers::pi * 440 * f / rate))),
            2);
    return wav;
}

QString ScriptedDialogs::ask(const QString& text, const QStringList& buttons, Alignment) {
    texts << text;
    if (!answers.empty()) {
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return buttons.isEmpty() ? QString() : buttons.front();
}

ViewerRig::ViewerRig() {
    fs::create_directories(temp);
    fs::create_directories(settingsFolder);
    // Sounds go to an output that consumes them fast, so a WAV plays to its end within a test.
    viewer =
        std::make_unique<AttachmentViewer>(ViewerSetup{temp, settingsFolder, dialogs, nullptr, nullptr,
                                                       [] { return std::make_unique<NullPcmOutput>(50.0); }});
    viewer->hooks.showPicture = [this](const QString& name, const QByteArray& bytes) {
        return pictures.Show(name, bytes);
    };
    viewer->hooks.openWithDesktop = [this](const fs::path& file) {
        opened.push_back(file);
        return true;
    };
}

CardlinkerReader& testReader() {
    static RecordFileReader reader(testKeys());
    return reader;
}

} // namespace cl::test
