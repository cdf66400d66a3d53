/*
 * Builds the editor's Password tab: a settings button, a notice, an access button, a master
 * password row, and user, password and optional fields, each with a copy button. Every action goes
 * first to PasswordAccess and then to refresh(), which shows or hides the controls for the
 * resulting view. showStored() copies the stored entry into the fields only when the view has just
 * become Open, so text the user typed is kept. Copies go through ClipboardCopy, which later clears
 * the clipboard again.
 */
#include "PasswordTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cl {

TpasswordTab::TpasswordTab(PasswordStore& store, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), state_(store, dialogs), clipboard_(this) {
    auto* layout = new QHBoxLayout(this);
    settings_ = new QPushButton(QStringLiteral("Settings"), this);
    settings_->setToolTip(QStringLiteral("Click to launch password preferences"));
    layout->addWidget(settings_, 0, Qt::AlignTop);
    auto* group = new QGroupBox(QStringLiteral("User- and Password information"), this);
    auto* column = new QVBoxLayout(group);
    auto* intro =
        new QLabel(QStringLiteral("Manage your User and Password information in connection with a certain "
                                  "site. Keeps the information right where you need it!"),
                   group);
    intro->setWordWrap(true);
    column->addWidget(intro);
    notice_ = new QLabel(group);
    notice_->setWordWrap(true);
    column->addWidget(notice_);
    access_ = new QPushButton(QStringLiteral("Access"), group);
    access_->setToolTip(QStringLiteral("Click to access password information for this Cardlinker"));
    column->addWidget(access_, 0, Qt::AlignLeft);
    auto* masterRow = new QHBoxLayout;
    master_ = new QLineEdit(group);
    master_->setEchoMode(QLineEdit::Password);
    master_->setToolTip(QStringLiteral("Enter master password to gain access to password information"));
    masterOk_ = new QPushButton(QStringLiteral("OK"), group);
    masterOk_->setToolTip(QStringLiteral("Click to access password information"));
    masterRow->addWidget(master_);
    masterRow->addWidget(masterOk_);
    column->addLayout(masterRow);
    auto* grid = new QGridLayout;
    const char* captions[] = {"User :", "Password :", "Optional :"};
    const char* hints[] = {"User information", "Password information", "Optional information"};
    const char* copyHints[] = {"Copy user information to the clipboard",
                               "Copy password information to the clipboard",
                               "Copy optional information to the clipboard"};
    for (int i = 0; i < 3; ++i) {
        labels_[i] = new QLabel(QString::fromLatin1(captions[i]), group);
        fields_[i] = new QLineEdit(group);
        fields_[i]->setToolTip(QString::fromLatin1(hints[i]));
        copies_[i] = new QPushButton(QStringLiteral("Copy"), group);
        copies_[i]->setToolTip(QString::fromLatin1(copyHints[i]));
        grid->addWidget(labels_[i], i, 0);
        grid->addWidget(fields_[i], i, 1);
        grid->addWidget(copies_[i], i, 2);
        // Copies the field's current text, including unsaved edits, rather than the stored entry.
        connect(copies_[i], &QPushButton::clicked, this, [this, i] { clipboard_.copy(fields_[i]->text()); });
        // textEdited fires only for user typing, not for setText in showStored(), so loading an
        // entry never emits entryEdited. refresh() runs so a copy button appears once its field is
        // no longer empty.
        connect(fields_[i], &QLineEdit::textEdited, this, [this] {
            refresh();
            emit entryEdited();
        });
    }
    column->addLayout(grid);
    column->addStretch();
    layout->addWidget(group, 1);
    connect(settings_, &QPushButton::clicked, this, [this] {
        if (openPasswordSettings) openPasswordSettings();
        // The preferences may have set the first master password meanwhile.
        state_.shown();
        refresh();
    });
    connect(access_, &QPushButton::clicked, this, [this] {
        state_.access();
        refresh();
        if (master_->isVisible()) master_->setFocus();
    });
    connect(masterOk_, &QPushButton::clicked, this, &TpasswordTab::submitMaster);
    connect(master_, &QLineEdit::returnPressed, this, &TpasswordTab::submitMaster);
    // Starts with no cardlinker, so the tab shows the no-master notice or a disabled access button
    // until a saved file is set.
    setCardlinker({});
}

void TpasswordTab::setCardlinker(const std::filesystem::path& cardlinker) {
    state_.load(cardlinker);
    showStored();
    refresh();
}

void TpasswordTab::showStored() {
    const PasswordEntry& stored = state_.stored();
    fields_[0]->setText(QString::fromStdString(stored.user));
    fields_[1]->setText(QString::fromStdString(stored.password));
    fields_[2]->setText(QString::fromStdString(stored.optional));
}

void TpasswordTab::setOptions(bool copyButtons, bool passwordMasked) {
    copyButtons_ = copyButtons;
    // Only the password field can be masked; the user and optional fields always show their text.
    fields_[1]->setEchoMode(passwordMasked ? QLineEdit::Password : QLineEdit::Normal);
    refresh();
}

PasswordEntry TpasswordTab::entry() const {
    return {fields_[0]->text().toStdString(), fields_[1]->text().toStdString(),
            fields_[2]->text().toStdString()};
}

void TpasswordTab::showEvent(QShowEvent* event) {
    const bool wasOpen = state_.view() == PasswordAccess::View::Open;
    state_.shown();
    // The fields are reloaded only when this call is what opened them. If they were already open,
    // the stored entry would overwrite edits that have not been saved.
    if (!wasOpen && state_.view() == PasswordAccess::View::Open) {
        showStored();
    }
    refresh();
    QWidget::showEvent(event);
}

void TpasswordTab::submitMaster() {
    const std::string entered = master_->text().toStdString();
    // The master password field is emptied before the check, so a wrong entry must be typed again
    // from scratch.
    master_->clear();
    state_.submit(entered);
    if (state_.view() == PasswordAccess::View::Open) {
        showStored();
        refresh();
        fields_[0]->setFocus();
    }
}

void TpasswordTab::refresh() {
    using View = PasswordAccess::View;
    const View view = state_.view();
    notice_->setText(view == View::NoMaster ? password_tab_text::NoMaster
                     : view == View::Asking ? password_tab_text::AskMaster
                                            : QString());
    notice_->setVisible(!notice_->text().isEmpty());
    // Without a master password, the access button stays visible but disabled, beside the notice
    // that explains why.
    access_->setVisible(view == View::NoMaster || view == View::Locked);
    access_->setEnabled(view == View::Locked);
    master_->setVisible(view == View::Asking);
    masterOk_->setVisible(view == View::Asking);
    for (int i = 0; i < 3; ++i) {
        labels_[i]->setVisible(view == View::Open);
        fields_[i]->setVisible(view == View::Open);
        // A copy button shows only when copy buttons are enabled and its field has text. For
        // example, an empty optional field has no button.
        copies_[i]->setVisible(view == View::Open && copyButtons_ && !fields_[i]->text().isEmpty());
    }
}

} // namespace cl
