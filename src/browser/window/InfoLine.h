#pragma once
// The hub's one-line status display. A new text restarts the hint timer; when it fires, the line is
// cleared. The text is drawn large and scaled down, which smooths it on any skin.

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

namespace cl {

// The text drawn in Arial 16 at (20, 15) on a white 700 x 60 picture, scaled down to 350 x 30.
QImage RenderInfoLine(const QString& text);

class InfoLine : public QObject {
    Q_OBJECT
public:
    static constexpr int kClearAfterMs = 6000;

    explicit InfoLine(QObject* parent = nullptr);

    // The same text as the one shown is ignored (and does not restart the timer).
    void show(const QString& text);
    const QString& text() const { return text_; }
    const QImage& picture() const { return picture_; }
    QTimer& hintTimer() { return hintTimer_; }

signals:
    void changed();

private:
    void set(const QString& text);

    QString text_;
    QImage picture_;
    QTimer hintTimer_;
};

} // namespace cl
