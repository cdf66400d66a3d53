// show: everything a reader learns from cardlinker files, as JSON Lines or as text for a person.
// A file that cannot be shown is reported and the next one is shown.

#include "base/Text.h"
#include "Commands.h"
#include "document/AttachmentContainer.h"
#include "DocumentAccess.h"
#include "JsonLine.h"
#include "ToolErrors.h"

#include <algorithm>
#include <ctime>
#include <ostream>
#include <sstream>
#include <sys/stat.h>

namespace cl::tool {

namespace {

// Holds everything shown for one file, gathered before any of it is written, so a file that fails
// part way prints nothing.
struct CardlinkerReport {
    std::filesystem::path file;
    CardlinkerRecord record;
    bool quickTest = false;
    std::string lastModified;
    std::vector<AttachmentEntry> attachments;
};

// Returns an empty string when stat fails; otherwise the modification time in local time, in the
// form YYYY-MM-DD HH:MM:SS.
std::string lastModifiedText(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

CardlinkerReport gatherReport(const std::filesystem::path& file, const FieldCipher& cipher) {
    // Throws when the file cannot be read as a cardlinker; runShow catches that for each file and
    // goes on.
    const CardlinkerRead read = readCardlinkerOrFail(file, cipher);
    CardlinkerReport report{file, read.record, read.quickTest, lastModifiedText(file), {}};
    // Copies the entries out in index order.
    const AttachmentIndex index = ReadAttachmentIndex(file);
    for (size_t i = 0; i < index.size(); ++i)
        report.attachments.push_back(index.entry(i));
    return report;
}

// One line of JSON Lines.
std::string jsonLine(const CardlinkerReport& report) {
    JsonLine object;
    // jsonString re-encodes a path that is not UTF-8 as Windows-1252, so the line stays valid
    // JSON.
    object.add("file", report.file.native());
    for (const std::string& name : CardlinkerRecord::fieldNames())
        object.add(name, report.record.field(name).value_or(""));
    object.add("isCardlinker", report.quickTest);
    object.add("lastModified", report.lastModified);
    JsonArray attachments;
    for (const AttachmentEntry& entry : report.attachments)
        attachments.append(JsonLine()
                               .add("name", entry.name)
                               .add("offset", entry.offsetValue())
                               .add("size", entry.sizeValue())
                               .add("info", entry.infoText())
                               .add("storage", entry.storage)
                               .text());
    // The array text is finished JSON and goes in unquoted; with no attachments it is [].
    object.addJson("attachments", attachments.text());
    return object.text() + '\n';
}

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
size_t displayWidth(std::string_view text) {
    // Counts only bytes that are not continuation bytes, so "é" (two bytes) counts as 1. Wide
    // characters and combining marks are not allowed for.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(std::string_view text, size_t width) {
    std::string out(text);
    // The min keeps the subtraction from wrapping: text wider than width gets no padding instead
    // of a huge count.
    out.append(width - std::min(width, displayWidth(text)), ' ');
    return out;
}

// "label: value", further lines of the value indented under the first.
void writeTextField(std::ostream& out, std::string_view label, std::string_view value, size_t labelWidth) {
    const std::vector<std::string> lines = splitLines(value);
    // A value with no lines prints the bare label without padding.
    if (lines.empty()) {
        out << label << ":\n";
        return;
    }
    out << padded(std::string(label) + ":", labelWidth) << lines.front() << '\n';
    for (size_t i = 1; i < lines.size(); ++i)
        out << std::string(labelWidth, ' ') << lines[i] << '\n';
}

std::string oneLine(std::string_view text) {
    std::string joined;
    for (const std::string& line : splitLines(text))
        joined += (joined.empty() ? "" : " / ") + line;
    return joined;
}

void writeAttachmentTable(std::ostream& out, const std::vector<AttachmentEntry>& attachments) {
    // The first row is the header, and its size sets the number of columns used for the widths.
    std::vector<std::vector<std::string>> rows{{"name", "size", "offset", "storage", "info"}};
    for (const AttachmentEntry& entry : attachments)
        rows.push_back(
            {decodeText(entry.name), entry.size, entry.offset, entry.storage, oneLine(entry.infoText())});
    std::vector<size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], displayWidth(row[column]));
    for (const auto& row : rows) {
        // Each cell is padded to its column width plus one and preceded by a space. Rows are
        // therefore indented by two spaces, and columns are at least two spaces apart.
        std::string line = " ";
        for (size_t column = 0; column < row.size(); ++column)
            line += ' ' + padded(row[column], widths[column] + 1);
        // Trims the padding of the last column.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

std::string textReport(const CardlinkerReport& report) {
    // The label column is the longest label plus 2, leaving room for the colon and at least one
    // space. With a 12-character longest label it is 14, so "isCardlinker:" is followed by one
    // space.
    size_t labelWidth = std::string_view("isCardlinker").size();
    for (const std::string& name : CardlinkerRecord::fieldNames())
        labelWidth = std::max(labelWidth, name.size());
    labelWidth += 2;
    std::ostringstream out;
    writeTextField(out, "file", report.file.native(), labelWidth);
    writeTextField(out, "isCardlinker", report.quickTest ? "yes" : "no", labelWidth);
    writeTextField(out, "lastModified", report.lastModified, labelWidth);
    for (const std::string& name : CardlinkerRecord::fieldNames())
        writeTextField(out, name, report.record.field(name).value_or(""), labelWidth);
    writeTextField(out, "attachments",
                   report.attachments.empty() ? "none" : std::to_string(report.attachments.size()),
                   labelWidth);
    // The count line comes first, and the table follows it only when there are entries.
    if (!report.attachments.empty()) writeAttachmentTable(out, report.attachments);
    return out.str();
}

} // namespace

void runShow(Arguments arguments, std::ostream& out, std::ostream& err) {
    const ShowRequest request = parseShow(arguments);
    const FieldCipher cipher = loadRecordCipher();
    // anyShown only decides whether a blank line goes before a text report; anyFailed becomes the
    // exit status.
    bool anyShown = false;
    bool anyFailed = false;
    for (const std::filesystem::path& file : request.files) {
        std::string shown;
        try {
            // The whole report is built into shown before anything is written, so an exception
            // while gathering or formatting leaves no partial output.
            const CardlinkerReport report = gatherReport(file, cipher);
            // A blank line between the reports a person reads.
            shown = request.json ? jsonLine(report) : (anyShown ? "\n" : "") + textReport(report);
        } catch (const std::exception& failure) {
            // In order with what was shown before it when both streams go to one terminal.
            out.flush();
            // Writes one error line for each failing file, and the loop goes on with the next
            // file.
            reportError(err, failure.what());
            anyFailed = true;
            continue;
        }
        out << shown;
        anyShown = true;
    }
    // Carries no message because each failure was already reported; runTool only turns it into the
    // failure status.
    if (anyFailed) throw FailuresReported();
}

} // namespace cl::tool
