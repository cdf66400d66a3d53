/*
 * Builds the player window and wires it both ways to the Mp3Player: buttons, shortcuts and the
 * slider call the player's commands, and the player's signals redraw the read-outs, slider and
 * meters or show and close the window. Placement docks the window under the visible main window.
 * PlaceWindows and the show and hide events call syncVuWindows, which creates, moves or closes
 * each VU window from its setting. Every widget given a hint gets this window as event filter, so
 * hovering also sends its tool tip to showHint.
 */
#include "Mp3Window.h"

#include "Mp3Placement.h"
#include "Mp3Player.h"
#include "PlayerIcons.h"

#include "core/dialogs/Placement.h"
#include "core/Settings.h"
#include "core/state/AppState.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace cl {

namespace {

const QString kLedStyle =
    QStringLiteral("QLabel { background: #050805; color: #46ff5a; border: 1px solid #2a332a; padding: 0 4px;"
                   " font: bold 9pt 'DejaVu Sans Mono'; }");
const QString kCaptionStyle = QStringLiteral("QLabel { color: #c8ccd4; font: 8pt; }");

// The main window the player docks under: the browser window, else the editor window.
std::optional<QRect> mainWindowFrame() {
    // The browser is checked first, so when both windows show the player docks under the browser.
    const AppState& state = appState();
    if (state.browserWindow && state.browserWindow->isVisible()) return state.browserWindow->frameGeometry();
    if (state.editorWindow && state.editorWindow->isVisible()) return state.editorWindow->frameGeometry();
    return std::nullopt;
}

QString meterHint(const std::string& setting) {
    // The hint names what a click will do, the opposite of the current setting.
    return isYes(setting) ? QStringLiteral("Click to deactivate") : QStringLiteral("Click to activate");
}

} // namespace

