#pragma once
// The screen capture's second step: the whole screen as a picture, full screen and on top, where
// the user drags the rectangle to keep. Escape, or a click without a rectangle, keeps nothing.

#include <QImage>
#include <QPoint>
#include <QWidget>

class QRubberBand;

namespace cl {

class CaptureArea : public QWidget {
    Q_OBJECT
public:
    explicit CaptureArea(QImage screen, QWidget* parent = nullptr);

    // Shows the window until the user has chosen; the chosen part of `screen` (also put on the
    // clipboard), or a null picture.
    static QImage Choose(const QImage& screen);

    const QImage& chosen() const { return chosen_; }

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage screen_;
    QImage chosen_;
    QPoint origin_;
    QRubberBand* band_;
    bool dragging_ = false;
};

} // namespace cl
