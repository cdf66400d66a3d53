/*
 * Builds and drives the remote's face: the constructor lays out the top buttons, one row of
 * button, lamp and label per channel, and the lower button row, and wires every press to the
 * RemoteControl. refresh, run at construction and on each changed signal, copies the control's
 * labels, lamp states, button pictures and on-top flag onto the widgets. Drags move the whole
 * frameless window, and hovering over a button, label or the Auto Surf lamp sends its tool tip to
 * the hub through the showHint hook. However the window closes, it emits closing first and then
 * deletes itself.
 */
#include "remote/window/RemoteWindow.h"

#include "core/dialogs/InfoDialog.h"
#include "core/state/AppState.h"
#include "prefs/autosurf/ChannelDefinitions.h"
#include "remote/window/RemoteControl.h"
#include "remote/window/RemotePlacement.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace cl {

namespace {

// The places on the remote's face.
constexpr QRect kChannelPanel{12, 36, 137, 228};
// Row tops step by kRowHeight: the first row sits at 41 and the tenth at 41 + 9 × 22 = 239, so its
// 16-pixel row ends at 255, inside the panel drawn from 36 to 264.
constexpr int kFirstRowTop = 41;
constexpr int kRowHeight = 22;
constexpr int kLowerButtonsTop = 274;
// Lower buttons sit kLowerButtonStep apart from x = 12: slot 4 starts at 12 + 4 × 28 = 124 and
// ends at 148, within the 161-pixel width.
constexpr int kLowerButtonSide = 24;
constexpr int kLowerButtonStep = 28;

const QColor kLampOff(0x3A, 0x3F, 0x47);
const QColor kChannelLampLit(0xFF, 0x3B, 0x30);
const QColor kAutoSurfRunning(0x3B, 0xE0, 0x5C);
const QColor kAutoSurfStepping(0xFF, 0xD6, 0x3A);

// Dynamic property on each lower button holding the picture it shows, read back by buttonPicture.
const char* kPictureProperty = "remotePicture";

} // namespace

RemoteLamp::RemoteLamp(QWidget* parent) : QWidget(parent), color_(kLampOff) {
    setFixedSize(10, 10);
}

void RemoteLamp::setColor(const QColor& color) {
    // Same colour: no repaint is scheduled.
    if (color == color_) return;
    color_ = color;
    update();
}

void RemoteLamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient is lighter at (4, 4) and fades to the plain colour 6 pixels out, giving the
    // lamp an upper-left glow.
    QRadialGradient glow(QPointF(4, 4), 6);
    glow.setColorAt(0, color_.lighter(160));
    glow.setColorAt(1, color_);
    p.setPen(QPen(QColor(0x15, 0x18, 0x1C), 1));
    p.setBrush(glow);
    // The half-pixel offset keeps the 1-pixel outline of the 9 × 9 circle inside the 10 × 10
    // widget.
    p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
}

