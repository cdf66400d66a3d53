#pragma once
// Multi Launch: the cardlinkers chosen in favorites.ini for the Multi Launch collection, launched
// one after another, each into a new browser window, each waiting until the browser shows its
// address. The same command aborts a running sequence.

#include "browser/launch/Launcher.h"

#include <QObject>
#include <QStringList>

#include <filesystem>
#include <functional>

namespace cl {

class CardlinkerReader;

inline constexpr char kFavoritesFileName[] = "favorites.ini";
inline constexpr char kMultiLaunchCaption[] = "Multi Launch";
inline constexpr char kAbortMultiLaunchCaption[] = "Abort Multi Launch";

// The cardlinker files chosen for the collection, in file order; the files need not exist.
std::vector<std::filesystem::path> FavoriteFiles(const std::filesystem::path& favoritesFile,
                                                 const std::filesystem::path& collectionsRoot,
                                                 const std::filesystem::path& collection);

struct MultiLaunchSetup {
    Launcher& launcher;
    WebBrowser& browser;
    Settings& settings;
    CardlinkerReader& reader;
    std::filesystem::path settingsFolder;
    std::filesystem::path collectionsRoot;
};

class MultiLaunch : public QObject {
    Q_OBJECT
public:
    explicit MultiLaunch(MultiLaunchSetup setup, QObject* parent = nullptr);

    // The menu entry's caption follows the sequence.
    std::function<void(const QString& caption)> setCaption;

    // Starts the sequence, or aborts the one that runs. Returns at once.
    void MultiLaunchCommand();
    bool running() const { return running_; }
    // A collection is chosen and holds at least one chosen cardlinker.
    bool available() const;
    QString caption() const;

    int pauseBeforeEachMs = 1000;
    int showLimitMs = 10368; // about 0.00012 days

signals:
    // The next chosen cardlinker is about to be launched.
    void launching(const QString& file);
    void finished();

private:
    std::vector<std::filesystem::path> favorites() const;
    void startWhenLauncherIsFree();
    void run();
    // False when the sequence must end (aborted, or the browser went away).
    bool launchOne(const std::filesystem::path& file);
    bool shows(const QString& window, const QString& address);

    MultiLaunchSetup setup_;
    bool running_ = false;
    bool abort_ = false;
    bool browserInUse_ = false; // a launch of this sequence opened a window of the controlled browser
};

} // namespace cl