Tmp3Form::Tmp3Form(Mp3Player& player, QWidget* parent)
    : QWidget(parent, Qt::Tool), player_(player),
      equaliserWindow_(std::make_unique<EqualiserWindow>(player.equaliser(), player.settings())) {
    setWindowTitle(QStringLiteral("MP3 Player"));
    // Showing the window does not take activation from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kClientSize);
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(36, 40, 48));
    setPalette(dark);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 6, 4);
    outer->setSpacing(6);
    leftMeter_ = new LevelMeterBar(this);
    rightMeter_ = new LevelMeterBar(this);
    for (LevelMeterBar* meter : {leftMeter_, rightMeter_}) {
        meter->setFixedWidth(9);
        outer->addWidget(meter);
        // The filter forwards hover hints; the meters' tool tips are set later by
        // updateMeterHints.
        meter->installEventFilter(this);
    }
    connect(leftMeter_, &LevelMeterBar::clicked, this, [this] { toggleVu(true); });
    connect(rightMeter_, &LevelMeterBar::clicked, this, [this] { toggleVu(false); });

    auto* rows = new QVBoxLayout;
    rows->setSpacing(3);
    outer->addLayout(rows, 1);
    auto* readouts = new QHBoxLayout;
    readouts->setSpacing(4);
    bitrate_ = addReadout(QStringLiteral("bitrate:"), QStringLiteral("MP3 bitrate"), *readouts);
    frequency_ =
        addReadout(QStringLiteral("frequency:"), QStringLiteral("MP3 file sample frequency"), *readouts);
    totalTime_ =
        addReadout(QStringLiteral("total time:"), QStringLiteral("Total length of the MP3 file"), *readouts);
    elapsed_ = addReadout(QStringLiteral("elapsed:"), QStringLiteral("MP3 has played for this long so far"),
                          *readouts);
    readouts->addStretch(1);
    rows->addLayout(readouts);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(2);
    play_ =
        addButton(playerIcon(PlayerIcon::Play), QStringLiteral("Play"), QStringLiteral("Play"), *controls);
    pause_ = addButton(playerIcon(PlayerIcon::Pause), QStringLiteral("Pause"),
                       QStringLiteral("Pause (Space)"), *controls);
    stop_ =
        addButton(playerIcon(PlayerIcon::Stop), QStringLiteral("Stop"), QStringLiteral("Stop"), *controls);
    next_ = addButton(playerIcon(PlayerIcon::Next), QStringLiteral("Next"), QStringLiteral("Next track"),
                      *controls);
    controls->addSpacing(6);
    slider_ = new QSlider(Qt::Horizontal, this);
    // Slider values are seconds, so a page click moves the position by 10 seconds.
    slider_->setPageStep(10);
    slider_->setEnabled(false);
    hint(*slider_, QStringLiteral("Drag the handle to change the position in the MP3 file"));
    controls->addWidget(slider_, 1);
    controls->addSpacing(6);
    // ID and EQ get a null icon and therefore show their text.
    id_ = addButton({}, QStringLiteral("ID"), QStringLiteral("Click to view MP3 id information"), *controls);
    eq_ = addButton({}, QStringLiteral("EQ"), QStringLiteral("Click to access the equalizer"), *controls);
    rows->addLayout(controls);

    connect(play_, &QToolButton::clicked, &player_, &Mp3Player::PlayButton);
    connect(pause_, &QToolButton::clicked, &player_, &Mp3Player::PauseButton);
    connect(stop_, &QToolButton::clicked, &player_, &Mp3Player::StopButton);
    connect(next_, &QToolButton::clicked, &player_, &Mp3Player::NextButton);
    connect(id_, &QToolButton::clicked, &player_, &Mp3Player::ShowId);
    connect(eq_, &QToolButton::clicked, this, &Tmp3Form::ToggleEqualiser);
    connect(slider_, &QSlider::sliderPressed, &player_, &Mp3Player::SliderPressed);
    // The position is sent only at release, so a drag does not seek while it moves.
    connect(slider_, &QSlider::sliderReleased, this, [this] { player_.SliderReleased(slider_->value()); });
    connect(slider_, &QSlider::actionTriggered, this, [this](int action) {
        // Keys and clicks beside the handle move it at once; a drag ends with its release.
        if (action != QAbstractSlider::SliderMove) player_.SeekTo(slider_->sliderPosition());
    });
    // Space and the media play/pause key both map to PauseButton.
    for (const auto& [key, command] :
         {std::pair{QKeySequence(Qt::Key_Space), &Mp3Player::PauseButton},
          std::pair{QKeySequence(Qt::Key_MediaTogglePlayPause), &Mp3Player::PauseButton},
          std::pair{QKeySequence(Qt::Key_MediaPlay), &Mp3Player::PlayButton},
          std::pair{QKeySequence(Qt::Key_MediaStop), &Mp3Player::StopButton},
          std::pair{QKeySequence(Qt::Key_MediaNext), &Mp3Player::NextButton}})
        connect(new QShortcut(key, this), &QShortcut::activated, &player_, command);

    connect(&player_, &Mp3Player::readoutsChanged, this, &Tmp3Form::showPlayerState);
    connect(&player_, &Mp3Player::sliderChanged, this, &Tmp3Form::showSlider);
    connect(&player_, &Mp3Player::levelsChanged, this, [this](int left, int right) {
        leftMeter_->setLevel(left);
        rightMeter_->setLevel(right);
    });
    connect(&player_, &Mp3Player::showWindowRequested, this, &Tmp3Form::showFromPlayer);
    connect(&player_, &Mp3Player::closeWindowRequested, this, &QWidget::close);
    // The hints and read-outs are filled before the player sends any signal.
    updateMeterHints();
    showPlayerState();
}

Tmp3Form::~Tmp3Form() {
    // QPointer turns null once a VU window is destroyed, so only windows still alive are deleted
    // here.
    if (leftVu_) delete leftVu_.data();
    if (rightVu_) delete rightVu_.data();
}

QLabel* Tmp3Form::addReadout(const QString& caption, const QString& hintText, QHBoxLayout& row) {
    auto* label = new QLabel(caption, this);
    label->setStyleSheet(kCaptionStyle);
    auto* value = new QLabel(this);
    value->setStyleSheet(kLedStyle);
    value->setMinimumWidth(52);
    value->setAlignment(Qt::AlignCenter);
    hint(*label, hintText);
    hint(*value, hintText);
    row.addWidget(label);
    row.addWidget(value);
    row.addSpacing(4);
    return value;
}

QToolButton* Tmp3Form::addButton(const QIcon& icon, const QString& text, const QString& hintText,
                                 QHBoxLayout& row) {
    auto* button = new QToolButton(this);
    button->setText(text);
    // With a null icon the button keeps the text-only style.
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    button->setFixedSize(26, 22);
    // Clicking a button does not move keyboard focus to it; only Tab does.
    button->setFocusPolicy(Qt::TabFocus);
    hint(*button, hintText);
    row.addWidget(button);
    return button;
}

void Tmp3Form::hint(QWidget& widget, const QString& text) {
    widget.setToolTip(text);
    widget.installEventFilter(this);
}

