/*
 * Plays a cardlinker's site sound when the browser window shows it. An MP3 attachment goes to the
 * shared Mp3Player as a one-entry playlist. A WAV attachment is extracted to the Temp folder and
 * played by a QSoundEffect. previous_ makes a repeated showing of the same cardlinker do nothing,
 * and mp3Source_ records which playlist belongs to the site sound. wavEnded undoes everything a
 * WAV start set up: the effect, the ticker text and the temp copy.
 */
#include "SiteSound.h"

#include "Mp3Player.h"

#include "core/Settings.h"
#include "core/state/AppState.h"
#include "core/TempFileTracker.h"

#include <QSoundEffect>
#include <QUrl>

#include <utility>

namespace cl {

namespace fs = std::filesystem;

SiteSound::SiteSound(Mp3Player& player, Settings& settings, fs::path tempFolder, TempFileTracker* tempFiles,
                     QObject* parent)
    : QObject(parent), player_(player), settings_(settings), tempFolder_(std::move(tempFolder)),
      tempFiles_(tempFiles) {
}

SiteSound::~SiteSound() {
    // Destruction ends a playing WAV, so its temp copy is removed and the ticker restored; a site
    // MP3 is left with the player.
    wavEnded();
}

void SiteSound::CardlinkerShown(const fs::path& cardlinker) {
    // Showing the same cardlinker again neither restarts nor stops its sound; previous_ is updated
    // even when nothing starts.
    if (cardlinker != previous_) {
        if (playing()) Stop();
        if (appState().flags.startupComplete && isNo(settings_.disableAllSiteSounds)) Start(cardlinker);
    }
    previous_ = cardlinker;
}

void SiteSound::Start(const fs::path& cardlinker) {
    // Music the user started plays on; a site sound does not cut in.
    if (player_.busy() && !siteMp3Queued()) return;
    // When both attachments exist, the MP3 wins over the WAV.
    const AttachmentIndex index = ReadAttachmentIndex(cardlinker);
    if (const auto row = index.find(kSiteSoundMp3)) {
        if (!player_.mp3Capability()) return;
        // Given the check above, the player here is either idle or holding the previous site MP3,
        // which this clears before the new playlist.
        player_.StopButton();
        mp3Source_ = cardlinker;
        player_.StartPlaylist({Mp3Playlist::attachmentEntry(kSiteSoundMp3, *row)}, cardlinker);
    } else if (const auto wavRow = index.find(kSiteSoundWav)) {
        startWav(cardlinker, index, *wavRow);
    }
}

bool SiteSound::siteMp3Queued() const {
    const Mp3Playlist& list = std::as_const(player_).playlist();
    // The playlist counts as the site sound only while it is exactly the one "Site sound.mp3"
    // entry from the cardlinker in mp3Source_; once the user loads other music this turns false.
    if (mp3Source_.empty() || list.source() != mp3Source_ || list.size() != 1) return false;
    if (Mp3Playlist::parse(list.entries().front()).fileName != kSiteSoundMp3) return false;
    // Still queued while the entry plays or has not been reached yet; once it has played, position
    // equals size 1 and this returns false.
    return player_.hasCurrentMp3() || list.position() < list.size();
}

bool SiteSound::playing() const {
    return wavPlaying() || siteMp3Queued();
}

void SiteSound::Stop() {
    // Only the player's own site MP3 is stopped; other music keeps playing.
    if (siteMp3Queued()) player_.StopButton();
    mp3Source_.clear();
    wavEnded();
}

void SiteSound::startWav(const fs::path& cardlinker, const AttachmentIndex& index, size_t row) {
    // Ends any earlier WAV first, which also deletes its copy, because the new copy takes the same
    // fixed name in tempFolder_.
    wavEnded();
    const fs::path copy = tempFolder_ / std::string(kSiteSoundWav);
    // If extraction fails, nothing plays and wav_ stays null.
    if (!ExtractAttachment(cardlinker, index, row, copy)) return;
    if (tempFiles_) tempFiles_->track(copy);
    wavCopy_ = copy;
    wav_ = std::make_unique<QSoundEffect>();
    // A machine without sound reports an error at once; the sound then simply ends.
    connect(wav_.get(), &QSoundEffect::statusChanged, this, [this] {
        if (wav_ && wav_->status() == QSoundEffect::Error) wavEnded();
    });
    connect(wav_.get(), &QSoundEffect::playingChanged, this, [this] {
        if (wav_ && !wav_->isPlaying() && wav_->status() == QSoundEffect::Ready) wavEnded();
    });
    wav_->setSource(QUrl::fromLocalFile(QString::fromStdString(copy.string())));
    wav_->play();
    // wav_ can already be null here if the error status arrived during setSource or play; the
    // ticker is then left alone.
    if (wav_) {
        savedTicker_ = player_.hooks.tickerText ? player_.hooks.tickerText() : QString();
        if (player_.hooks.setTickerText)
            player_.hooks.setTickerText(QString::fromLatin1(kSiteSoundWav.data(), kSiteSoundWav.size()) +
                                        QStringLiteral("  "));
    }
}

void SiteSound::wavEnded() {
    if (wav_) {
        // Disconnecting first keeps the stop() below from re-entering wavEnded through
        // playingChanged.
        wav_->disconnect(this);
        wav_->stop();
        // Freed later: this may run inside one of the sound's own signals.
        wav_.release()->deleteLater();
    }
    // savedTicker_ is set only for a WAV that got past play(), so the ticker is restored at most
    // once per sound.
    if (savedTicker_) {
        if (player_.hooks.setTickerText) player_.hooks.setTickerText(*savedTicker_);
        savedTicker_.reset();
    }
    if (!wavCopy_.empty()) {
        std::error_code ec;
        // The tracker forgets the copy only when removal succeeded.
        if (fs::remove(wavCopy_, ec) && tempFiles_) tempFiles_->forget(wavCopy_);
        wavCopy_.clear();
    }
}

} // namespace cl
