/*
 * Records four preview settings each time the window is shown, so that after "OK" previewRebuild
 * can tell which rebuilds the new values need; finished records them again. firstRunWarning gives
 * each of the three first-run checks, in a fixed order, at most once per session. The channel
 * flags gather edited channels until "OK" or Cancel clears them.
 */
#include "PreferencesSession.h"

#include <algorithm>

namespace cl {

void PreferencesSession::shown() {
    enableCopyMoveMenus_ = settings_.enableCopyMoveMenus;
    previewSize_ = settings_.previewSize;
    previewMode_ = settings_.previewMode;
    useSmartFill_ = settings_.useSmartFill;
}

QString PreferencesSession::firstRunWarning(const QString& email, const QString& smtpServer) {
    if (!firstRun_) return {};
    const bool failing[] = {
        !email.contains(QLatin1Char('@')),
        smtpServer.trimmed().isEmpty(),
        settings_.connectionType != "Modem" && settings_.connectionType != "Network",
    };
    const QString* texts[] = {&first_run_text::Email, &first_run_text::Smtp, &first_run_text::Connection};
    // warned_, failing and texts run in step over three checks; e.g. with no "@" and an empty
    // server, the first "OK" returns the e-mail text and the next returns the SMTP text.
    for (size_t i = 0; i < warned_.size(); ++i) {
        if (!failing[i] || warned_[i]) continue;
        warned_[i] = true;
        return *texts[i];
    }
    return {};
}

PreviewRebuild PreferencesSession::previewRebuild() const {
    return {.copyMoveMenus = settings_.enableCopyMoveMenus != enableCopyMoveMenus_,
            .reopen = settings_.previewSize != previewSize_ || settings_.previewMode != previewMode_ ||
                      settings_.useSmartFill != useSmartFill_};
}

void PreferencesSession::finished() {
    firstRun_ = false;
    channelChanged_.fill(false);
    shown();
}

bool PreferencesSession::anyChannelChanged() const {
    return std::any_of(channelChanged_.begin(), channelChanged_.end(), [](bool changed) { return changed; });
}

} // namespace cl