bool Tmp3Form::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter events with showHint set and a non-empty tool tip are forwarded; every event then
    // passes on unchanged.
    if (event->type() == QEvent::Enter && showHint)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->toolTip().isEmpty())
            showHint(widget->toolTip());
    return QWidget::eventFilter(watched, event);
}

void Tmp3Form::showPlayerState() {
    const Mp3Player::Readouts& r = player_.readouts();
    bitrate_->setText(r.bitrate);
    frequency_->setText(r.frequency);
    totalTime_->setText(r.totalTime);
    elapsed_->setText(r.elapsed);
}

void Tmp3Form::showSlider() {
    // While the user holds the handle, the player's updates are skipped so the handle does not
    // jump back under the mouse.
    if (slider_->isSliderDown()) return;
    // Mirroring the player's state must not raise the slider's own signals, which would otherwise
    // be sent back to the player.
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, player_.sliderMaximum());
    slider_->setValue(player_.sliderValue());
    slider_->setEnabled(player_.sliderEnabled());
}

void Tmp3Form::showFromPlayer() {
    show();
    PlaceWindows();
    // The equaliser may stand over this window; it stays in front while it is open.
    if (!player_.canEqualise())
        equaliserWindow_->hide();
    else if (equaliserWindow_->isVisible())
        equaliserWindow_->raise();
}

void Tmp3Form::PlaceWindows() {
    const std::optional<QRect> main = mainWindowFrame();
    // Without a visible main window the position stays as it is, and syncVuWindows then closes
    // both VU windows.
    if (main)
        move(Mp3WindowPosition(*main, frameGeometry().size(), currentScreenGeometry(), currentTaskBarTop()));
    syncVuWindows(main);
}

void Tmp3Form::syncVuWindows(const std::optional<QRect>& main) {
    const Settings& s = player_.settings();
    for (const bool left : {true, false}) {
        QPointer<VuMeterWindow>& window = left ? leftVu_ : rightVu_;
        // A VU window is wanted only when this window is visible, a main window shows and its
        // setting is yes.
        const bool wanted = isVisible() && main && isYes(left ? s.useleftVU : s.userightVU);
        if (!wanted) {
            if (window) window->close();
            continue;
        }
        // Each VU window is created once and then reused through its QPointer until it is
        // destroyed.
        if (!window) window = new VuMeterWindow(left ? *leftMeter_ : *rightMeter_, *this, left);
        // The VU windows take the main window's height.
        window->setGeometry(VuWindowGeometry(*main, VuMeterWindow::kWidth, main->height(), left));
        window->show();
    }
}

void Tmp3Form::toggleVu(bool left) {
    std::string& setting = left ? player_.settings().useleftVU : player_.settings().userightVU;
    // Each click flips the setting between kYes and kNo, then re-places the windows so the VU
    // window appears or closes at once.
    setting = std::string(isYes(setting) ? kNo : kYes);
    updateMeterHints();
    PlaceWindows();
}

void Tmp3Form::updateMeterHints() {
    leftMeter_->setToolTip(meterHint(player_.settings().useleftVU));
    rightMeter_->setToolTip(meterHint(player_.settings().userightVU));
}

void Tmp3Form::ToggleEqualiser() {
    // EQ toggles the equaliser, and also only closes it when the engine cannot equalise.
    if (equaliserWindow_->isVisible() || !player_.canEqualise()) {
        equaliserWindow_->close();
        return;
    }
    const Settings& s = player_.settings();
    // The browser's frame is used whenever a browser window exists, even a hidden one; otherwise
    // the visible main window, else this window's own frame.
    const std::optional<QRect> browser = appState().browserWindow
                                             ? std::optional<QRect>(appState().browserWindow->frameGeometry())
                                             : mainWindowFrame();
    const QRect near = browser.value_or(frameGeometry());
    equaliserWindow_->open(
        EqualiserPosition(s.EQTop, s.EQLeft, near, appState().logoOffset, currentScreenGeometry().width()));
}

void Tmp3Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Passing no main frame makes every VU window close.
    syncVuWindows(std::nullopt);
}

void Tmp3Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncVuWindows(mainWindowFrame());
}

void Tmp3Form::closeEvent(QCloseEvent* event) {
    if (leftVu_) leftVu_->close();
    if (rightVu_) rightVu_->close();
    // The VU windows close before the player hears of the closing, and the close is always
    // accepted.
    player_.WindowClosed();
    event->accept();
}

} // namespace cl
