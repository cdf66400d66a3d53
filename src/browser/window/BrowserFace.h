#pragma once
// The hub's painted face: the state is painted onto an off-screen picture, which is copied to the
// screen. It reports what the pointer does over the hot spots and keeps nothing else.

#include "browser/window/FacePainter.h"

#include <QImage>
#include <QWidget>

namespace cl {

class BrowserFace : public QWidget {
    Q_OBJECT
public:
    explicit BrowserFace(QWidget* parent = nullptr);

    const FaceState& state() const { return state_; }
    // Changes the state and paints the off-screen picture again.
    template <typename Change> void change(Change&& change) {
        change(state_);
        redraw();
    }
    // A change that shows only inside `area` (the running ticker) paints only that much again.
    template <typename Change> void change(const QRect& area, Change&& change) {
        change(state_);
        redraw(area);
    }
    void redraw(const QRect& area = {});
    const QImage& picture() const { return picture_; }
    HotSpotConditions conditions() const;

signals:
    void hovered(cl::HotSpot spot);
    void pressed(cl::HotSpot spot, Qt::MouseButton button, QPoint globalPosition);
    void clicked(cl::HotSpot spot, Qt::MouseButton button, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hover(HotSpot spot);

    FaceState state_;
    QImage picture_;
    HotSpot pressedSpot_ = HotSpot::None;
};

} // namespace cl
