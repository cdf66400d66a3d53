/*
 * Streams a file as base64 text in large pieces. refill reads up to 1024 lines' worth of raw
 * bytes, encodes them and cuts the text into 76-character lines, each ending in CR LF. read hands
 * out this pending text and refills whenever it runs dry. rewind drops the pending text and starts
 * again from the file's first byte.
 */
#include "Base64FileStream.h"

#include "base/Text.h"

#include <algorithm>
#include <cstring>

namespace cl {

namespace {

constexpr size_t kLineBytes = 57; // 76 characters of base64
constexpr size_t kLineLength = 76;
// Each refill reads 57 × 1024 = 58368 bytes, a multiple of 3, so only the last piece carries
// padding and lines never break across refills.
constexpr size_t kLinesPerRefill = 1024;

} // namespace

Base64FileStream::Base64FileStream(const std::filesystem::path& file) : in_(file, std::ios::binary) {
    std::error_code ec;
    fileSize_ = std::filesystem::file_size(file, ec);
    sizeKnown_ = !ec;
}

uint64_t Base64FileStream::encodedSize() const {
    const uint64_t lines = (fileSize_ + kLineBytes - 1) / kLineBytes;
    // Example: 100 bytes give 2 lines and 136 base64 characters, so 136 + 2 × 2 = 140. An empty
    // file gives 0.
    return (fileSize_ + 2) / 3 * 4 + 2 * lines;
}

bool Base64FileStream::refill() {
    std::string raw(kLineBytes * kLinesPerRefill, '\0');
    in_.read(raw.data(), static_cast<std::streamsize>(raw.size()));
    raw.resize(static_cast<size_t>(in_.gcount()));
    if (raw.empty()) {
        // An empty read means either the end of the file or a read error; bad() tells the two
        // apart.
        failed_ = in_.bad();
        return false;
    }
    const std::string text = base64Encode(raw);
    pending_.clear();
    taken_ = 0;
    for (size_t at = 0; at < text.size(); at += kLineLength) {
        pending_.append(text, at, kLineLength);
        pending_ += "\r\n";
    }
    return true;
}

size_t Base64FileStream::read(char* buffer, size_t room) {
    size_t copied = 0;
    while (copied < room) {
        if (taken_ == pending_.size() && !refill()) break;
        const size_t n = std::min(room - copied, pending_.size() - taken_);
        std::memcpy(buffer + copied, pending_.data() + taken_, n);
        taken_ += n;
        copied += n;
    }
    return copied;
}

bool Base64FileStream::rewind() {
    // The end-of-file state is cleared first, otherwise seekg would fail after the file has been
    // fully read.
    in_.clear();
    in_.seekg(0);
    pending_.clear();
    taken_ = 0;
    failed_ = false;
    return static_cast<bool>(in_);
}

} // namespace cl
