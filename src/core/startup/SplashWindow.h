#pragma once
// The splash window shown while the program starts: a picture, the version line and the progress
// of building the collection menus.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace cl {

// Cuts `text` from its end until it fits `width` pixels in `font`, then appends "...".
QString fitVersionLine(const QString& text, const QFont& font, int width);

// Centred on the screen, or on the spot where the browser window will appear.
QPoint splashPosition(bool startHidden, QPoint browserPosition, QSize splash, QRect screen);

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{528, 204};
    explicit TSplashForm(const QString& versionLine, QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    QProgressBar* channelProgress() const { return channels_; }
    QProgressBar* menuProgress() const { return menus_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_;
    QProgressBar* channels_;
    QProgressBar* menus_;
};

// A borderless window showing the optional greeting picture at its own size, centred.
class GreetingWindow : public QWidget {
    Q_OBJECT
public:
    explicit GreetingWindow(const QImage& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace cl
