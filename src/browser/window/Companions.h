#pragma once
// The windows that keep to the hub: the password window and the attachment panel sit below it, the
// MP3 player follows it, and all of them leave and come back with it.

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace cl {

// Where the password window and the attachment panel go: 60 to the right of the hub's left edge and
// 280 below its top, moved up by the logo offset.
QPoint CompanionPosition(QPoint browserTopLeft, int logoOffset);

class Companions {
public:
    QPointer<QWidget> passwordWindow;
    QPointer<QWidget> attachmentPanel;
    QPointer<QWidget> mp3Player;
    QPointer<QWidget> hintPanel;

    void place(QPoint browserTopLeft, int logoOffset);
    bool attachmentPanelVisible() const { return attachmentPanel && attachmentPanel->isVisible(); }
    // Hides the password window and the attachment panel.
    void closePanels();
    // Hides every companion that shows and remembers it; restoreHidden() shows them again.
    void hideRemembering();
    void restoreHidden();

private:
    std::vector<QPointer<QWidget>> hidden_;
};

} // namespace cl
