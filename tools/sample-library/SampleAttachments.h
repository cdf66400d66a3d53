#pragma once
// The files the samples carry, made by the program: texts, PNG pictures and short silent MP3s.

#include "SampleCatalogue.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace cl::sample {

// Writes the attachment into `folder` under its own name and gives the path.
std::filesystem::path writeAttachmentFile(const SampleAttachment& attachment, const SampleCardlinker& owner,
                                          const std::filesystem::path& folder);

// About half a second of silence as MPEG-1 Layer III frames behind an ID3v2.3 tag.
std::string silentMp3(std::string_view title, std::string_view album);

} // namespace cl::sample
