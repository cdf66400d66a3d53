/*
 * Polls from the event loop every 10 ms until a visible modal widget is active, then runs the
 * test's action on it once; answerNextModal uses this to press a button by its caption.
 */
#include "UiTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace cl::test {

void whenModalShows(std::function<void(QWidget*)> action) {
    QTimer::singleShot(10, [action] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible())
            action(w);
        else
            whenModalShows(action);
    });
}

void answerNextModal(const QString& caption) {
    whenModalShows([caption](QWidget* w) {
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == caption && b->isVisible()) {
                b->click();
                return;
            }
        // If no visible button has that exact caption, the window is closed instead, so the test
        // does not hang on it.
        w->close();
    });
}

} // namespace cl::test
