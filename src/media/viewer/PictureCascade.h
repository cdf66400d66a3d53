#pragma once
// Where picture windows open: each one 20 pixels right of and below the last, starting a sixth of
// the screen in from its top left corner; after a window that passes the screen's right or bottom
// edge the next one starts at the beginning again. Closing a window steps back by one.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace cl {

class PictureCascade {
public:
    QPoint place(QSize window, const QRect& screen);
    void windowClosed();
    int counter() const { return counter_; }

private:
    int counter_ = 0;
};

} // namespace cl
