/*
 * Turns each command's argument list into its request struct, checking operand counts, options and
 * field values. The only files read are @path value files. Option rules differ by command: show
 * accepts "--" to end options, cipher and check take option values from the next argument, and
 * export-bookmarks swaps its operands into the shared BookmarksRequest. Field assignments are
 * tried on a blank CardlinkerRecord, so an unknown field or a value the record refuses is a
 * UsageError before any cardlinker is opened.
 */
#include "CommandLine.h"

#include "base/Text.h"
#include "document/CardlinkerRecord.h"
#include "ToolErrors.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

namespace cl::tool {

namespace {

// The maximum for commands that take any number of trailing operands.
constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

// Both bounds are inclusive; detach's 2..2 accepts exactly two operands.
void expectOperandCount(Arguments operands, size_t minimum, size_t maximum, const char* command) {
    if (operands.size() < minimum || operands.size() > maximum)
        throw UsageError(std::string("wrong number of arguments for '") + command + "'");
}

// Reads the whole file as bytes. A folder or missing path fails is_regular_file, which sets
// `error` rather than throwing, and gets the same message as an unopenable file.
std::string readValueFile(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, error) || !in)
        throw ToolFailure("cannot read the value file " + file.string());
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<FieldAssignment> parseFieldAssignments(Arguments arguments) {
    std::vector<FieldAssignment> fields;
    for (const std::string& argument : arguments)
        fields.push_back(parseFieldAssignment(argument));
    return fields;
}

// An empty text passes, since all_of over no characters is true. The unsigned char parameter keeps
// negative char values out of isxdigit.
bool isHexText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The field names as indented lines of at most about 80 characters.
std::string fieldNameList() {
    // Every line starts with two spaces, the initial one plus the one before each name. A name
    // moves to a new line when the current length plus the name would exceed 78, so a line reaches
    // at most 79 characters.
    std::string list;
    std::string line = " ";
    for (const std::string& name : CardlinkerRecord::fieldNames()) {
        if (line.size() + name.size() > 78) {
            list += line + '\n';
            line = " ";
        }
        line += ' ' + name;
    }
    return list + line + '\n';
}

} // namespace

// Splits at the first '=', so "siteName=a=b" gives name "siteName" and value "a=b". "=x" is
// refused for its empty name; "a=" gives an empty value.
FieldAssignment parseFieldAssignment(const std::string& argument) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError("'" + argument + "' is not of the form FIELD=VALUE");
    FieldAssignment field{argument.substr(0, equals), argument.substr(equals + 1)};
    // A blank record used only to test the assignment; applyFieldAssignments later sets the value
    // again on the record being edited.
    CardlinkerRecord probe;
    if (!probe.field(field.name)) throw UsageError("unknown field '" + field.name + "'");
    // The file's content, not "@path", is what setField checks and what gets stored.
    if (field.value.starts_with('@')) field.value = readValueFile(field.value.substr(1));
    // setField is the judge of what a number field accepts.
    if (!probe.setField(field.name, field.value))
        throw UsageError("field '" + field.name + "' needs a whole number, not '" + field.value + "'");
    return field;
}

ShowRequest parseShow(Arguments arguments) {
    ShowRequest request;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    // An argument starting with "--" is an option until a bare "--"; after that every argument,
    // "--json" included, is a file. A single-dash argument counts as a file.
    for (const std::string& argument : arguments) {
        if (optionsEnded || !argument.starts_with("--"))
            operands.push_back(argument);
        else if (argument == "--")
            optionsEnded = true;
        else if (argument == "--json")
            request.json = true;
        else
            throw UsageError("unknown option '" + argument + "'");
    }
    expectOperandCount(operands, 1, kNoLimit, "show");
    request.files.assign(operands.begin(), operands.end());
    return request;
}

NewRequest parseNew(Arguments arguments) {
    // PICTURE and OUT come first; any further arguments are field assignments, and there may be
    // none.
    expectOperandCount(arguments, 2, kNoLimit, "new");
    return {arguments[0], arguments[1], parseFieldAssignments(arguments.subspan(2))};
}

SetRequest parseSet(Arguments arguments) {
    expectOperandCount(arguments, 2, kNoLimit, "set");
    // FILE plus at least one assignment.
    return {arguments[0], parseFieldAssignments(arguments.subspan(1))};
}

AttachRequest parseAttach(Arguments arguments) {
    expectOperandCount(arguments, 2, kNoLimit, "attach");
    return {arguments[0], std::vector<std::filesystem::path>(arguments.begin() + 1, arguments.end())};
}

DetachRequest parseDetach(Arguments arguments) {
    expectOperandCount(arguments, 2, 2, "detach");
    return {arguments[0], arguments[1]};
}

ExtractRequest parseExtract(Arguments arguments) {
    expectOperandCount(arguments, 3, 3, "extract");
    return {arguments[0], arguments[1], arguments[2]};
}

