#pragma once
// The MP3 player: plays the tracks of an Mp3Playlist one after another, each copied out of its
// cardlinker into the Temp folder, and keeps what the player window shows (read-outs, slider,
// meters). A 500 ms step timer starts the next track; a 500 ms end watch follows the playing one.
// The windows only show this state and call the commands below.

#include "Equaliser.h"
#include "Mp3Engine.h"
#include "Mp3Playlist.h"
#include "PcmOutput.h"

#include "collections/store/UserDialogs.h"
#include "document/AttachmentContainer.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace cl {

struct Settings;
class TempFileTracker;
class ScreenSaverEvents;

inline const QString kNothingPlays = QStringLiteral("x");

// "128 Kbits", "44 Khz", "03:05".
QString BitrateText(int kbps);
QString FrequencyText(long sampleRate);
QString TrackTimeText(qint64 seconds);

// The MP3 attachments of an index in index order (names ending in ".mp3", any case): the album.
std::vector<size_t> Mp3Rows(const AttachmentIndex& index);

// What the player asks of the rest of the program; every hook may stay empty.
struct Mp3Hooks {
    std::function<bool()> mainWindowVisible; // the browser or editor window shows
    std::function<QString()> tickerText;
    std::function<void(const QString&)> setTickerText;
    std::function<void()> viewButtonsToPlay; // the attachment lists' "View" buttons read "Play"
    std::function<void(const std::filesystem::path& source, const QString& name)> playingRowChanged;
    // The editor's list of a cardlinker when it has just built it (attachments not saved yet).
    std::function<std::optional<AttachmentIndex>(const std::filesystem::path& cardlinker)> editorIndex;
    std::function<void(const std::filesystem::path& cardlinker)> openInEditorList;
    std::function<bool()> autoSurfRunning;
    std::function<void()> stopWav; // a WAV attachment that plays
    std::function<void()> focusAttachmentsPanel;
};

struct Mp3PlayerSetup {
    Settings& settings;
    std::filesystem::path tempFolder;
    bool mp3Capability = false; // the "Modules" marker file was present at start
    UserDialogs& dialogs;
    PcmOutputFactory makeOutput = MakeDefaultPcmOutput;
    TempFileTracker* tempFiles = nullptr;
};

class Mp3Player : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepMs = 500;
    static constexpr int kEndWatchMs = 500;

    explicit Mp3Player(Mp3PlayerSetup setup, QObject* parent = nullptr);
    ~Mp3Player() override;

    Mp3Hooks hooks;

    // --- Starting ---
    // The attachment lists' "Play": these entries of `source`, from the top.
    void StartPlaylist(std::vector<std::string> entries, const std::filesystem::path& source);
    // Every MP3 attachment of the cardlinker.
    void PlayWholeAlbum(const std::filesystem::path& cardlinker);
    // The MP3 menu's track `place` (0 for its first MP3): a jump within the album that plays, else
    // that track alone.
    void PlayMenuTrack(const std::filesystem::path& cardlinker, size_t place);
    void ToggleLoop();
    bool loop() const { return playlist_.loop(); }

    // --- The player buttons ---
    void PlayButton();
    void PauseButton();
    void StopButton();
    void NextButton();
    void SliderPressed();
    void SliderReleased(int seconds);
    void SeekTo(int seconds); // the slider moved by keys or page clicks
    void ShowId();

    // --- The program's screen saver ---
    void watchScreenSaver(ScreenSaverEvents& events);
    void PauseForScreenSaver();
    void ResumeAfterScreenSaver();

    // The player window was closed.
    void WindowClosed();

    // --- State ---
    bool mp3Capability() const { return capability_; }
    // The file name of the track that plays, or "x".
    const QString& playingMp3() const { return playingMp3_; }
    bool hasCurrentMp3() const { return playingMp3_ != kNothingPlays; }
    // A track plays or the next one is about to start.
    bool busy() const { return hasCurrentMp3() || stepTimer_.isActive(); }
    bool isPlaying() const { return engine_ && engine_->isPlaying(); }
    bool isPaused() const { return engine_ && engine_->isPaused(); }
    bool canEqualise() const { return engine_ && engine_->canEqualise(); }
    Mp3Playlist& playlist() { return playlist_; }
    const Mp3Playlist& playlist() const { return playlist_; }
    Equaliser& equaliser() { return equaliser_; }
    Settings& settings() { return settings_; }
    Mp3Engine* engine() const { return engine_.get(); }
    // The attachments of a cardlinker as the player sees them: the editor's list when it has just
    // built one, else the file's.
    AttachmentIndex attachmentIndexOf(const std::filesystem::path& cardlinker) const;

    struct Readouts {
        QString bitrate, frequency, totalTime, elapsed;
    };
    const Readouts& readouts() const { return readouts_; }
    int sliderMaximum() const { return sliderMaximum_; }
    int sliderValue() const { return sliderValue_; }
    bool sliderEnabled() const { return sliderEnabled_; }
    bool dragging() const { return dragging_; }

signals:
    void readoutsChanged();
    void sliderChanged();
    void levelsChanged(int left, int right);
    void showWindowRequested();
    void closeWindowRequested();
    void playingMp3Changed(const QString& name);

private:
    void step();
    void watchEnd();
    void trackFinished();
    // Copies the track into the Temp folder; nothing (after a message) when it cannot.
    std::optional<std::filesystem::path> copyToTemp(const Mp3Track& track);
    std::optional<std::filesystem::path> copyAttachment(const Mp3Track& track);
    bool startTrack(const std::filesystem::path& copy);
    void abandonTrack(const std::filesystem::path& copy, const QString& message);
    void stopWhatPlays();
    void freeEngine();
    void setSlider(int value, int maximum, bool enabled);
    void setElapsed(const QString& text);
    void saveTicker(const QString& name);
    void restoreTicker();
    void setPlayingMp3(const QString& name);
    void deleteTempMp3Files();
    void removeTempCopy(const std::filesystem::path& file);
    void focusPanel();

    Settings& settings_;
    std::filesystem::path tempFolder_;
    bool capability_;
    UserDialogs& dialogs_;
    PcmOutputFactory makeOutput_;
    TempFileTracker* tempFiles_;

    Mp3Playlist playlist_;
    Equaliser equaliser_;
    std::unique_ptr<Mp3Engine> engine_;
    QTimer stepTimer_;
    QTimer endWatch_;

    QString playingMp3_ = kNothingPlays;
    std::filesystem::path playingCopy_;
    std::optional<QString> savedTicker_;
    Readouts readouts_;
    int sliderMaximum_ = 0;
    int sliderValue_ = 0;
    bool sliderEnabled_ = false;
    bool dragging_ = false;
    bool pausedForScreenSaver_ = false;
    int stops_ = 0;
};

} // namespace cl
