#pragma once
// The player window: a slim window docked under the main window with the bitrate, frequency, total
// and elapsed read-outs, the position slider, Play/Pause/Stop/Next, "ID", "EQ" and the two level
// meters. It shows the Mp3Player's state and passes the user's commands to it.

#include "EqualiserWindow.h"
#include "LevelMeterBar.h"
#include "VuMeterWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace cl {

class Mp3Player;

class Tmp3Form : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{560, 56};

    explicit Tmp3Form(Mp3Player& player, QWidget* parent = nullptr);
    ~Tmp3Form() override;

    // Where the window's hints go besides its tool tips (the browser window's hint display).
    std::function<void(const QString&)> showHint;

    QLabel* bitrateReadout() const { return bitrate_; }
    QLabel* frequencyReadout() const { return frequency_; }
    QLabel* totalTimeReadout() const { return totalTime_; }
    QLabel* elapsedReadout() const { return elapsed_; }
    QSlider* positionSlider() const { return slider_; }
    QToolButton* playButton() const { return play_; }
    QToolButton* pauseButton() const { return pause_; }
    QToolButton* stopButton() const { return stop_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* idButton() const { return id_; }
    QToolButton* eqButton() const { return eq_; }
    LevelMeterBar* leftMeter() const { return leftMeter_; }
    LevelMeterBar* rightMeter() const { return rightMeter_; }
    EqualiserWindow* equaliserWindow() const { return equaliserWindow_.get(); }
    VuMeterWindow* vuWindow(bool left) const { return left ? leftVu_.data() : rightVu_.data(); }

    // Under the visible main window, with the enabled VU windows beside it.
    void PlaceWindows();
    void ToggleEqualiser();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The level meter windows go and come with the player window.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addReadout(const QString& caption, const QString& hint, QHBoxLayout& row);
    QToolButton* addButton(const QIcon& icon, const QString& text, const QString& hint, QHBoxLayout& row);
    void hint(QWidget& widget, const QString& text);
    void showPlayerState();
    void showSlider();
    void showFromPlayer();
    void toggleVu(bool left);
    void updateMeterHints();
    void syncVuWindows(const std::optional<QRect>& main);

    Mp3Player& player_;
    QLabel* bitrate_ = nullptr;
    QLabel* frequency_ = nullptr;
    QLabel* totalTime_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QSlider* slider_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* stop_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* id_ = nullptr;
    QToolButton* eq_ = nullptr;
    LevelMeterBar* leftMeter_ = nullptr;
    LevelMeterBar* rightMeter_ = nullptr;
    std::unique_ptr<EqualiserWindow> equaliserWindow_;
    QPointer<VuMeterWindow> leftVu_;
    QPointer<VuMeterWindow> rightVu_;
};

} // namespace cl
