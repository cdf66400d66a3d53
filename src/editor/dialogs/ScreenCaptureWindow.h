#pragma once
// The screen capture window: the whole screen as a still picture, over which the user drags the
// rectangle to keep. The kept part goes to the clipboard.

#include <QImage>
#include <QWidget>

#include <functional>

namespace cl {

class UserDialogs;

// The rectangle between two corners a drag went through, inside `bounds`, both corners included.
QRect DraggedRectangle(QPoint from, QPoint to, const QRect& bounds);

class ScreenCaptureWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScreenCaptureWindow(const QImage& screen, QWidget* parent = nullptr);

    // The part chosen by the last drag; empty until one ended.
    QImage captured() const { return captured_; }
    QRect selection() const { return selection_; }

signals:
    void finished(bool captured);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finish(bool captured);

    QImage screen_;
    QImage captured_;
    QPoint anchor_;
    QRect selection_;
    bool dragging_ = false;
    bool finished_ = false;
};

// The desktop's picture; empty where the desktop gives none.
QImage GrabDesktop();

// Shows the window over the whole screen until the user has dragged a rectangle (it then goes to
// the clipboard) or pressed Escape. Without a desktop picture it says so and gives false.
bool CaptureScreenToClipboard(UserDialogs& dialogs, const std::function<QImage()>& grab = GrabDesktop);

} // namespace cl
