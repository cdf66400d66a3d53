/*
 * Runs the mail form and the send it starts. Each recipient row pairs an AddressHistoryBox with
 * its own AddressHistory, loaded from the settings folder and keyed by the box. One event filter
 * shows hover hints in the status bar and stores a recipient field's text when it loses focus.
 * send() checks the form and the connection, stores every recipient, hides the window and hands
 * the form to MailSending, which reports through the progress window. Its finished signal leads to
 * finish(), as does closing the window. finish() runs once, deletes any package file and emits
 * ended, which ends the local loop inside run().
 */
#include "MailWindow.h"

#include "core/Registry.h"
#include "core/state/AppState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cl {

namespace {

// Interval of the timer that keeps this window above the editor window.
constexpr int kFrontTimerMs = 500;

// Converts a check box state into the yes/no strings that the settings store.
std::string yesNo(bool on) {
    return std::string(on ? kYes : kNo);
}

} // namespace

MailWindow::MailWindow(MailWindowSetup setup, MailDialogs& dialogs, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), dialogs_(dialogs) {
    setWindowTitle(message::MailCollectionCaption);
    setObjectName(QStringLiteral("MailWindow"));
    // Blocks the rest of the application while run() waits in its own event loop.
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(460);
    // Texts depend on the mode; packageSize only affects the package-mode top text.
    const MailWindowTexts texts = MailTextsFor(setup_.mode, setup_.packageSize, setup_.withoutAddress);

    auto* layout = new QVBoxLayout(this);
    top_ = new QLabel(texts.topText, this);
    top_->setWordWrap(true);
    layout->addWidget(top_);
    addressLabel_ = new QLabel(QStringLiteral("Enter e-mail address (or select from drop down list) to mail to:"), this);
    addressLabel_->setVisible(texts.addressLabelShown);
    layout->addWidget(addressLabel_);

    auto* grid = new QGridLayout;
    // Rows 0–2 hold To, Cc and Bcc; each call also hands back that row's Delete button through the
    // last argument.
    to_ = addRecipientRow(*grid, 0, QStringLiteral("To:"), kToHistoryKey, QStringLiteral("Send to e-mail address..."),
                          QStringLiteral("Delete e-mail address"), &deleteTo_);
    cc_ = addRecipientRow(*grid, 1, QStringLiteral("Cc:"), kCcHistoryKey,
                          QStringLiteral("Send a carbon copy to e-mail address..."), QStringLiteral("Delete Cc list"),
                          &deleteCc_);
    bcc_ = addRecipientRow(*grid, 2, QStringLiteral("Bcc:"), kBccHistoryKey,
                           QStringLiteral("Send a blind carbon copy to e-mail address..."),
                           QStringLiteral("Delete Bcc list"), &deleteBcc_);
    subject_ = new QLineEdit(setup_.prefill.subject, this);
    grid->addWidget(new QLabel(QStringLiteral("Subject:"), this), 3, 0);
    // Subject spans columns 1–2 because its row has no Delete button.
    grid->addWidget(subject_, 3, 1, 1, 2);
    hint(subject_, QStringLiteral("Enter subject for this e-mail"));
    layout->addLayout(grid);

    messageLabel_ = new QLabel(texts.messageLabel, this);
    layout->addWidget(messageLabel_);
    message_ = new QPlainTextEdit(setup_.prefill.message, this);
    message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus on to the check boxes instead of inserting a tab character.
    message_->setTabChangesFocus(true);
    // Stretch factor 1 gives the message field the extra height when the dialog grows.
    layout->addWidget(message_, 1);
    hint(message_, QStringLiteral("Enter message for this e-mail"));

    useSignature_ = new QCheckBox(QStringLiteral("Use Signature"), this);
    // Both stored options are set before their toggled handlers are connected, so construction
    // does not save settings.
    useSignature_->setChecked(isYes(setup_.settings.useSignature));
    // A custom menu policy turns a right click into customContextMenuRequested, which calls the
    // editSignature hook below.
    useSignature_->setContextMenuPolicy(Qt::CustomContextMenu);
    hint(useSignature_, QStringLiteral("Attach contents of signature file to end of message. Right click to edit"));
    attachCurrent_ = new QCheckBox(QStringLiteral("Attach Current Cardlinker"), this);
    // Disabled when there is no current cardlinker; form() also requires the box to be enabled
    // before it attaches one.
    attachCurrent_->setEnabled(!setup_.mail.currentCardlinker.isEmpty());
    hint(attachCurrent_, QStringLiteral("Attaches the current Cardlinker to this e-mail"));
    attachPersonal_ = new QCheckBox(QStringLiteral("Attach Personal Cardlinker"), this);
    attachPersonal_->setChecked(isYes(setup_.settings.usePersonalCardlinker));
    hint(attachPersonal_, QStringLiteral("Attach your personal Cardlinker(s) to this e-mail"));
    auto* checks = new QHBoxLayout;
    for (QCheckBox* box : {useSignature_, attachCurrent_, attachPersonal_})
        checks->addWidget(box);
    layout->addLayout(checks);

    send_ = new QPushButton(texts.sendCaption, this);
    send_->setDefault(true);
    send_->setAutoDefault(true);
    hint(send_, QStringLiteral("Send this e-mail now"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    // Cancel and the Delete buttons are not auto-default, so Enter in a field activates Send
    // rather than whichever button last had focus.
    cancel_->setAutoDefault(false);
    hint(cancel_, QStringLiteral("Cancel this e-mail"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(send_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    to_->setEditText(setup_.prefill.to);
    // Cc and Bcc always start empty.
    cc_->setEditText(QString());
    bcc_->setEditText(QString());

    connect(useSignature_, &QCheckBox::toggled, this, [this](bool on) {
        setup_.settings.useSignature = yesNo(on);
        if (setup_.saveSettings) setup_.saveSettings();
    });
    connect(attachPersonal_, &QCheckBox::toggled, this, [this](bool on) {
        setup_.settings.usePersonalCardlinker = yesNo(on);
        if (setup_.saveSettings) setup_.saveSettings();
    });
    connect(useSignature_, &QWidget::customContextMenuRequested, this, [this] {
        if (hooks.editSignature) hooks.editSignature();
    });
    connect(send_, &QPushButton::clicked, this, &MailWindow::send);
    // close() runs closeEvent, which refuses while a send is busy.
    connect(cancel_, &QPushButton::clicked, this, &MailWindow::close);

    // The progress window has no parent and is owned here; it is also application-modal while it
    // is shown.
    progress_ = std::make_unique<MailProgressWindow>();
    progress_->setWindowModality(Qt::ApplicationModal);
    progressView_ = std::make_unique<MailProgressView>(*progress_);
    sending_ = std::make_unique<MailSending>(setup_.settings, dialogs_, *progressView_);
    // Cancel and the progress window's title-bar close both reach MailSending::cancel through this
    // connection.
    connect(progress_.get(), &MailProgressWindow::cancelRequested, sending_.get(), &MailSending::cancel);
    // The end of every send, whatever its outcome, comes back through sendingEnded.
    connect(sending_.get(), &MailSending::finished, this, &MailWindow::sendingEnded);

    frontTimer_.setInterval(kFrontTimerMs);
    connect(&frontTimer_, &QTimer::timeout, this, &MailWindow::frontOverEditor);
    frontTimer_.start();
    (setup_.prefill.to.isEmpty() ? static_cast<QWidget*>(to_) : message_)->setFocus();
}

MailWindow::~MailWindow() {
    // A window torn down while sending stops the transfer first.
    if (sending_ && sending_->busy()) sending_->cancel();
}

AddressHistoryBox* MailWindow::addRecipientRow(QGridLayout& grid, int row, const QString& label, const char* key,
                                              const QString& boxHint, const QString& deleteHint,
                                              QPushButton** deleteButton) {
    Recipients recipients;
    // Each row gets its own history under its own key, capped at kMailHistoryLimit entries, loaded
    // before the box is built on it.
    recipients.history = std::make_unique<AddressHistory>(Registry::inSettingsFolder(setup_.settingsFolder), key,
                                                          kMailHistoryLimit);
    recipients.history->load();
    auto* box = new AddressHistoryBox(*recipients.history, this);
    recipients.box = box;
    // The filter on the box's line edit catches FocusOut, which stores the typed address.
    box->lineEdit()->installEventFilter(this);
    hint(box, boxHint);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    remove->setAutoDefault(false);
    hint(remove, deleteHint);
    // The lambda captures this row's box, so each Delete button clears only its own history entry.
    connect(remove, &QPushButton::clicked, this, [this, box] { forget(box); });
    *deleteButton = remove;
    grid.addWidget(new QLabel(label, this), row, 0);
    grid.addWidget(box, row, 1);
    grid.addWidget(remove, row, 2);
    grid.setColumnStretch(1, 1);
    // The key is the box pointer; remember() and forget() look the history up with at(), which
    // works only for boxes added here.
    recipients_.emplace(box, std::move(recipients));
    return box;
}

void MailWindow::hint(QWidget* widget, const QString& text) {
    // A second call for the same widget replaces its text.
    hints_[widget] = text;
    widget->installEventFilter(this);
}

bool MailWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // Only widgets registered through hint() show text; others leave the status bar as it is.
        if (const auto found = hints_.find(watched); found != hints_.end()) status_->showMessage(found->second);
    } else if (event->type() == QEvent::FocusOut) {
        for (auto& [box, recipients] : recipients_)
            if (watched == box->lineEdit()) remember(box);
    }
    // The filter never consumes an event; every event still reaches its widget.
    return QDialog::eventFilter(watched, event);
}

// The typed text goes to the top of the box's history.
void MailWindow::remember(AddressHistoryBox* box) {
    // Surrounding spaces are dropped, and an empty field leaves the history untouched.
    const QString text = box->currentText().trimmed();
    if (text.isEmpty()) return;
    AddressHistory& history = *recipients_.at(box).history;
    // Removing first means an address already listed is not stored twice.
    history.remove(text);
    history.add(text);
    history.save();
    // Refill after saving so the drop-down shows the new order.
    box->refill();
}

void MailWindow::forget(AddressHistoryBox* box) {
    AddressHistory& history = *recipients_.at(box).history;
    // The shown text is removed as it stands, untrimmed, and the field is left empty afterwards.
    history.remove(box->currentText());
    history.save();
    box->refill();
    box->setEditText(QString());
}

MailForm MailWindow::form() const {
    MailForm form;
    form.to = to_->currentText().trimmed();
    form.cc = cc_->currentText().trimmed();
    form.bcc = bcc_->currentText().trimmed();
    form.subject = subject_->text();
    form.message = message_->toPlainText();
    form.useSignature = useSignature_->isChecked();
    // A checked but disabled box attaches nothing.
    form.attachCurrent = attachCurrent_->isEnabled() && attachCurrent_->isChecked();
    form.attachPersonal = attachPersonal_->isChecked();
    return form;
}

void MailWindow::send() {
    // A second Send while a transfer runs is ignored.
    if (sending_->busy()) return;
    const MailForm filled = form();
    // CheckBeforeSending decides whether the form can go; a false result leaves the window open
    // for corrections.
    if (!CheckBeforeSending(filled, setup_.settings, dialogs_)) return;
    // Without a connectionState hook the send assumes a connection already exists.
    const Connection state = hooks.connectionState ? hooks.connectionState() : Connection::Connected;
    // Stop leaves the window open and nothing sent.
    if (ConnectBeforeSending(setup_.settings, state, dialogs_, hooks.dial) == ConnectDecision::Stop) return;
    for (auto& [box, recipients] : recipients_)
        remember(box);
    // Stopped so frontOverEditor cannot raise the hidden window over the progress window.
    frontTimer_.stop();
    hide();
    sending_->send(filled, setup_.mail);
}

void MailWindow::sendingEnded(MailResult result) {
    // Kept for run() to return once the loop ends.
    result_ = result;
    setup_.mail.packageFile.clear(); // the sending has deleted it
    // finish() emits ended, which ends the loop in run().
    finish();
    hide();
}

void MailWindow::frontOverEditor() {
    const QWidget* editor = appState().editorWindow;
    // Raises only when this window is visible and the editor is the active window; other windows
    // are left in front.
    if (editor && isVisible() && QApplication::activeWindow() == editor) {
        raise();
        activateWindow();
    }
}

void MailWindow::closeEvent(QCloseEvent* event) {
    // Refused while sending, so Cancel or the title bar cannot close the window mid-transfer.
    if (sending_->busy()) {
        event->ignore();
        return;
    }
    finish();
    QDialog::closeEvent(event);
}

// Closed any way: the boxes keep their texts, a package made for this mail is deleted.
void MailWindow::finish() {
    // Both sendingEnded and closeEvent call this; the flag makes a second call do nothing.
    if (closing_) return;
    closing_ = true;
    for (auto& [box, recipients] : recipients_)
        remember(box);
    // A package still listed here was not deleted by a send, so it is removed now.
    if (!setup_.mail.packageFile.isEmpty()) QFile::remove(setup_.mail.packageFile);
    setup_.mail.packageFile.clear();
    frontTimer_.stop();
    emit ended();
}

// result_ stays empty unless sendingEnded ran, so closing without sending returns nothing.
std::optional<MailResult> MailWindow::run() {
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // Connected before exec, so the ended signal from finish() quits this loop.
    connect(this, &MailWindow::ended, &loop, &QEventLoop::quit);
    loop.exec();
    return result_;
}

} // namespace cl
