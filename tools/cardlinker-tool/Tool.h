#pragma once
// The command dispatcher: runs one command and maps its outcome to an exit status.

#include <iosfwd>
#include <string>
#include <vector>

namespace cl::tool {

// 0 on success, 1 for wrong usage (usage text on `err`), 2 for any failure (one line on `err` for
// each).
int runTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace cl::tool
