#pragma once
// "Final Ticker Appearance": the ticker text as the hub will run it, moving while animation is on.

#include <QTimer>
#include <QWidget>

namespace cl {

class TickerPreview : public QWidget {
    Q_OBJECT
public:
    explicit TickerPreview(QWidget* parent = nullptr);

    // The ticker text; the preview adds the two spaces that separate the runs.
    void setTickerText(const QString& text);
    QString shownText() const { return text_; }
    void setAnimated(bool on);
    bool animated() const { return timer_.isActive(); }
    void setLinkAddress(const QString& address) { address_ = address; }
    int offset() const { return offset_; }

signals:
    void clicked(const QString& address);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void step();

    QString text_;
    QString address_;
    int offset_ = 0;
    QTimer timer_;
};

} // namespace cl
