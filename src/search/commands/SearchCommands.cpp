/*
 * Carries out the hub commands of the search folder. Each modal window opens with Auto Surf paused
 * for its lifetime; Find keeps one search session and shows it again on later calls;
 * BackupCollections feeds the backup dialog's choices into RunBackup, with the progress window and
 * the save-file dialog adapted as its hooks; DropInfo restores and remembers the window's position
 * in the settings.
 */
#include "SearchCommands.h"

#include "search/backup/BackupDialog.h"
#include "search/backup/BackupRun.h"
#include "search/backup/PasswordPrompt.h"
#include "search/dropinfo/DropInfoWindow.h"
#include "search/find/SearchScope.h"
#include "search/find/SearchWindow.h"
#include "search/overview/StatisticsWindow.h"

#include "core/dialogs/Placement.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/state/AppState.h"
#include "media/viewer/SaveFileDialog.h"

#include <QApplication>

namespace cl {
namespace {

// Auto Surf waits while one of these windows is open.
struct AutoSurfPause {
    // Pausing in the constructor and resuming in the destructor ties the pause to the scope, so
    // every return path resumes Auto Surf.
    AutoSurfPause() { appState().callPauseAutoSurf(); }
    ~AutoSurfPause() { appState().callResumeAutoSurf(); }
};

class DialogBackupQuestions final : public BackupQuestions {
public:
    DialogBackupQuestions(UserDialogs& dialogs, std::filesystem::path settingsFolder)
        : dialogs_(dialogs), settingsFolder_(std::move(settingsFolder)) {}
    std::optional<QString> askPassword() override { return AskNewPassword(dialogs_); }
    // Runs the save-file dialog in zip mode with the proposed name filled in; a cancelled dialog
    // gives nothing.
    std::optional<QString> chooseZipFile(const QString& proposedName) override {
        SaveRequest request;
        request.mode = SaveMode::Zip;
        request.givenName = proposedName;
        const SaveResult result = RunSaveFileDialog(request, dialogs_, settingsFolder_);
        if (result.cancelled) return std::nullopt;
        return result.path;
    }

private:
    UserDialogs& dialogs_;
    std::filesystem::path settingsFolder_;
};

} // namespace

// The reader is built from setup_ and not from setup, because setup has already been moved into
// setup_ by then (setup_ is declared first).
SearchCommands::SearchCommands(SearchCommandsSetup setup)
    : setup_(std::move(setup)), reader_(FieldCipher(setup_.recordKey)) {
}

SearchCommands::~SearchCommands() {
    // The QPointer is null once the session window has been destroyed elsewhere, and deleting null
    // does nothing.
    delete session_.data();
}

SearchSession* SearchCommands::Find(const QStringList& chosenCollections) {
    // Later calls reuse the existing session and ignore the chosen collections; it is shown again
    // only while running() is false.
    if (session_) {
        if (!session_->running()) session_->show();
        return session_;
    }
    const QStringList scope =
        chosenCollections.isEmpty() ? SearchScope(setup_.collectionsRoot) : ChosenScope(chosenCollections);
    session_ = new SearchSession({setup_.settingsFolder, scope, reader_, setup_.dialogs, setup_.actions});
    session_->show();
    return session_;
}

void SearchCommands::Overview() {
    // The busy cursor covers only the counting and is restored before the modal window opens.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const CollectionStatistics stats = CollectionStatistics::count(setup_.collectionsRoot);
    QApplication::restoreOverrideCursor();
    AutoSurfPause pause;
    StatisticsWindow window(stats);
    window.adjustSize();
    placeByBrowser(window, 100);
    window.exec();
}

void SearchCommands::BackupCollections() {
    AutoSurfPause pause;
    Settings& s = setup_.settings;
    BackupDialog dialog(BackupEntries(setup_.collectionsRoot), s.passwordProtectBackup == "Yes",
                        setup_.dialogs);
    // The checkbox writes the setting as soon as it is toggled, so the choice is kept even when
    // the dialog is then cancelled.
    QObject::connect(dialog.passwordBox(), &QCheckBox::toggled, &dialog,
                     [&s](bool on) { s.passwordProtectBackup = on ? "Yes" : "No"; });
    placeByBrowser(dialog, 24);
    if (dialog.exec() != QDialog::Accepted) return;

    BackupJob job;
    job.entries = dialog.entries();
    job.collectionsRoot = setup_.collectionsRoot;
    job.passwordProtect = s.passwordProtectBackup == "Yes";
    job.level = BackupCompressionLevel(s.compressionBackup);

    TshowProgressForm progressWindow;
    BackupProgress progress;
    progress.open = [&progressWindow] {
        // The abort flag is cleared on open and again on close, so an earlier request cannot stop
        // this run and this run's request does not outlive it.
        appState().flags.abortRequest = false;
        progressWindow.setLines(kBackupProgressLabel, {});
        progressWindow.setProgress(0);
        progressWindow.show();
    };
    progress.setPercent = [&progressWindow](int percent) { progressWindow.setProgress(percent); };
    progress.cancelRequested = [] {
        // Pending events are handled before the abort flag is read, so a change they make is seen
        // while the backup runs.
        QCoreApplication::processEvents();
        return appState().flags.abortRequest;
    };
    progress.close = [&progressWindow] {
        progressWindow.close();
        appState().flags.abortRequest = false;
    };
    DialogBackupQuestions questions(setup_.dialogs, setup_.settingsFolder);
    const BackupResult result = RunBackup(job, questions, progress);
    // Only a failure is reported here; a cancelled or abandoned backup ends without a message.
    if (result.status == BackupStatus::Failed) setup_.dialogs.inform(result.message);
}

void SearchCommands::DropInfo() {
    AutoSurfPause pause;
    Settings& s = setup_.settings;
    DropInfoWindow window(ReadDropInfoFields(setup_.settingsFolder / kUserProfileIniName,
                                             QString::fromStdString(s.EmailAddress)));
    window.adjustSize();
    // A saved position of 0,0 counts as none, and the window is then placed by the browser.
    if (s.dropInfoTop != 0 || s.dropInfoLeft != 0)
        window.move(s.dropInfoLeft, s.dropInfoTop);
    else
        placeByBrowser(window, -10);
    if (setup_.hideOtherWindows) setup_.hideOtherWindows();
    if (window.exec() == QDialog::Accepted) {
        // The position is kept only when the window is closed with OK.
        s.dropInfoTop = window.y();
        s.dropInfoLeft = window.x();
    }
    if (setup_.showOtherWindows) setup_.showOtherWindows();
}

} // namespace cl
