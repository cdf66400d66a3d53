#pragma once
// Driving modal windows from a test: the action runs once the next modal window is up.

#include <QWidget>

#include <functional>

namespace cl::test {

void whenModalShows(std::function<void(QWidget*)> action);

// Clicks the push button with the caption in the next modal window.
void answerNextModal(const QString& caption);

} // namespace cl::test
