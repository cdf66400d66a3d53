#pragma once
// The update check as the program runs it: the program's message dialogs, its progress window and
// the download window, one network manager for the check and the download.

#include "collections/preview/PreviewServices.h"
#include "updates/DownloadWindow.h"
#include "updates/ProgressWindowView.h"
#include "updates/UpdateChecker.h"

namespace cl {

class ProgramUpdates {
public:
    // Without `internet` the connection counts as always there.
    ProgramUpdates(const Settings& settings, CardlinkerReader& reader, InternetAccess* internet = nullptr,
                   TransferLimits limits = {});

    UpdateChecker& checker() { return checker_; }

private:
    QNetworkAccessManager network_;
    InfoDialogQuestions dialogs_;
    AlwaysConnected alwaysConnected_;
    ProgressWindowView progress_;
    EnhancedDownload download_;
    DownloadWindowRunner downloads_;
    UpdateChecker checker_;
};

} // namespace cl
