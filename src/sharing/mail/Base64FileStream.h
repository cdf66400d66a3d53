#pragma once
// A file read as the base64 text of a mail part: lines of 76 characters ending in CR LF, produced
// in pieces as large as the reader asks for. curl's own encoder hands out a few hundred bytes per
// read, and curl sends each read at once; a large attachment then crawls to the server in tiny
// packets.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace cl {

class Base64FileStream {
public:
    explicit Base64FileStream(const std::filesystem::path& file);

    bool isOpen() const { return in_.is_open() && sizeKnown_; }
    // The length of the whole text.
    uint64_t encodedSize() const;

    // Copies up to `room` bytes of the text to `buffer`; 0 at its end. Nothing is lost when the
    // file cannot be read any more: `failed()` tells.
    size_t read(char* buffer, size_t room);
    bool failed() const { return failed_; }
    // Back to the beginning of the text.
    bool rewind();

private:
    bool refill();

    std::ifstream in_;
    uint64_t fileSize_ = 0;
    bool sizeKnown_ = false;
    std::string pending_; // encoded text not yet handed out
    size_t taken_ = 0;    // of pending_
    bool failed_ = false;
};

} // namespace cl