TremoteForm::TremoteForm(RemoteControl& control, const QImage& skin, const QString& skinName, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), control_(control), skin_(skin),
      skinName_(skinName) {
    // The window deletes itself once closed; the session's QPointer then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cardlinker Remote"));
    setFixedSize(kRemoteSize);
    setMask(RemoteOutline());
    setCursor(Qt::SizeAllCursor);

    menuButton_ = makeButton({22, 12, 22, 16}, QStringLiteral("Click to activate menu"));
    menuButton_->setText(QStringLiteral("\u2261"));
    minimiseButton_ = makeButton({102, 12, 16, 16}, QStringLiteral("Minimize Cardlinker"));
    minimiseButton_->setText(QStringLiteral("_"));
    closeButton_ = makeButton({122, 12, 16, 16}, QStringLiteral("Close Remote Control..."));
    closeButton_->setText(QStringLiteral("x"));
    for (QToolButton* small : {menuButton_, minimiseButton_, closeButton_})
        small->setStyleSheet(QStringLiteral("QToolButton { background: #D9DDE3; color: #22262E; border: 1px "
                                            "solid #2B313A; border-radius: 3px; font: bold 9px; }"));
    connect(menuButton_, &QToolButton::clicked, this, &TremoteForm::OpenMenu);
    connect(minimiseButton_, &QToolButton::clicked, &control_, &RemoteControl::Minimise);
    // closeRequested goes out before close, so the remote is marked inactive before closing saves
    // the settings.
    connect(closeButton_, &QToolButton::clicked, this, [this] {
        emit closeRequested();
        close();
    });

    for (int index = 0; index < kChannelCount; ++index) {
        const int number = channelNumber(index);
        const int top = kFirstRowTop + index * kRowHeight;
        QToolButton* button = makeButton({18, top, 20, 16}, QStringLiteral("Channel %1").arg(number));
        button->setIcon(QPixmap::fromImage(ChannelButtonPicture(number)));
        button->setIconSize({20, 16});
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        // A right click arrives as customContextMenuRequested and reaches RightPressChannel
        // instead of opening a menu.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // These connections use control_ as their context, so they are dropped if the control goes
        // before the buttons.
        connect(button, &QToolButton::clicked, &control_, [this, number] { control_.PressChannel(number); });
        connect(button, &QToolButton::customContextMenuRequested, &control_,
                [this, number] { control_.RightPressChannel(number); });
        channelButtons_[index] = button;
        auto* lamp = new RemoteLamp(this);
        lamp->move(43, top + 3);
        channelLamps_[index] = lamp;
        auto* label = new QLabel(this);
        label->setGeometry(58, top, 72, 16);
        label->setFont(QFont(QStringLiteral("Arial"), 8));
        label->setStyleSheet(QStringLiteral("QLabel { color: #E8F1FF; background: transparent; }"));
        // The labels and the Auto Surf lamp are filtered too, so their hints also reach the info
        // line.
        label->installEventFilter(this);
        channelLabels_[index] = label;
    }
    autoSurfLamp_ = new RemoteLamp(this);
    autoSurfLamp_->move(134, 41);
    autoSurfLamp_->setToolTip(QStringLiteral("Auto Surf mode"));
    autoSurfLamp_->installEventFilter(this);

    // Slots 0 to 4 run from left to right: Auto Surf, Hide/Show, Capture, Screen Saver and Quit.
    const auto lower = [this](int slot, const QString& hint) {
        return makeButton(
            {12 + slot * kLowerButtonStep, kLowerButtonsTop, kLowerButtonSide, kLowerButtonSide}, hint);
    };
    autoSurfButton_ = lower(0, QStringLiteral("Start Auto Surf"));
    hideShowButton_ = lower(1, QStringLiteral("Hide Browser"));
    captureButton_ = lower(2, QStringLiteral("Capture from Web Browser"));
    saverButton_ = lower(3, QStringLiteral("Activate Screen Saver"));
    quitButton_ = lower(4, QStringLiteral("Quit Cardlinker"));
    connect(autoSurfButton_, &QToolButton::clicked, &control_, &RemoteControl::PressAutoSurf);
    connect(hideShowButton_, &QToolButton::clicked, &control_, &RemoteControl::PressHideShow);
    connect(captureButton_, &QToolButton::clicked, &control_, &RemoteControl::PressCapture);
    connect(saverButton_, &QToolButton::clicked, &control_, &RemoteControl::PressScreenSaver);
    connect(quitButton_, &QToolButton::clicked, &control_, &RemoteControl::PressQuit);

    exitAction_ = new QAction(QStringLiteral("Exit"), this);
    // Added to the window so Ctrl+Q works while the remote is active; the pop-up menu reuses this
    // same action.
    exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exitAction_, &QAction::triggered, &control_, &RemoteControl::Exit);
    addAction(exitAction_);

    connect(&control_, &RemoteControl::changed, this, &TremoteForm::refresh);
    refresh();
}

