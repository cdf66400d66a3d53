#pragma once

namespace cl::test {

// The program of a test that drives it on an X screen: dials before a launch with the program's own
// dialogs and prints how it ended and the settings it left ("connected|DSL|No|No|No").
int DialOnScreen();

} // namespace cl::test
