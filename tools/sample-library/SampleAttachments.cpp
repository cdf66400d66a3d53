/*
 * Makes the bytes of each sample attachment and writes them to disk: text as given, pictures as
 * PNG postcards in the owner's banner colours, and music as a silent MP3. silentMp3 puts an
 * ID3v2.3 tag with title, artist and album ahead of twenty identical frames, each a four-byte
 * header followed by zeros. writeAttachmentFile names the file after the attachment and replaces
 * any file of that name.
 */
#include "SampleAttachments.h"

#include "BannerArt.h"

#include <QBuffer>
#include <QImage>

#include <fstream>
#include <stdexcept>

namespace cl::sample {

namespace {

constexpr const char* kArtist = "Cardlinker Sample Ensemble";

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, mono, no CRC: 417 bytes a frame. All-zero side
// information means no audio data, which every decoder plays as silence.
constexpr unsigned char kFrameHeader[4] = {0xFF, 0xFB, 0x90, 0xC4};
constexpr size_t kFrameBytes = 417;
constexpr int kFrameCount = 20;

// Writes `bytes` groups of `bitsPerByte` bits, most significant first. With 7 bits, the top bit of
// each byte stays 0; for example, 300 becomes 00 00 02 2C.
void appendBigEndian(std::string& out, uint32_t value, int bytes, int bitsPerByte) {
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (i * bitsPerByte)) & ((1u << bitsPerByte) - 1));
}

std::string id3TextFrame(std::string_view id, std::string_view text) {
    std::string frame(id);
    // The size counts the encoding byte plus the text, not the ten-byte frame header.
    appendBigEndian(frame, static_cast<uint32_t>(text.size() + 1), 4, 8);
    frame += std::string(2, '\0'); // flags
    frame += '\0';                 // ISO-8859-1 text
    frame += text;
    return frame;
}

std::string id3Tag(std::string_view title, std::string_view album) {
    const std::string frames =
        id3TextFrame("TIT2", title) + id3TextFrame("TPE1", kArtist) + id3TextFrame("TALB", album);
    std::string tag = "ID3";
    // Version 3.0, then a flags byte of zero.
    tag += '\x03';
    tag += '\0';
    tag += '\0';
    appendBigEndian(tag, static_cast<uint32_t>(frames.size()), 4, 7); // "syncsafe": seven bits a byte
    return tag + frames;
}

std::string pngData(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("cannot encode a PNG picture");
    return bytes.toStdString();
}

std::string attachmentBytes(const SampleAttachment& attachment, const SampleCardlinker& owner) {
    switch (attachment.kind) {
    case AttachmentKind::Text:
        return attachment.content;
    case AttachmentKind::Picture:
        return pngData(drawPostcard(owner.banner, QString::fromUtf8(attachment.content)));
    case AttachmentKind::Music:
        return silentMp3(attachment.content, owner.siteName);
    }
    return {};
}

} // namespace

std::string silentMp3(std::string_view title, std::string_view album) {
    std::string frame(kFrameBytes, '\0');
    // Only the header is copied in; the remaining 413 bytes of the frame stay zero.
    std::copy(std::begin(kFrameHeader), std::end(kFrameHeader), frame.begin());
    std::string data = id3Tag(title, album);
    for (int i = 0; i < kFrameCount; ++i)
        data += frame;
    return data;
}

std::filesystem::path writeAttachmentFile(const SampleAttachment& attachment, const SampleCardlinker& owner,
                                          const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / attachment.name;
    const std::string bytes = attachmentBytes(attachment, owner);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream bad, so this one check covers both opening and writing.
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
}

} // namespace cl::sample
