/*
 * Starts a screen saver and reports its start and end through the saverStarted and saverEnded
 * signals. Start records the pointer position, then asks the desktop over D-Bus to activate its
 * own saver. It shows a frameless black window instead when there is no bus connection, an error
 * reply, a false answer or no answer in time. Both paths start the same 200 ms pointer poll. end()
 * stops the poll, closes any black window and emits saverEnded once per run. running_ and pending_
 * together keep a second Start from overlapping a run or an unanswered call.
 */
#include "remote/saver/ProgramScreenSaver.h"

#include <QCursor>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace cl {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// A desktop that does not answer soon gets our own saver instead.
constexpr int kAnswerLimitMs = 2000;
// Polling period of checkPointer while either kind of saver runs.
constexpr int kPointerWatchMs = 200;

} // namespace

// Compares squared distances, so no square root is needed. With the slack of 7, a move from (100,
// 100) to (107, 100) gives 49 and does not count, while a move to (105, 105) gives 50 and does.
bool PointerLeftSaver(QPoint from, QPoint now) {
    const QPoint d = now - from;
    return d.x() * d.x() + d.y() * d.y() > kSaverPointerSlack * kSaverPointerSlack;
}

TblankSaverForm::TblankSaverForm(QPoint pointerAtStart)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      pointerAtStart_(pointerAtStart) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cardlinker Screen Saver"));
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    // The window covers the screen under the starting pointer, else the primary screen; with
    // neither, the geometry stays as Qt chose it.
    if (const QScreen* screen = QGuiApplication::screenAt(pointerAtStart)
                                    ? QGuiApplication::screenAt(pointerAtStart)
                                    : QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
}

void TblankSaverForm::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void TblankSaverForm::mouseMoveEvent(QMouseEvent* event) {
    if (PointerLeftSaver(pointerAtStart_, event->globalPosition().toPoint())) end();
}

void TblankSaverForm::mousePressEvent(QMouseEvent*) {
    end();
}

void TblankSaverForm::keyPressEvent(QKeyEvent*) {
    end();
}

void TblankSaverForm::end() {
    // std::exchange returns the old flag, so only the first of several ending inputs emits ended
    // and closes. With WA_DeleteOnClose, that close also deletes the form.
    if (std::exchange(ended_, true)) return;
    emit ended();
    close();
}

ProgramScreenSaver::ProgramScreenSaver(const QDBusConnection& bus, QObject* parent)
    : ScreenSaverEvents(parent), pointer([] { return QCursor::pos(); }), bus_(bus) {
    pointerWatch_.setInterval(kPointerWatchMs);
    connect(&pointerWatch_, &QTimer::timeout, this, &ProgramScreenSaver::checkPointer);
}

ProgramScreenSaver::~ProgramScreenSaver() {
    // The form has no parent, so nothing else deletes it. Once it has deleted itself on close, the
    // QPointer is null and this deletes nothing.
    delete blank_.data();
}

void ProgramScreenSaver::Start() {
    if (running_ || pending_) return;
    pointerAtStart_ = pointer();
    // Without a bus the black window starts at once, and no call is left pending.
    if (!bus_.isConnected()) return showBlank();
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetActive"));
    call << true;
    // The reply is awaited without blocking. The watcher is parented to this, and pending_ blocks
    // Start until desktopAnswered clears it.
    pending_ = new QDBusPendingCallWatcher(bus_.asyncCall(call, kAnswerLimitMs), this);
    connect(pending_, &QDBusPendingCallWatcher::finished, this, &ProgramScreenSaver::desktopAnswered);
}

void ProgramScreenSaver::desktopAnswered(QDBusPendingCallWatcher* watcher) {
    pending_ = nullptr;
    // Deferred deletion lets the watcher still be read below and avoids destroying it inside its
    // own finished signal.
    watcher->deleteLater();
    const QDBusPendingReply<bool> reply = *watcher;
    // An error covers a timeout as well as a desktop with no such service.
    if (reply.isError() || !reply.value()) return showBlank();
    running_ = true;
    pointerWatch_.start();
    emit saverStarted();
}

void ProgramScreenSaver::showBlank() {
    blank_ = new TblankSaverForm(pointerAtStart_);
    connect(blank_, &TblankSaverForm::ended, this, &ProgramScreenSaver::end);
    running_ = true;
    blank_->show();
    blank_->raise();
    blank_->activateWindow();
    // The keyboard grab makes key presses reach the form, so any key ends the saver.
    blank_->grabKeyboard();
    pointerWatch_.start();
    emit saverStarted();
}

// Pointer motion over other programs' windows never reaches ours: the place is looked at as well.
void ProgramScreenSaver::checkPointer() {
    if (PointerLeftSaver(pointerAtStart_, pointer())) end();
}

void ProgramScreenSaver::end() {
    // Keeps saverEnded to one per run, whether the form or the poll ends it first.
    if (!running_) return;
    running_ = false;
    pointerWatch_.stop();
    if (blank_) {
        blank_->releaseKeyboard();
        blank_->close();
    }
    emit saverEnded();
}

} // namespace cl
