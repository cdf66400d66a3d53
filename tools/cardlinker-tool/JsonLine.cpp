/*
 * Builds single-line JSON text. jsonString quotes and escapes text, first turning bytes that are
 * not valid UTF-8 into UTF-8 by way of Windows-1252. JsonLine and JsonArray each grow their text
 * from an opening bracket, putting a comma before every entry after the first, and text() adds the
 * closing bracket. Nested values are passed in as finished JSON, so an inner array or object is
 * completed before it is added to its parent.
 */
#include "JsonLine.h"

#include "base/Text.h"

#include <cstdio>

namespace cl::tool {

namespace {

void appendEscaped(std::string& out, std::string_view utf8) {
    for (const char ch : utf8) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
                out += escape;
            } else {
                out += ch;
            }
        }
    }
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    if (isValidUtf8(text))
        appendEscaped(out, text);
    else
        appendEscaped(out, windows1252ToUtf8(text));
    out += '"';
    return out;
}

void JsonLine::startMember(std::string_view name) {
    // A size of 1 means only the opening brace is there, so the first member gets no comma.
    if (members_.size() > 1) members_ += ',';
    members_ += jsonString(name);
    members_ += ':';
}

JsonLine& JsonLine::add(std::string_view name, std::string_view text) {
    startMember(name);
    members_ += jsonString(text);
    return *this;
}

JsonLine& JsonLine::add(std::string_view name, bool value) {
    startMember(name);
    members_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::add(std::string_view name, long long value) {
    startMember(name);
    members_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::addJson(std::string_view name, std::string_view json) {
    startMember(name);
    members_ += json;
    return *this;
}

void JsonArray::append(std::string_view json) {
    if (items_.size() > 1) items_ += ',';
    items_ += json;
}

} // namespace cl::tool
