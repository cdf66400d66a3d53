#pragma once
// One function per command. Each parses its own operands (CommandLine.h) and throws UsageError or
// ToolFailure (ToolErrors.h) when it cannot finish.

#include "CommandLine.h"

#include <iosfwd>

namespace cl::tool {

void runShow(Arguments arguments, std::ostream& out);
void runNew(Arguments arguments, std::ostream& out);
void runSet(Arguments arguments, std::ostream& out);
void runAttach(Arguments arguments, std::ostream& out);
void runDetach(Arguments arguments, std::ostream& out);
void runExtract(Arguments arguments, std::ostream& out);
void runCipher(Arguments arguments, std::ostream& out);

} // namespace cl::tool
