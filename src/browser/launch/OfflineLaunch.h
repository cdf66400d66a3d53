#pragma once
// What a web launch does while the modem connection is down: the cardlinker's offline site
// description when it carries one, otherwise the offer to dial, after which the launch goes ahead.

#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>

namespace cl {

inline constexpr char kOfflineDescriptionName[] = "Site description - offline.pdf";

QString NoAddressOfflineMessage();

class OfflineLaunch {
public:
    struct Services {
        std::filesystem::path tempFolder;
        std::function<QString()> currentCardlinker; // the hub's current cardlinker file
        std::function<bool(const QUrl&)> openOnDesktop;
        std::function<void(const QString& message)> tell;
        // Asks (when the settings say so) and dials; true when a connection was made.
        std::function<bool(const QString& question)> dialForUse;
        std::function<QString(const QString& address)> shortenAddress; // to 150 pixels
    };

    enum class Outcome {
        ShownDescription, // the offline site description opened
        NothingToLaunch,  // no address and no description: the user was told
        Connected,        // a connection was made: the launch may go ahead
        StayedOffline,    // the user declined or the dial failed
    };

    explicit OfflineLaunch(Services services) : services_(std::move(services)) {}

    Outcome run(const QString& address);

private:
    bool showDescription();

    Services services_;
};

} // namespace cl
