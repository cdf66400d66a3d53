#pragma once
// Dates as cardlinkers store them in `created`.

#include <ctime>
#include <string>

namespace cl {

// The local date and time in the user's short date and long time format.
std::string dateTimeText(std::time_t time);

} // namespace cl