// The file name stands in quotes between two groups of line breaks.
QString TremoteForm::missingSkinMessage(const QString& fileName) {
    const QString lines = QStringLiteral("\n\r\n\r");
    return QStringLiteral("Could not locate ") + lines + QLatin1Char('"') + fileName + QLatin1Char('"') +
           lines + QStringLiteral("in the Skins directory. Select another skin...");
}

// Every button is kept from taking focus and gets the filter that sends its hint to the info line.
QToolButton* TremoteForm::makeButton(const QRect& place, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setGeometry(place);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->installEventFilter(this);
    return button;
}

// Looked up by channel number through channelIndex into the arrays the constructor filled by
// index.
QToolButton* TremoteForm::channelButton(int number) const {
    return channelButtons_[channelIndex(number)];
}
QLabel* TremoteForm::channelLabel(int number) const {
    return channelLabels_[channelIndex(number)];
}
RemoteLamp* TremoteForm::channelLamp(int number) const {
    return channelLamps_[channelIndex(number)];
}

QImage TremoteForm::buttonPicture(const QToolButton* button) {
    return button->property(kPictureProperty).value<QImage>();
}

// The picture depends on coloredButtons, so each refresh redraws the lower buttons after that
// setting changes; the background colour is derived from the same picture by ButtonBackground.
void TremoteForm::setPicture(QToolButton* button, RemoteButton role) {
    const QImage picture = RemoteButtonPicture(role, control_.coloredButtons());
    button->setProperty(kPictureProperty, picture);
    button->setIcon(QPixmap::fromImage(picture));
    button->setIconSize(picture.size());
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid #1E2228; border-radius: 4px; }"
                       "QToolButton:pressed { border: 2px solid #1E2228; }")
            .arg(ButtonBackground(picture).name()));
}

// Runs on every changed signal of the control and once from the constructor, so the face is filled
// before any change arrives.
void TremoteForm::refresh() {
    for (int index = 0; index < kChannelCount; ++index) {
        const int number = channelNumber(index);
        const ChannelLabel& label = control_.label(number);
        channelLabels_[index]->setText(label.text);
        channelLabels_[index]->setToolTip(label.hint);
        channelLamps_[index]->setColor(control_.lampLit(number) ? kChannelLampLit : kLampOff);
    }
    switch (control_.autoSurfLamp()) {
    case AutoSurfLamp::Off:
        autoSurfLamp_->setColor(kLampOff);
        break;
    case AutoSurfLamp::Running:
        autoSurfLamp_->setColor(kAutoSurfRunning);
        break;
    case AutoSurfLamp::Stepping:
        autoSurfLamp_->setColor(kAutoSurfStepping);
        break;
    }
    const bool running = control_.autoSurfRunning();
    setPicture(autoSurfButton_, running ? RemoteButton::StopAutoSurf : RemoteButton::StartAutoSurf);
    autoSurfButton_->setToolTip(control_.autoSurfCaption());
    const HideShowState state = control_.hideShowState();
    setPicture(hideShowButton_, HideShowOffersHiding(state) ? RemoteButton::Hide : RemoteButton::Show);
    const QString caption = HideShowCaption(state);
    // The two preview states get their own hint; every other state uses HideShowCaption.
    hideShowButton_->setToolTip(state == HideShowState::HidePreviewWindows   ? QStringLiteral("Hide Previews")
                                : state == HideShowState::ShowPreviewWindows ? QStringLiteral("Show Previews")
                                                                             : caption);
    setPicture(captureButton_, RemoteButton::Capture);
    setPicture(saverButton_, RemoteButton::ScreenSaver);
    setPicture(quitButton_, RemoteButton::Quit);
    applyOnTop();
}

void TremoteForm::applyOnTop() {
    const bool onTop = control_.onTop();
    // Nothing happens when the flag already matches. Changing a window flag hides a shown window,
    // so it is shown again afterwards.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) show();
}

