/*
 * Shows one checkable row per backup entry in the given order, with a password check box and four
 * buttons that are found again by their captions. entries reads the checks back by row position
 * onto a copy of the entries. Backup accepts the dialog only when at least one row is checked;
 * otherwise it informs the user and the dialog stays open.
 */
#include "BackupDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace cl {

BackupDialog::BackupDialog(std::vector<BackupEntry> entries, bool passwordProtect, UserDialogs& dialogs,
                           QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Backup Collections"));
    list_ = new QListWidget(this);
    // Rows follow entries_ one for one, which is what lets entries() match row i to entry i.
    for (const BackupEntry& entry : entries_) {
        auto* item = new QListWidgetItem(entry.name, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(entry.path);
    }
    password_ = new QCheckBox(QStringLiteral("Password Protect Backup"), this);
    password_->setChecked(passwordProtect);

    auto* buttons = new QHBoxLayout;
    for (const QString& caption : {QStringLiteral("Select All"), QStringLiteral("Deselect All"),
                                   QStringLiteral("Backup"), QStringLiteral("Cancel")}) {
        auto* b = new QPushButton(caption, this);
        // Without auto-default, only Backup, made the default below, answers the Enter key.
        b->setAutoDefault(false);
        buttons_.append(b);
        buttons->addWidget(b);
        // The stretch after Deselect All pushes Backup and Cancel to the right.
        if (caption == QStringLiteral("Deselect All")) buttons->addStretch();
    }
    button(QStringLiteral("Backup"))->setDefault(true);
    connect(button(QStringLiteral("Select All")), &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(button(QStringLiteral("Deselect All")), &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(button(QStringLiteral("Backup")), &QPushButton::clicked, this, &BackupDialog::backup);
    connect(button(QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Check the collections you wish to include in the backup"), this));
    layout->addWidget(list_, 1);
    layout->addWidget(password_);
    layout->addLayout(buttons);
    resize(380, 360);
}

// Returns the first button with exactly that caption, or nullptr for an unknown caption.
QPushButton* BackupDialog::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

std::vector<BackupEntry> BackupDialog::entries() const {
    // The stored entries are never changed; only this copy takes the list's checks.
    std::vector<BackupEntry> checked = entries_;
    for (int i = 0; i < list_->count(); ++i)
        checked[static_cast<size_t>(i)].checked = list_->item(i)->checkState() == Qt::Checked;
    return checked;
}

void BackupDialog::checkAll(bool on) {
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void BackupDialog::backup() {
    const auto all = entries();
    if (std::none_of(all.begin(), all.end(), [](const BackupEntry& e) { return e.checked; })) {
        // The dialog stays open so the user can check something.
        dialogs_.inform(kNothingToBackUp);
        return;
    }
    accept();
}

} // namespace cl
