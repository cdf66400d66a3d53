/*
 * Turns the sharing commands into runs of the packaging, mail, export and import code, wired to
 * this object's dialogs, its progress window and the hooks the program sets after construction.
 * Every package is made through build, which gathers the paths into a PackageList and hands it to
 * BuildPackage with the setup, dialogs and progress window. Every mail command ends in openMail,
 * which fills a MailSetup from the setup and hooks and runs a MailWindow. Hooks are read at each
 * call, and empty ones fall back to doing nothing or to a default.
 */
#include "SharingCommands.h"

#include "collections/store/StoreFolders.h"
#include "MailWindow.h"
#include "media/viewer/SaveFileDialog.h"
#include "sharing/mail/MailMessages.h"
#include "sharing/packages/BuildPackage.h"
#include "sharing/packages/PackageMessages.h"
#include "MailInstallerDialog.h"

#include <QDate>

namespace cl {

SharingCommands::SharingCommands(SharingSetup setup, ImportListener& listener, QWidget* parent)
    : setup_(std::move(setup)), listener_(listener), parent_(parent), packageDialogs_(setup_.settingsFolder, parent),
      progress_(parent) {
    // The lambdas read hooks when they run, so hooks set after construction still count; with no
    // chooseCollection hook the answer is nothing.
    packageDialogs_.collectionChooser = [this](const QString& mode) {
        return hooks.chooseCollection ? hooks.chooseCollection(mode) : std::nullopt;
    };
    mailDialogs_.userPreferences = [this] {
        if (hooks.openUserPreferences) hooks.openUserPreferences();
    };
}

bool SharingCommands::build(const QStringList& paths, PackageMode mode, const QString& name, BuiltPackage& built) {
    PackageList list;
    if (!list.add(paths, packageDialogs_)) return false;
    const PackageSetup setup{setup_.tempFolder, FindInstallerStub(setup_.modulesFolder)};
    built = BuildPackage(list, mode, name, setup_.settings, setup, packageDialogs_, progress_);
    // Only a Built status counts as success, though `built` is filled either way.
    return built.status == PackageStatus::Built;
}

void SharingCommands::Package(const QStringList& paths, const QString& name) {
    if (paths.isEmpty()) return;
    BuiltPackage built;
    build(paths, PackageMode::Package, name, built);
}

void SharingCommands::checkMailSettings() {
    // The notice is skipped only when both the SMTP server and the address are set; otherwise the
    // user is told and the preferences open, and the command goes on either way.
    if (!setup_.settings.SMTPserver.empty() && !setup_.settings.EmailAddress.empty()) return;
    packageDialogs_.inform(message::MakeSureOfServer);
    if (hooks.openUserPreferences) hooks.openUserPreferences();
}

void SharingCommands::PackageAndMail(const QStringList& paths, const QString& proposedName, bool checkServer) {
    if (paths.isEmpty()) return;
    if (checkServer) checkMailSettings();
    const auto name = MailInstallerDialog::ask(setup_.settings, setup_.saveSettings, proposedName, parent_);
    // Nothing from the naming dialog ends the command before anything is built.
    if (!name) return;
    BuiltPackage built;
    if (!build(paths, PackageMode::Mail, *name, built)) return;
    openMail(MailMode::Package, {}, false, &built);
}

void SharingCommands::PackageSelections(const std::vector<QStringList>& selections, PackageMode mode) {
    PackageList list;
    // One refused selection ends the whole command, with nothing built.
    for (const QStringList& selection : selections)
        if (!list.add(selection, packageDialogs_)) return;
    // Selections that add nothing leave the list empty, and the message is worded for the chosen
    // mode.
    if (list.isEmpty()) {
        packageDialogs_.inform(mode == PackageMode::Mail ? message::NoCardlinkersToMail
                                                         : message::NoCardlinkersToPackage);
        return;
    }
    const QString name = CompoundCollectionName(QDate::currentDate());
    // checkServer is false here, so compound packages skip the mail settings check.
    if (mode == PackageMode::Mail)
        PackageAndMail(list.entries(), name, false);
    else
        Package(list.entries(), name);
}

CardlinkerRecord SharingCommands::recordOf(const QString& path) {
    // An empty path gives an empty record without reading anything.
    if (path.isEmpty()) return {};
    return setup_.reader.read(toFsPath(path)).record;
}

void SharingCommands::Mail(const QString& cardlinker) {
    openMail(MailMode::Plain, PrefillFor(MailMode::Plain, recordOf(cardlinker)), false, nullptr);
}

void SharingCommands::Respond(const QString& cardlinker, bool askWithoutAddress) {
    const CardlinkerRecord record = recordOf(cardlinker);
    const bool withoutAddress = LacksResponseAddress(record);
    // The question comes only when the record lacks a response address and the caller wants it
    // asked; any answer but Yes ends the command, and withoutAddress still reaches the mail window
    // otherwise.
    if (withoutAddress && askWithoutAddress &&
        packageDialogs_.ask(message::noResponseAddress(), {answer::Yes, answer::No}, Alignment::Center) !=
            answer::Yes)
        return;
    openMail(MailMode::Response, PrefillFor(MailMode::Response, record), withoutAddress, nullptr);
}

void SharingCommands::Export(const QStringList& paths) {
    if (paths.isEmpty()) return;
    SaveRequest request;
    request.mode = SaveMode::Export;
    request.exportFiles = paths;
    RunSaveFileDialog(request, packageDialogs_, setup_.settingsFolder, parent_);
}

ImportOutcome SharingCommands::Import(const QString& file, const QString& folder) {
    ImportSetup setup;
    setup.collectionsRoot = setup_.collectionsRoot;
    setup.tempFolder = setup_.tempFolder;
    // Zero or less keeps ImportSetup's own limit; 5 MB becomes 5 * 1024 * 1024 = 5242880 bytes,
    // multiplied in 64 bits so large settings do not overflow int.
    if (setup_.settings.packageExpansionLimitMB > 0)
        setup.expansionLimit = static_cast<unsigned long long>(setup_.settings.packageExpansionLimitMB) * 1024 * 1024;
    // Without a deleteExisting hook, every request to delete an existing target reports false.
    ImportServices services{packageDialogs_, progress_, setup_.reader,
                            hooks.deleteExisting ? hooks.deleteExisting : [](const QString&) { return false; },
                            listener_};
    // An empty folder lets the import ask for the target collection; a given folder is imported
    // into directly.
    return folder.isEmpty() ? ImportPackage(file, setup, services) : ImportPackageInto(file, folder, setup, services);
}

void SharingCommands::openMail(MailMode mode, const MailPrefill& prefill, bool withoutAddress,
                               const BuiltPackage* package) {
    MailSetup mail;
    mail.signatureFolder = setup_.signatureFolder;
    mail.currentCardlinker = hooks.currentCardlinker ? hooks.currentCardlinker() : QString();
    if (package) mail.packageFile = package->path;
    mail.playSentSound = hooks.playSentSound;
    // The window gets a size of -1 when no package is attached.
    MailWindow window({setup_.settings, setup_.saveSettings, setup_.settingsFolder, mail, mode, prefill,
                       withoutAddress, package ? package->size : -1},
                      mailDialogs_, parent_);
    window.hooks = {hooks.connectionState, hooks.dial, hooks.editSignature};
    window.run();
}

} // namespace cl
