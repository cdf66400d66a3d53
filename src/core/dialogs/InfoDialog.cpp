/*
 * Builds and runs the program's modal message dialogs: a two-button form and a four-button form
 * share window setup, a word-wrapped label, fixed button positions and the painted background, and
 * both grow taller when the text needs it. ShowInfoDialog and ShowInfoDialog4 place the dialog,
 * play a sound and run it inside a DialogSession, which marks a dialog as busy and pauses Auto
 * Surf while exec runs. The clicked button's caption becomes the answer, kept in lastDialogAnswer
 * and returned. A hint key set by OfferHintSuppression is taken by the next ShowInfoDialog, which
 * shows the check box and reports the key when it is ticked.
 */
#include "InfoDialog.h"

#include "DialogBackground.h"
#include "Placement.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/state/AppState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace cl {

namespace {

constexpr QSize kButtonSize{75, 25};
constexpr int kBrowserOffset = 100;
constexpr int kEditorOffset = 160;

void setUpWindow(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QStringLiteral("Cardlinker"));
    dialog.setFixedSize(TinfoDialogForm::kClientSize);
}

// The label sits right of the emblem at a fixed spot; any alignment text other than "Center" gives
// left alignment.
QLabel* makeLabel(QDialog& dialog, const QString& text, const QString& alignment, int height) {
    auto* label = new QLabel(messageForDisplay(text), &dialog);
    label->setGeometry(101, 47, 221, height);
    label->setWordWrap(true);
    label->setAlignment((alignment == QLatin1String("Center") ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QPushButton* makeButton(QDialog& dialog, const QString& caption, QPoint at) {
    auto* button = new QPushButton(caption, &dialog);
    button->setGeometry(QRect(at, kButtonSize));
    button->setAutoDefault(false);
    return button;
}

// A text taller than the room above the buttons makes the dialog taller, up to a limit, and moves
// what sits below the text down with it; the fixed layout would otherwise hide its end under the
// buttons or cut it off.
void makeRoomForText(QDialog& dialog, QLabel& label, int room, const QList<QWidget*>& below) {
    constexpr int kMostExtra = 480;
    // The extra height is the wrapped text's height beyond the room, clamped to 0..480: a text
    // needing 150 pixels with 81 pixels of room adds 69 pixels to the dialog and moves every
    // widget in below down by 69.
    const int extra = std::clamp(label.heightForWidth(label.width()) - room, 0, kMostExtra);
    if (extra == 0) return;
    dialog.setFixedSize(dialog.size() + QSize(0, extra));
    // The label grows to the room plus the extra height and never shrinks below its created
    // height.
    label.resize(label.width(), std::max(label.height(), room + extra));
    for (QWidget* widget : below)
        widget->move(widget->pos() + QPoint(0, extra));
}

// An unset hook counts as no site sound playing.
bool siteSoundPlaying() {
    const auto& hook = appState().siteSoundPlaying;
    return hook && hook();
}

// Flags and Auto Surf while a message dialog is open.
class DialogSession {
public:
    // Construction and destruction bracket the modal run; the previous answer is cleared on entry,
    // so a dialog closed without a button leaves it empty.
    DialogSession() {
        appState().flags.dialogBusy = true;
        appState().lastDialogAnswer.clear();
        appState().callPauseAutoSurf();
    }
    ~DialogSession() {
        appState().flags.dialogBusy = false;
        appState().callResumeAutoSurf();
    }
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;
};

// Keeps ShowInfoDialog from being entered again while its dialog runs, for example from an event
// handled during exec; a nested call returns an empty answer at once.
bool infoDialogOpen = false;

} // namespace

QString messageForDisplay(const QString& text) {
    QString shown = text;
    // The replacements run in this order: the \n\r\n\r pattern first, then each \r\n, then any
    // lone \r, so text with mixed line ends keeps only \n.
    shown.replace(QLatin1String("\n\r\n\r"), QLatin1String("\n\n"));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.remove(QLatin1Char('\r'));
    return shown;
}

TinfoDialogForm::TinfoDialogForm(const QString& text, const QString& button1, const QString& button2,
                                 const QString& alignment, bool offerHint, QWidget* parent)
    : QDialog(parent) {
    setUpWindow(*this);
    label_ = makeLabel(*this, text, alignment, 114);
    button1_ = makeButton(*this, button1, {136, 132});
    // Without a first button, the second button moves to the place beside the text instead of
    // under it.
    button2_ = makeButton(*this, button2, button1.isEmpty() ? QPoint(329, 141) : QPoint(214, 132));
    button1_->setVisible(!button1.isEmpty());
    button2_->setVisible(!button2.isEmpty());
    dontShowAgain_ = new QCheckBox(QStringLiteral("Don't show again!"), this);
    dontShowAgain_->move(22, 157);
    dontShowAgain_->setVisible(offerHint);
    // One button stands beside the text; two stand under its lower part.
    makeRoomForText(*this, *label_, button1.isEmpty() ? 114 : 81, {button1_, button2_, dontShowAgain_});
    // Default and focus go to the first visible button, which is the first button when it has a
    // caption and the second otherwise.
    QPushButton* first = button1.isEmpty() ? button2_ : button1_;
    first->setDefault(true);
    setFocusProxy(first);
    connect(button1_, &QPushButton::clicked, this, [this] { answerWith(button1_); });
    connect(button2_, &QPushButton::clicked, this, [this] { answerWith(button2_); });
}

void TinfoDialogForm::answerWith(QPushButton* button) {
    answer_ = button->text();
    accept();
}

void TinfoDialogForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDialogBackground(painter, rect());
}

void TinfoDialogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    (button1_->isVisible() ? button1_ : button2_)->setFocus();
}

