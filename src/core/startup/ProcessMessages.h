#pragma once
// Waiting without freezing the interface, and finding the program's own windows.

#include <QWidget>

namespace cl {

// Processes pending events until the time has passed; other handlers run meanwhile.
void ProcessMessagesFor(int seconds, int milliseconds);

// The first existing top-level window of the class, or none.
QWidget* FindOpenWindowOfClass(const char* className);
template <typename Window> Window* FindOpenWindowOfClass() {
    return static_cast<Window*>(FindOpenWindowOfClass(Window::staticMetaObject.className()));
}

} // namespace cl
