/*
 * Keeps guarded pointers to the hub's companion windows, so each loop skips any window already
 * destroyed; hideRemembering records what it hid, and restoreHidden shows exactly those again and
 * forgets them.
 */
#include "browser/window/Companions.h"

namespace cl {

QPoint CompanionPosition(QPoint browserTopLeft, int logoOffset) {
    return {browserTopLeft.x() + 60, browserTopLeft.y() + logoOffset + 280};
}

void Companions::place(QPoint browserTopLeft, int logoOffset) {
    const QPoint position = CompanionPosition(browserTopLeft, logoOffset);
    for (QWidget* window : {passwordWindow.data(), attachmentPanel.data()})
        if (window) window->move(position);
}

void Companions::closePanels() {
    for (QWidget* window : {passwordWindow.data(), attachmentPanel.data()})
        if (window && window->isVisible()) window->hide();
}

void Companions::hideRemembering() {
    for (QWidget* window :
         {passwordWindow.data(), attachmentPanel.data(), mp3Player.data(), hintPanel.data()})
        if (window && window->isVisible()) {
            // The hint panel is hidden but not remembered, so restoreHidden leaves it closed.
            if (window != hintPanel) hidden_.emplace_back(window);
            window->hide();
        }
}

void Companions::restoreHidden() {
    for (const auto& window : hidden_)
        if (window) window->show();
    hidden_.clear();
}

} // namespace cl
