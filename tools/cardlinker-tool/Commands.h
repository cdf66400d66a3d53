#pragma once
// One function per command. Each parses its own operands (CommandLine.h) and throws UsageError or
// ToolFailure (ToolErrors.h) when it cannot finish; `err` is for a command that reports failures
// one by one and goes on.

#include "CommandLine.h"

#include <iosfwd>

namespace cl::tool {

void runShow(Arguments arguments, std::ostream& out, std::ostream& err);
void runNew(Arguments arguments, std::ostream& out, std::ostream& err);
void runSet(Arguments arguments, std::ostream& out, std::ostream& err);
void runAttach(Arguments arguments, std::ostream& out, std::ostream& err);
void runDetach(Arguments arguments, std::ostream& out, std::ostream& err);
void runExtract(Arguments arguments, std::ostream& out, std::ostream& err);
void runCipher(Arguments arguments, std::ostream& out, std::ostream& err);
void runCheck(Arguments arguments, std::ostream& out, std::ostream& err);
void runImportBookmarks(Arguments arguments, std::ostream& out, std::ostream& err);
void runExportBookmarks(Arguments arguments, std::ostream& out, std::ostream& err);

} // namespace cl::tool
