#pragma once
// A cardlinker's site sound: its attachment named exactly "Site sound.mp3" (played by the MP3
// player) or "Site sound.wav", started when the browser window shows the cardlinker and stopped
// when it shows another one.

#include "document/AttachmentContainer.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

class QSoundEffect;

namespace cl {

class Mp3Player;
class TempFileTracker;
struct Settings;

inline constexpr std::string_view kSiteSoundMp3 = "Site sound.mp3";
inline constexpr std::string_view kSiteSoundWav = "Site sound.wav";

class SiteSound : public QObject {
    Q_OBJECT
public:
    SiteSound(Mp3Player& player, Settings& settings, std::filesystem::path tempFolder,
              TempFileTracker* tempFiles = nullptr, QObject* parent = nullptr);
    ~SiteSound() override;

    // Showing a cardlinker: another cardlinker than before stops the previous site sound and, once
    // start-up is complete and site sounds are not disabled, starts its own.
    void CardlinkerShown(const std::filesystem::path& cardlinker);
    void Start(const std::filesystem::path& cardlinker);
    void Stop();

    bool playing() const;
    bool wavPlaying() const { return wav_ != nullptr; }
    const std::filesystem::path& wavCopy() const { return wavCopy_; }

private:
    bool siteMp3Queued() const;
    void startWav(const std::filesystem::path& cardlinker, const AttachmentIndex& index, size_t row);
    void wavEnded();

    Mp3Player& player_;
    Settings& settings_;
    std::filesystem::path tempFolder_;
    TempFileTracker* tempFiles_;
    std::unique_ptr<QSoundEffect> wav_;
    std::filesystem::path wavCopy_;
    std::optional<QString> savedTicker_;
    std::filesystem::path mp3Source_;
    std::filesystem::path previous_;
};

} // namespace cl
