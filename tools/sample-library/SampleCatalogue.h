#pragma once
// What the sample library holds: every cardlinker with its folder, fields, banner style and
// attachments. Sites and addresses use the reserved ".example" domain.

#include <cstdint>
#include <string>
#include <vector>

namespace cl::sample {

enum class BannerShape { Banner, Button }; // 468 x 60, 120 x 60
enum class Motif { Rails, Mountains, Waves, Circles, Stars, Notes, Envelope, Grid };

struct BannerStyle {
    BannerShape shape = BannerShape::Banner;
    uint32_t from = 0x204060; // gradient, left to right (0xRRGGBB)
    uint32_t to = 0x4080C0;
    uint32_t accent = 0xFFFFFF;
    Motif motif = Motif::Circles;
    const char* tagline = "";
};

enum class AttachmentKind { Text, Picture, Music };

struct SampleAttachment {
    const char* name;
    AttachmentKind kind;
    const char* content; // the text, the picture's caption or the track title
    const char* info = "";
};

struct SampleCardlinker {
    const char* folder; // below Collections, levels separated by "/"
    const char* siteName;
    const char* kind = "0";
    const char* siteAddress = "";
    const char* emailAddress = "";
    const char* ccList = "";
    const char* ccEnabled = "0";
    const char* description = "";
    const char* tickerText = "";
    const char* tickerAddress = "";
    const char* addressInfo = "";
    const char* language = "English -- en";
    const char* country = "";
    const char* channel = "";
    long long locationX = -20;
    long long locationY = -20;
    long long refreshSeconds = 0;
    BannerStyle banner{};
    std::vector<SampleAttachment> attachments{};
};

// The creation date every sample carries, so that two runs write the same bytes.
inline constexpr const char* kSampleCreated = "2024-05-04 10:30:00";
inline constexpr const char* kSampleCreator = "Cardlinker sample library";

const std::vector<SampleCardlinker>& sampleCatalogue();

} // namespace cl::sample
