#pragma once
// The document library as the commands need it: every failure becomes a ToolFailure whose message
// names the file.

#include "CommandLine.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"

#include <filesystem>
#include <vector>

namespace cl::tool {

// The cipher of the installation's record key (keys.ini next to the program).
FieldCipher loadRecordCipher();

// The record of a file that must be a cardlinker; reads only the start of the file.
CardlinkerRead readCardlinkerOrFail(const std::filesystem::path& file, const FieldCipher& recordCipher);

// A cardlinker loaded for editing.
CardlinkerDocument openCardlinkerOrFail(const std::filesystem::path& file, const FieldCipher& recordCipher);

void applyFieldAssignments(CardlinkerRecord& record, const std::vector<FieldAssignment>& fields);

// Writes through the atomic save; `source` supplies the stored attachments (empty for a new file).
void saveCardlinkerOrFail(CardlinkerDocument& document, const std::filesystem::path& source,
                          const std::filesystem::path& target, bool isNew, const FieldCipher& recordCipher);

} // namespace cl::tool
