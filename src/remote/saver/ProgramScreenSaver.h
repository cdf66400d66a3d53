#pragma once
// The remote's screen saver button: asks the desktop's screen saver to start
// ("org.freedesktop.ScreenSaver" over D-Bus); where none answers, a blank full-screen window of our
// own stands in. Either way the saver counts as ended once the pointer has moved more than 7 pixels
// from where it was when the saver started.

#include "media/mp3/ScreenSaverEvents.h"

#include <QDBusConnection>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QDBusPendingCallWatcher;

namespace cl {

inline constexpr int kSaverPointerSlack = 7;

// True once the pointer is more than kSaverPointerSlack pixels away from `from`.
bool PointerLeftSaver(QPoint from, QPoint now);

// Our own saver: black over the whole screen, without a pointer; it ends when the pointer moves
// away, a key is pressed or a button clicked.
class TblankSaverForm : public QWidget {
    Q_OBJECT
public:
    explicit TblankSaverForm(QPoint pointerAtStart);

signals:
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void end();

    QPoint pointerAtStart_;
    bool ended_ = false;
};

class ProgramScreenSaver : public ScreenSaverEvents {
    Q_OBJECT
public:
    explicit ProgramScreenSaver(const QDBusConnection& bus, QObject* parent = nullptr);
    ~ProgramScreenSaver() override;

    // Where the pointer is (tests and other platforms may tell it otherwise).
    std::function<QPoint()> pointer;

    void Start();
    bool running() const { return running_; }
    TblankSaverForm* blankWindow() const { return blank_; }

private:
    void desktopAnswered(QDBusPendingCallWatcher* watcher);
    void showBlank();
    void checkPointer();
    void end();

    QDBusConnection bus_;
    QPointer<TblankSaverForm> blank_;
    QDBusPendingCallWatcher* pending_ = nullptr;
    QTimer pointerWatch_;
    QPoint pointerAtStart_;
    bool running_ = false;
};

} // namespace cl
