#pragma once
// One JSON object on one line, built member by member: what `show --json` prints per file, so that
// a script reads a whole collection as JSON Lines.

#include <string>
#include <string_view>

namespace cl::tool {

// The text as a JSON string literal. Bytes that are not UTF-8 are read as Windows-1252, as the
// document library reads old files.
std::string jsonString(std::string_view text);

class JsonLine {
public:
    JsonLine& add(std::string_view name, std::string_view text);
    JsonLine& add(std::string_view name, const char* text) { return add(name, std::string_view(text)); }
    JsonLine& add(std::string_view name, bool value);
    JsonLine& add(std::string_view name, long long value);
    // `json` must already be JSON (an array or object written with this class).
    JsonLine& addJson(std::string_view name, std::string_view json);

    // The object, without a line break.
    std::string text() const { return members_ + '}'; }

private:
    void startMember(std::string_view name);
    std::string members_ = "{";
};

// A JSON array of already written values.
class JsonArray {
public:
    void append(std::string_view json);
    std::string text() const { return items_ + ']'; }

private:
    std::string items_ = "[";
};

} // namespace cl::tool
