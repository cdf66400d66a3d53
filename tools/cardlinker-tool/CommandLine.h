#pragma once
// The command line of cardlinker-tool: each command's operands checked and turned into a request.
// A mistake throws UsageError; a value file that cannot be read throws ToolFailure.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cl::tool {

using Arguments = std::span<const std::string>;

// "FIELD=VALUE": a record field by name and its new text ("@path" gives the content of that file).
struct FieldAssignment {
    std::string name;
    std::string value;
};

struct ShowRequest {
    std::vector<std::filesystem::path> files;
    bool json = false;
};

struct NewRequest {
    std::filesystem::path picture;
    std::filesystem::path output;
    std::vector<FieldAssignment> fields;
};

struct SetRequest {
    std::filesystem::path file;
    std::vector<FieldAssignment> fields;
};

struct AttachRequest {
    std::filesystem::path file;
    std::vector<std::filesystem::path> paths;
};

struct DetachRequest {
    std::filesystem::path file;
    std::string name;
};

struct ExtractRequest {
    std::filesystem::path file;
    std::string name;
    std::filesystem::path output;
};

struct CipherRequest {
    bool encode = true;
    std::optional<std::string> key; // none: the installation's record key
    std::string text;
};

struct CheckRequest {
    std::filesystem::path folder;
    bool json = false;
    std::optional<long long> timeoutSeconds; // none: the checker's own
};

struct BookmarksRequest {
    std::filesystem::path file;
    std::filesystem::path folder;
    bool xbel = false;
};

ShowRequest parseShow(Arguments arguments);
NewRequest parseNew(Arguments arguments);
SetRequest parseSet(Arguments arguments);
AttachRequest parseAttach(Arguments arguments);
DetachRequest parseDetach(Arguments arguments);
ExtractRequest parseExtract(Arguments arguments);
CipherRequest parseCipher(Arguments arguments);
CheckRequest parseCheck(Arguments arguments);
BookmarksRequest parseImportBookmarks(Arguments arguments);
BookmarksRequest parseExportBookmarks(Arguments arguments);

FieldAssignment parseFieldAssignment(const std::string& argument);

std::string usageText();

} // namespace cl::tool
