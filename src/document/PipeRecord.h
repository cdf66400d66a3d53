#pragma once
// Several values in one text: "| a | b | c | ". Field 1 is the text before the first bar, so the
// first value is field 2; a missing field is empty. Nothing is escaped: writers remove bars from
// values the user typed before building.

#include <string>
#include <string_view>
#include <vector>

namespace cl {

std::string BuildPipeRecord(const std::vector<std::string>& values);
std::string PipeField(std::string_view text, int n);
std::string withoutBars(std::string_view text);

} // namespace cl