TinfoDialog3buttonsForm::TinfoDialog3buttonsForm(const QString& text, const QStringList& captions,
                                                 const QString& alignment, QWidget* parent)
    : QDialog(parent) {
    setUpWindow(*this);
    label_ = makeLabel(*this, text, alignment, 81);
    // Four buttons are always created; a shorter caption list gives empty captions to the rest,
    // because QList::value returns an empty string past the end.
    const int xs[] = {63, 141, 218, 296};
    for (int i = 0; i < 4; ++i) {
        auto* button = makeButton(*this, captions.value(i), {xs[i], 132});
        connect(button, &QPushButton::clicked, this, [this, button] {
            answer_ = button->text();
            accept();
        });
        buttons_.append(button);
    }
    makeRoomForText(*this, *label_, 81, {buttons_.begin(), buttons_.end()});
    buttons_.first()->setDefault(true);
    setFocusProxy(buttons_.first());
}

void TinfoDialog3buttonsForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDialogBackground(painter, rect());
}

void TinfoDialog3buttonsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
    buttons_.first()->setFocus();
}

void TinfoDialog3buttonsForm::keyPressEvent(QKeyEvent* event) {
    // Escape answers like the third button (the cautious "No" of a conflict question).
    if (event->key() == Qt::Key_Escape) {
        // Escape clicks the third button, so its caption becomes the answer instead of QDialog's
        // own reject running.
        buttons_[2]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString ShowInfoDialog(const QString& text, const QString& button1, const QString& button2,
                       const QString& alignment) {
    if (infoDialogOpen) return {};
    infoDialogOpen = true;
    // The offered hint is taken and reset in one step, so it applies to this dialog only.
    const std::optional<QString> hint = std::exchange(appState().hintOffer, std::nullopt);
    TinfoDialogForm dialog(text, button1, button2, alignment, hint.has_value());
    placeDialog(dialog, kBrowserOffset, kEditorOffset);
    // The dialog sound is skipped while a site sound plays.
    if (!siteSoundPlaying()) PlayInterfaceSound(QStringLiteral("sound4"));
    {
        DialogSession session;
        QApplication::setActiveWindow(&dialog);
        dialog.exec();
        appState().lastDialogAnswer = dialog.answer();
    }
    infoDialogOpen = false;
    // The hint is suppressed only when one was offered, the box was ticked and a handler is set;
    // the box is read after exec returns, while the dialog object still exists.
    if (hint && dialog.dontShowAgain()->isChecked() && appState().suppressHint) appState().suppressHint(*hint);
    return appState().lastDialogAnswer;
}

// The single button is passed as the second button, so it takes the place beside the text.
QString ShowInfoDialog(const QString& text, const QString& button) { return ShowInfoDialog(text, {}, button); }

// Unlike ShowInfoDialog, this has no re-entry guard, no hint box and no site-sound check, and its
// session lasts until the function returns.
QString ShowInfoDialog4(const QString& text, const QStringList& captions, const QString& alignment) {
    TinfoDialog3buttonsForm dialog(text, captions, alignment);
    placeDialog(dialog, kBrowserOffset, kEditorOffset);
    PlayInterfaceSound(QStringLiteral("sound4"));
    DialogSession session;
    dialog.exec(); // the dialog brings itself to the foreground when shown
    appState().lastDialogAnswer = dialog.answer();
    return appState().lastDialogAnswer;
}

void OfferHintSuppression(const QString& key) { appState().hintOffer = key; }

} // namespace cl