// The mode word must be the first argument. --record-key leaves `key` empty, which runCipher reads
// as the installation's key.
CipherRequest parseCipher(Arguments arguments) {
    if (arguments.empty() || (arguments[0] != "encode" && arguments[0] != "decode"))
        throw UsageError("cipher needs 'encode' or 'decode'");
    CipherRequest request;
    request.encode = arguments[0] == "encode";
    // Counts both key options, so two --key options, or --key with --record-key, give 2 and are
    // refused.
    int keyChoices = 0;
    std::vector<std::string> operands;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--record-key") {
            ++keyChoices;
        } else if (arguments[i] == "--key") {
            // Advances past KEY; a --key in last place has no value and fails.
            if (++i == arguments.size()) throw UsageError("--key needs a KEY");
            request.key = arguments[i];
            ++keyChoices;
        } else {
            // Unknown options are not rejected here: "cipher encode --record-key --foo" encodes
            // the text "--foo".
            operands.push_back(arguments[i]);
        }
    }
    if (keyChoices != 1) throw UsageError("cipher needs exactly one of --key KEY and --record-key");
    expectOperandCount(operands, 1, 1, "cipher");
    request.text = operands.front();
    // Only decoding restricts the text; encode takes any bytes.
    if (!request.encode && !isHexText(request.text))
        throw UsageError("the text to decode must be hexadecimal digits");
    return request;
}

CheckRequest parseCheck(Arguments arguments) {
    CheckRequest request;
    std::vector<std::string> operands;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--json") {
            request.json = true;
        } else if (arguments[i] == "--timeout") {
            // Takes the value from the next argument. A missing value, or one parseInteger
            // rejects, gives nullopt and the same message as an out-of-range number.
            const std::optional<long long> seconds =
                i + 1 < arguments.size() ? parseInteger(arguments[++i]) : std::nullopt;
            if (!seconds || *seconds < 1 || *seconds > 3600)
                throw UsageError("--timeout needs a number of seconds from 1 to 3600");
            request.timeoutSeconds = seconds;
        } else if (arguments[i].starts_with("--")) {
            throw UsageError("unknown option '" + arguments[i] + "'");
        } else {
            operands.push_back(arguments[i]);
        }
    }
    expectOperandCount(operands, 1, 1, "check");
    request.folder = operands.front();
    return request;
}

BookmarksRequest parseImportBookmarks(Arguments arguments) {
    expectOperandCount(arguments, 2, 2, "import-bookmarks");
    // FILE then DIR, the order BookmarksRequest holds them in.
    return {arguments[0], arguments[1], false};
}

BookmarksRequest parseExportBookmarks(Arguments arguments) {
    std::vector<std::string> operands;
    bool xbel = false;
    for (const std::string& argument : arguments) {
        if (argument == "--xbel")
            xbel = true;
        else if (argument.starts_with("--"))
            throw UsageError("unknown option '" + argument + "'");
        else
            operands.push_back(argument);
    }
    expectOperandCount(operands, 2, 2, "export-bookmarks");
    // The command line gives DIR FILE, so the operands are swapped into {file, folder}. --xbel may
    // appear anywhere.
    return {operands[1], operands[0], xbel};
}

// The field list comes from the record at run time, so the help always matches what
// parseFieldAssignment accepts.
std::string usageText() {
    return "Usage:\n"
           "  cardlinker-tool show FILE... [--json]\n"
           "  cardlinker-tool new PICTURE OUT.gif [FIELD=VALUE]...\n"
           "  cardlinker-tool set FILE FIELD=VALUE...\n"
           "  cardlinker-tool attach FILE PATH...\n"
           "  cardlinker-tool detach FILE NAME\n"
           "  cardlinker-tool extract FILE NAME OUTPUT\n"
           "  cardlinker-tool cipher encode|decode (--key KEY | --record-key) TEXT\n"
           "  cardlinker-tool check DIR [--json] [--timeout SECONDS]\n"
           "  cardlinker-tool import-bookmarks FILE DIR\n"
           "  cardlinker-tool export-bookmarks DIR FILE [--xbel]\n"
           "\n"
           "show --json prints one JSON object per line and file.\n"
           "check asks for the web address of every cardlinker in DIR and below it and\n"
           "prints a verdict per cardlinker: ok, moved, gone or unknown (--json: JSON Lines).\n"
           "import-bookmarks reads a browser's bookmark HTML or an XBEL file into the\n"
           "collections folder DIR (a folder per collection); export-bookmarks writes the\n"
           "collections below DIR as bookmark HTML, or as XBEL with --xbel.\n"
           "PICTURE is a GIF, JPEG or PNG of at most 468 x 60 pixels.\n"
           "VALUE is taken literally, or read from a file when written @path.\n"
           "FIELD is one of:\n" +
           fieldNameList() +
           "Exit status: 0 success, 1 wrong usage, 2 failure (for show: any FILE failed;\n"
           "the others are still shown).\n";
}

} // namespace cl::tool
