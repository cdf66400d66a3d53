/*
 * Runs the enhanced-version check for one CheckRequest from start to end. The drop handlers store
 * the request; CheckEnhancedVersion then goes through the settings, the user's consent and the
 * connection. probeSites asks the site root, and after an error status there the site folder, with
 * HEAD requests under the progress window. offerDownload weighs the announced size, asks the user
 * and hands the job to the download runner. running_ keeps a second check from starting while one
 * waits in a nested event loop, and every step ends in a CheckResult that names where it stopped
 * and the last address asked.
 */
#include "updates/UpdateChecker.h"

#include "collections/store/StoreFolders.h"
#include "core/state/AppState.h"
#include "updates/UpdateMessages.h"

#include <QScopedValueRollback>
#include <QScopeGuard>

#include <utility>

namespace cl {

namespace {

const QString kFullUpdateMode = QStringLiteral("Full");
const QString kCancel = QStringLiteral("Cancel");

CheckResult ended(CheckOutcome outcome, QUrl checkUrl = {}) {
    CheckResult result;
    result.outcome = outcome;
    result.checkUrl = std::move(checkUrl);
    return result;
}

// A name that stays inside its folder.
bool isBareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

UpdateChecker::UpdateChecker(const Settings& settings, UpdateServices services, UpdateOptions options)
    : settings_(settings), services_(services), options_(std::move(options)),
      probe_(services.network, options_.limits) {
    // Single-shot: a second preview drop within the 1500 ms restarts the wait and replaces the
    // request, so only one check runs.
    previewDropTimer_.setSingleShot(true);
    previewDropTimer_.setInterval(kPreviewDropDelayMs);
    connect(&previewDropTimer_, &QTimer::timeout, this, [this] {
        // A wait that ends while the program shuts down starts no check and shows no dialog.
        if (!appState().flags.shuttingDown) CheckEnhancedVersion();
    });
}

void UpdateChecker::cardlinkersDroppedOnPreview(const QStringList& copiedFiles) {
    // A drop of several files, or of none, starts nothing and leaves the earlier request and a
    // pending timer as they were.
    if (copiedFiles.size() != 1) return;
    request_ = CheckRequestFor(copiedFiles.front(), services_.reader);
    // request_ is overwritten even when no request results; a timer already pending from an
    // earlier drop then finds no request and the check returns NoRequest.
    if (request_) previewDropTimer_.start();
}

CheckResult UpdateChecker::cardlinkerSavedFromBrowserDrop(const QString& savedFile) {
    // Any other update mode gives an empty CheckResult (NoRequest) and keeps the earlier request.
    if (QString::fromStdString(settings_.autoUpdateMode) != kFullUpdateMode) return {};
    request_ = CheckRequestFor(savedFile, services_.reader);
    return CheckEnhancedVersion();
}

CheckResult UpdateChecker::CheckEnhancedVersion() {
    // A check that is already running, for example one waiting in a dialog or in the probe's event
    // loop, gives NoRequest. A name that fails isBareFileName gives the same result before any
    // question is asked.
    if (!request_ || running_ || !isBareFileName(request_->fileName)) return {};
    // running_ returns to false on every return below.
    const QScopedValueRollback running(running_, true);
    // A copy, because a drop during a nested wait can replace request_ while this check is still
    // using it.
    const CheckRequest request = *request_;
    if (isNo(settings_.CheckEnhanced)) return ended(CheckOutcome::SwitchedOff);
    // Any answer other than Yes, closing the dialog included, counts as declining.
    if (isYes(settings_.alwaysAskbeforeEnhancedCheck) &&
        services_.dialogs.ask(message::AskBeforeCheck, {answer::Yes, answer::No}, Alignment::Center) !=
            answer::Yes)
        return ended(CheckOutcome::Declined);
    if (!connectForCheck()) return ended(CheckOutcome::NotConnected);
    return askServers(request);
}

bool UpdateChecker::connectForCheck() {
    if (services_.internet.isConnected()) return true;
    // With askBeforeConnectingModem not set to Yes, dialling starts without a question.
    if (isYes(settings_.askBeforeConnectingModem) &&
        services_.dialogs.ask(message::CheckNeedsConnection, {answer::Yes, answer::No}, Alignment::Center) !=
            answer::Yes)
        return false;
    return services_.internet.offerDial();
}

CheckResult UpdateChecker::askServers(const CheckRequest& request) {
    const SiteLocations sites = SiteLocationsOf(request.siteAddress);
    // An empty address, or one that is not http or https, leaves root invalid; the user then sees
    // the same message as for a missing update.
    if (!sites.root.isValid()) {
        services_.dialogs.inform(message::NoUpdateFound);
        return ended(CheckOutcome::NotFound);
    }
    QUrl checkUrl;
    const std::optional<ProbeResult> answer = probeSites(sites, request.fileName, checkUrl);
    if (!answer) return ended(CheckOutcome::EndedSilently, checkUrl);
    if (answer->kind == ProbeResult::Kind::Cancelled) return ended(CheckOutcome::Cancelled, checkUrl);
    // Every result other than Found becomes size 0, and so NotFound in offerDownload. Examples are
    // Failed, Refused, or an error status at the root with no folder to try.
    const qint64 size = answer->kind == ProbeResult::Kind::Found ? answer->size : 0;
    return offerDownload(request, checkUrl, size);
}

// Asks the root, and the site folder after an error status there, with the progress window up.
// Nothing when the site folder, too, gave no answer.
std::optional<ProbeResult> UpdateChecker::probeSites(const SiteLocations& sites, const QString& fileName,
                                                     QUrl& checkUrl) {
    bool cancelled = false;
    // head() clears the probe's own cancel flag each time it starts, so this local flag is what
    // keeps a cancel made between the two requests.
    services_.progress.onCancel = [this, &cancelled] {
        cancelled = true;
        probe_.cancel();
    };
    // Runs on every return, the early ones included, so the window never outlives the probing and
    // keeps no callback to this frame's `cancelled`.
    const auto closeProgress = qScopeGuard([this] {
        services_.progress.onCancel = nullptr;
        services_.progress.close();
    });
    services_.progress.show(message::CheckingServer, sites.root.toDisplayString());
    checkUrl = EnhancedVersionUrl(sites.root, fileName);
    const ProbeResult atRoot = probe_.head(checkUrl);
    // Refused is told at once but still returned, so askServers follows it with NoUpdateFound.
    if (atRoot.kind == ProbeResult::Kind::Refused) services_.dialogs.inform(message::ConnectionRefused);
    if (cancelled) return ProbeResult::cancelled();
    // Only an error status at the root, with a folder to try, leads to the second request.
    if (atRoot.kind != ProbeResult::Kind::HttpError || sites.folder.isEmpty()) return atRoot;

    services_.progress.show(message::CheckingServer, sites.folder.toDisplayString());
    checkUrl = EnhancedVersionUrl(sites.folder, fileName);
    const ProbeResult inFolder = probe_.head(checkUrl);
    if (cancelled) return ProbeResult::cancelled();
    // Any answer in the folder other than Found ends the check without a message.
    if (inFolder.kind != ProbeResult::Kind::Found) return std::nullopt;
    return inFolder;
}

CheckResult UpdateChecker::offerDownload(const CheckRequest& request, const QUrl& checkUrl, qint64 size) {
    // A Found answer that announced an empty body counts the same as no answer.
    if (size <= 0) {
        services_.dialogs.inform(message::NoUpdateFound);
        return ended(CheckOutcome::NotFound, checkUrl);
    }
    // With the default limit of 104857600 bytes, an announced 104857601 bytes is refused before
    // any question.
    if (size > options_.limits.downloadLimitBytes) {
        services_.dialogs.inform(
            message::EnhancedVersionTooLarge(size, options_.limits.downloadLimitBytes, options_.locale));
        return ended(CheckOutcome::TooLarge, checkUrl);
    }
    if (services_.dialogs.ask(message::EnhancedVersionOffer(size, options_.locale), {answer::Yes, kCancel},
                              Alignment::Center) != answer::Yes)
        return ended(CheckOutcome::OfferDeclined, checkUrl);
    const DownloadJob job{checkUrl, toFsPath(request.targetPath())};
    CheckResult result = ended(CheckOutcome::Downloaded, checkUrl);
    // cardlinkerUpdated is emitted only through this callback, so the folder reloads only when the
    // runner calls it; the request is captured by value.
    result.download = services_.downloads.run(job, request.fileName, [this, request] {
        emit cardlinkerUpdated(request.targetFolder, request.fileName);
    });
    return result;
}

} // namespace cl
