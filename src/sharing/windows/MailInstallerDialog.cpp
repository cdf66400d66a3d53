/*
 * Builds the dialog that names the collection to be mailed and sets the two zip options. Both
 * check boxes start from the settings and are set before their signals are connected, so building
 * the dialog never writes or saves settings. Each later toggle goes through ticked(), which hands
 * the choice to SetZipChoice, redraws both boxes from the settings and then saves. "OK" is enabled
 * only while the typed name gives a non-empty folder name, and ask() returns the name only when
 * the dialog is accepted.
 */
#include "MailInstallerDialog.h"

#include "MailWindowMode.h"
#include "sharing/installer/CollectionName.h"
#include "sharing/packages/PackageRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace cl {

MailInstallerDialog::MailInstallerDialog(Settings& settings, std::function<void()> saveSettings,
                                         const QString& proposedName, QWidget* parent)
    : QDialog(parent), settings_(settings), saveSettings_(std::move(saveSettings)) {
    setWindowTitle(message::MailInstallerCaption);
    setObjectName(QStringLiteral("MailInstallerDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("This will automatically create an installable package based upon the "
                                           "Cardlinker(s) you have selected. It will then be sent to the "
                                           "receiver you specify later."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(new QLabel(QStringLiteral("Enter the name you want the collection to have:"), this));
    name_ = new QLineEdit(proposedName, this);
    layout->addWidget(name_);
    zipInstead_ = new QCheckBox(QStringLiteral("Don't create installer, attach as a Zip file instead!"), this);
    zipAfter_ = new QCheckBox(QStringLiteral("Create installer and zip installer afterwards"), this);
    // Set before the toggled connections below, so these initial states do not call ticked() or
    // save.
    zipInstead_->setChecked(isYes(settings_.createZipInstaller));
    zipAfter_->setChecked(isYes(settings_.zipAfterInstaller));
    layout->addWidget(zipInstead_);
    layout->addWidget(zipAfter_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    ok_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(zipInstead_, &QCheckBox::toggled, this, [this](bool on) { ticked(zipInstead_, on); });
    connect(zipAfter_, &QCheckBox::toggled, this, [this](bool on) { ticked(zipAfter_, on); });
    // A name that leaves no folder name (blank, "..", only separators) could not name the
    // recipient's collection.
    const auto nameUsable = [this] {
        // Example: a name of only separators gives an empty folder name, so OK stays disabled
        // until usable text is typed.
        ok_->setEnabled(!FolderNameFromText(name_->text().toStdString()).empty());
    };
    connect(name_, &QLineEdit::textChanged, this, nameUsable);
    // textChanged does not fire for the text given to the constructor, so this call sets OK's
    // state for the proposed name.
    nameUsable();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting the whole proposed name lets typing replace it at once.
    name_->setFocus();
    name_->selectAll();
}

void MailInstallerDialog::ticked(QCheckBox* box, bool on) {
    // Any box other than zipInstead_ is taken as the "zip afterwards" choice.
    SetZipChoice(settings_, PackageMode::Mail,
                 box == zipInstead_ ? ZipChoice::ZipInstead : ZipChoice::ZipAfterInstaller, on);
    // The partner box shows what the settings now say.
    const QSignalBlocker a(zipInstead_);
    // Without both blockers, setChecked would emit toggled again and re-enter ticked() for the box
    // whose state changes.
    const QSignalBlocker b(zipAfter_);
    zipInstead_->setChecked(isYes(settings_.createZipInstaller));
    zipAfter_->setChecked(isYes(settings_.zipAfterInstaller));
    // Saving is optional: an empty callback leaves the change in memory only.
    if (saveSettings_) saveSettings_();
}

std::optional<QString> MailInstallerDialog::ask(Settings& settings, std::function<void()> saveSettings,
                                                const QString& proposedName, QWidget* parent) {
    MailInstallerDialog dialog(settings, std::move(saveSettings), proposedName, parent);
    // Cancel, Escape and the title bar's close button all give a result other than Accepted, so
    // all of them return nothing.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The name is returned as typed, untrimmed; only the OK check used its folder-name form.
    return dialog.nameField()->text();
}

} // namespace cl
