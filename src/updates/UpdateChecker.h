#pragma once
// CheckEnhancedVersion: asks the site of a cardlinker that was just dropped into a collection
// whether it offers an enhanced version, and offers to download it in place of the dropped file.
// Two drops start it: a single cardlinker dropped on a preview window (1500 ms later) and a
// cardlinker dropped on the browser window and saved into a collection (at once, in the "Full"
// update mode). The check and its windows are modal: it returns when everything is over.

#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "updates/CheckRequest.h"
#include "updates/CheckServices.h"
#include "updates/InternetAccess.h"
#include "updates/ServerProbe.h"
#include "updates/SiteLocations.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

#include <optional>

namespace cl {

enum class CheckOutcome {
    NoRequest,     // no cardlinker to check, or a check is running already
    SwitchedOff,   // "CheckEnhanced" is "No"
    Declined,      // the user did not want the check
    NotConnected,  // no connection, and none was made
    Cancelled,     // the user closed the progress window
    NotFound,      // "Could not find an updated Cardlinker..."
    EndedSilently, // the site folder, too, gave no answer
    TooLarge,      // larger than downloads may be
    OfferDeclined, // the user did not want the download
    Downloaded,    // the download window ran; see the download's own outcome
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::NoRequest;
    QUrl checkUrl; // the last address asked
    std::optional<DownloadOutcome> download;
};

struct UpdateServices {
    QNetworkAccessManager& network;
    UserDialogs& dialogs;
    InternetAccess& internet;
    CardlinkerReader& reader;
    CheckProgress& progress;
    DownloadRunner& downloads;
};

struct UpdateOptions {
    TransferLimits limits;
    QLocale locale; // for the sizes in messages
};

class UpdateChecker : public QObject {
    Q_OBJECT
public:
    static constexpr int kPreviewDropDelayMs = 1500;

    UpdateChecker(const Settings& settings, UpdateServices services, UpdateOptions options = {});

    // A preview window has copied dropped files into its collection (the copies' paths). Exactly one
    // cardlinker becomes the check request, and the check follows 1500 ms later.
    void cardlinkersDroppedOnPreview(const QStringList& copiedFiles);
    // A cardlinker dropped on the browser window has been saved as `savedFile`; in the "Full" update
    // mode it is checked at once.
    CheckResult cardlinkerSavedFromBrowserDrop(const QString& savedFile);

    CheckResult CheckEnhancedVersion();

    const std::optional<CheckRequest>& checkRequest() const { return request_; }
    bool previewDropCheckPending() const { return previewDropTimer_.isActive(); }

signals:
    // The cardlinker was replaced by its enhanced version: the preview window of the folder reloads.
    void cardlinkerUpdated(const QString& folder, const QString& fileName);

private:
    bool connectForCheck();
    CheckResult askServers(const CheckRequest& request);
    std::optional<ProbeResult> probeSites(const SiteLocations& sites, const QString& fileName,
                                          QUrl& checkUrl);
    CheckResult offerDownload(const CheckRequest& request, const QUrl& checkUrl, qint64 size);

    const Settings& settings_;
    UpdateServices services_;
    UpdateOptions options_;
    ServerProbe probe_;
    std::optional<CheckRequest> request_;
    QTimer previewDropTimer_;
    bool running_ = false;
};

} // namespace cl
