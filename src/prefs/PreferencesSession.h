#pragma once
// What the preferences window decides between showing and "OK": the settings whose change needs the
// preview windows rebuilt, the first-run checks (each warned about once), the changed channels.

#include "core/Settings.h"

#include <QString>

#include <array>
#include <string>

namespace cl {

namespace first_run_text {
inline const QString Welcome = QStringLiteral("To be able to use the Cardlinker system correctly, we would "
                                              "like you to fill out the following important "
                                              "information!");
inline const QString Email =
    QStringLiteral("You must enter a valid e-mail address if you want to use the built in e-mail function!");
inline const QString Smtp = QStringLiteral("To be able to send e-mail through the built in e-mail function, "
                                           "you need to supply a valid SMTP server!");
inline const QString Connection =
    QStringLiteral("Please select how you are connected to the Internet. Modem or LAN!");
} // namespace first_run_text

struct PreviewRebuild {
    bool copyMoveMenus = false; // add or remove the "Copy To" and "Move To" menus
    bool reopen = false;        // close and reopen every preview window
};

class PreferencesSession {
public:
    PreferencesSession(Settings& settings, bool firstRun) : settings_(settings), firstRun_(firstRun) {}

    // At each showing: the settings that "OK" compares against.
    void shown();
    bool firstRun() const { return firstRun_; }
    // The next first-run warning for these fields, each given once; empty when "OK" may go on.
    QString firstRunWarning(const QString& email, const QString& smtpServer);
    PreviewRebuild previewRebuild() const;
    // After "OK": the first run is over and the changed channels are forgotten.
    void finished();

    // After Cancel: the channels are as stored again.
    void cancelled() { channelChanged_.fill(false); }

    void noteChannelChanged(int index) { channelChanged_[index] = true; }
    bool channelChanged(int index) const { return channelChanged_[index]; }
    bool anyChannelChanged() const;

private:
    Settings& settings_;
    bool firstRun_;
    std::array<bool, 3> warned_{};
    std::array<bool, 10> channelChanged_{};
    std::string enableCopyMoveMenus_;
    std::string previewSize_;
    std::string previewMode_;
    std::string useSmartFill_;
};

} // namespace cl