void TremoteForm::fillMenu(QMenu& menu) {
    // While the control is busy every entry is disabled, Exit included; the previews entry also
    // needs previewsMenuEnabled.
    const bool enabled = !control_.busy();
    const auto add = [&menu, enabled](const QString& caption, auto slot) {
        QAction* action = menu.addAction(caption, slot);
        action->setEnabled(enabled);
        return action;
    };
    add(control_.autoSurfCaption(), [this] { control_.PressAutoSurf(); });
    add(control_.browserMenuCaption(), [this] { control_.HideOrShowBrowser(); });
    add(control_.previewsMenuCaption(), [this] {
        control_.HideOrShowPreviews();
    })->setEnabled(enabled && control_.previewsMenuEnabled());
    add(QStringLiteral("Minimize"), [this] { control_.Minimise(); });
    menu.addSeparator();
    add(QStringLiteral("Capture From Browser..."), [this] { control_.PressCapture(); });
    add(QStringLiteral("Activate Screen Saver"), [this] { control_.PressScreenSaver(); });
    menu.addSeparator();
    QAction* onTop = add(QStringLiteral("Always On Top"), [this] { control_.ToggleOnTop(); });
    onTop->setCheckable(true);
    onTop->setChecked(control_.onTop());
    QAction* colored = add(QStringLiteral("Colored Buttons"), [this] { control_.ToggleColoredButtons(); });
    colored->setCheckable(true);
    colored->setChecked(control_.coloredButtons());
    add(QStringLiteral("Auto Surf Settings..."), [this] { control_.OpenAutoSurfSettings(); });
    add(QStringLiteral("Add Collection To Channels..."), [this] { control_.ConfigureChannels(); });
    menu.addSeparator();
    menu.addAction(exitAction_);
    exitAction_->setEnabled(enabled);
}

void TremoteForm::OpenMenu() {
    QMenu menu(this);
    fillMenu(menu);
    // Auto Surf pauses while the menu's blocking exec runs and resumes once it returns, whatever
    // was chosen.
    appState().callPauseAutoSurf();
    menu.exec(menuButton_->mapToGlobal(QPoint(10, 5)));
    appState().callResumeAutoSurf();
    // fillMenu may have disabled the shared exit action; enabling it again keeps the window's
    // Ctrl+Q shortcut working after the menu.
    exitAction_->setEnabled(true);
}

void TremoteForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Without a skin picture, a plain grey fills the face.
    if (skin_.isNull())
        p.fillRect(rect(), QColor(0x4A, 0x52, 0x5E));
    else
        p.drawImage(rect(), skin_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.setBrush(QColor(0x10, 0x16, 0x20, 200));
    // A dark, mostly opaque rounded panel is drawn over the skin behind the channel rows.
    p.drawRoundedRect(QRectF(kChannelPanel), 6, 6);
}

void TremoteForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // std::exchange returns the old flag, so only the first showing goes on. The missing-skin
    // report is posted to the event loop, so the show finishes before the dialog opens.
    if (std::exchange(shownOnce_, true)) return;
    if (skin_.isNull()) QTimer::singleShot(0, this, &TremoteForm::reportMissingSkin);
}

void TremoteForm::reportMissingSkin() {
    ShowInfoDialog(missingSkinMessage(skinName_), QStringLiteral("OK"));
    // Closing emits closing, so the session keeps the place and saves, as for any other close.
    close();
}

void TremoteForm::closeEvent(QCloseEvent* event) {
    // closing goes out before Qt handles the close, while the window still has its position.
    emit closing();
    QWidget::closeEvent(event);
}

void TremoteForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    // Offset of the click from the window's corner: a press at global (500, 300) with the window
    // at (450, 250) gives (50, 50); moving the pointer to (600, 320) then places the window at
    // (550, 270).
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void TremoteForm::mouseMoveEvent(QMouseEvent* event) {
    // Moves only while a left-button drag that started here is held.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void TremoteForm::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

// The hint of what the pointer is over shows on the hub's info line.
bool TremoteForm::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter events on widgets with a tool tip send a hint; every event is still passed on to
    // the base filter.
    if (event->type() == QEvent::Enter && control_.hooks.showHint) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !widget->toolTip().isEmpty()) control_.hooks.showHint(widget->toolTip());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cl
