/*
 * Builds the Navigate dialog and runs it modally. RunNavigateDialog loads the address history,
 * places the dialog below whichever main window is shown and pauses Auto Surf around exec. Inside
 * the dialog, go adds the typed address to the history, refreshes the box and hands the address to
 * launchMail or launchAddress. done saves the history whichever way the dialog closes.
 */
#include "NavigateDialog.h"

#include "browser/launch/MailLink.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cl {

NavigateDialog::NavigateDialog(AddressHistory& history, bool closeOnGo, QWidget* parent)
    : QDialog(parent), history_(history), closeOnGo_(closeOnGo) {
    setWindowTitle(QStringLiteral("Navigate"));
    box_ = new AddressHistoryBox(history_, this);
    box_->setMinimumWidth(380);
    // The box starts with kNavigateStartText, selected in full further down so that typing
    // replaces it.
    box_->setEditText(QString::fromLatin1(kNavigateStartText));
    go_ = new QPushButton(QStringLiteral("Go"), this);
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // Enter in the box is "Go"; no button takes it a second time.
    for (QPushButton* button : {go_, delete_, close}) button->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Address:"), this));
    row->addWidget(box_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go_);
    buttons->addWidget(delete_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(go_, &QPushButton::clicked, this, &NavigateDialog::go);
    connect(delete_, &QPushButton::clicked, this, &NavigateDialog::deleteShown);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The box hands Enter on to its line edit a second time; taking it first makes it one "Go".
    box_->installEventFilter(this);
    box_->lineEdit()->installEventFilter(this);
    box_->lineEdit()->selectAll();
    tell = [](const QString& message) { ShowInfoDialog(message, QStringLiteral("OK")); };
}

NavigateDialog::~NavigateDialog() = default;

bool NavigateDialog::eventFilter(QObject* watched, QEvent* event) {
    // Both the combo box and its line edit are watched; whichever sees Return or Enter first runs
    // go and swallows the key.
    if ((watched == box_ || watched == box_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            go();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NavigateDialog::go() {
    const QString address = box_->currentText().trimmed();
    // Empty text and the unchanged start text are ignored, so Go on a fresh dialog neither
    // launches nor adds to the history.
    if (address.isEmpty() || address == QLatin1String(kNavigateStartText)) return;
    // The address is remembered before the launch, even when no launch callback is set.
    history_.add(address);
    box_->refill();
    if (LaunchesAsMail(address)) {
        if (launchMail) launchMail(address);
    } else if (launchAddress) {
        launchAddress(address);
    }
    // With closeOnGo false the dialog stays open for more addresses.
    if (closeOnGo_) accept();
}

void NavigateDialog::deleteShown() {
    // Removes whatever text the box shows, then resets the box to the start text.
    history_.remove(box_->currentText());
    box_->refill();
    box_->setEditText(QString::fromLatin1(kNavigateStartText));
}

void NavigateDialog::done(int result) {
    // done runs for Go with closeOnGo, for Close and for Escape, so the history is saved once per
    // closing. A failed save is reported through tell, which the constructor sets to an info
    // dialog.
    if (!history_.save() && tell)
        tell(QStringLiteral("The address list cannot be saved in ") +
             QString::fromStdString(history_.storeFile().string()));
    QDialog::done(result);
}

void RunNavigateDialog(AddressHistory& history, bool closeOnGo, const std::function<void(const QString&)>& launchAddress,
                       const std::function<void(const QString&)>& launchMail) {
    // The static flag makes a call made while the dialog is already open return at once.
    static bool open = false;
    if (open) return;
    open = true;
    history.load();
    NavigateDialog dialog(history, closeOnGo);
    dialog.launchAddress = launchAddress;
    dialog.launchMail = launchMail;
    dialog.adjustSize();
    // Just below whichever main window shows.
    const MainWindowPlaces places = currentMainWindowPlaces();
    const int below = 5;
    // Each offset passed is that window's height plus 5, or 0 when that window is not there.
    placeDialog(dialog, places.browser ? places.browser->height() + below : 0,
                places.editor ? places.editor->height() + below : 0);
    // Auto Surf is paused only for as long as exec runs.
    appState().callPauseAutoSurf();
    dialog.exec();
    appState().callResumeAutoSurf();
    open = false;
}

} // namespace cl
