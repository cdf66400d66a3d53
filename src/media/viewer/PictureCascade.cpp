#include "PictureCascade.h"

namespace cl {

QPoint PictureCascade::place(QSize window, const QRect& screen) {
    ++counter_;
    const QPoint at(screen.left() + screen.width() / 6 + counter_ * 20 - 20,
                    screen.top() + screen.height() / 6 + counter_ * 20 - 20);
    if (at.x() + window.width() > screen.right() + 1 || at.y() + window.height() > screen.bottom() + 1)
        counter_ = 0; // the next window is the first of a new cascade
    return at;
}

void PictureCascade::windowClosed() {
    if (counter_ > 0) --counter_;
}

} // namespace cl
