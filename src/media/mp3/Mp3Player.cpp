/*
 * Runs MP3 playback for the program: building a playlist, copying each track to the temp folder,
 * and playing it through an engine created on first use. The Play entry points fill `playlist_`
 * and start the single-shot `stepTimer_`. `step` takes the next track, copies it, and calls
 * `startTrack`, which opens and plays it and starts `endWatch_`. `watchEnd` moves the slider and
 * elapsed time, and on Finished calls `trackFinished`, which cleans up and schedules the next
 * step. `stops_` counts stops, so a stop that arrives while events are processed keeps the next
 * track from starting. Other windows take part only through the optional `hooks`.
 */
#include "Mp3Player.h"

#include "Id3Tag.h"
#include "Mp3Messages.h"
#include "ScreenSaverEvents.h"

#include "base/Text.h"
#include "core/Settings.h"
#include "core/startup/ProcessMessages.h"
#include "core/TempFileTracker.h"

#include <algorithm>

namespace cl {

namespace fs = std::filesystem;

namespace {

// Deleting a file another program still holds open may fail for a while; give up after two seconds.
constexpr int kDeleteTries = 20;

QString fromPath(const fs::path& p) {
    return QString::fromStdString(p.string());
}
QString fromBytes(const std::string& s) {
    return QString::fromStdString(s);
}

// Compares the last characters without regard to case, so "Song.MP3" matches ".mp3". A text
// shorter than the ending never matches.
bool endsWithIgnoreCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && equalsIgnoreCase(text.substr(text.size() - end.size()), end);
}

// The file types the decoder plays.
bool decodable(const fs::path& file) {
    // Decides by extension alone, after lowering it, so the file's contents are checked only when
    // the engine opens it.
    const std::string ext = toLowerAscii(file.extension().string());
    return ext == ".mp1" || ext == ".mp2" || ext == ".mp3";
}

QString twoDigits(qint64 n) {
    // Pads only single digits: 7 gives "07", while 125 stays "125".
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

} // namespace

QString BitrateText(int kbps) {
    return QString::number(kbps) + QStringLiteral(" Kbits");
}

QString FrequencyText(long sampleRate) {
    // Truncates to whole kilohertz: 44100 gives "44 Khz" and 22050 gives "22 Khz".
    return QString::number(sampleRate / 1000) + QStringLiteral(" Khz");
}

QString TrackTimeText(qint64 seconds) {
    // Negative times show as "00:00". Minutes are not wrapped into hours: 3725 seconds give
    // "62:05".
    seconds = std::max<qint64>(0, seconds);
    return twoDigits(seconds / 60) + QStringLiteral(":") + twoDigits(seconds % 60);
}

std::vector<size_t> Mp3Rows(const AttachmentIndex& index) {
    std::vector<size_t> rows;
    // Rows are kept in index order, and only names ending in ".mp3" (any case) count.
    for (size_t i = 0; i < index.size(); ++i)
        if (endsWithIgnoreCase(index.entry(i).name, ".mp3")) rows.push_back(i);
    return rows;
}

Mp3Player::Mp3Player(Mp3PlayerSetup setup, QObject* parent)
    : QObject(parent), settings_(setup.settings), tempFolder_(std::move(setup.tempFolder)),
      capability_(setup.mp3Capability), dialogs_(setup.dialogs), makeOutput_(std::move(setup.makeOutput)),
      tempFiles_(setup.tempFiles), equaliser_(setup.settings) {
    // Single-shot, so each `start` schedules exactly one `step`. Starting it again before it fires
    // only restarts the wait.
    stepTimer_.setSingleShot(true);
    stepTimer_.setInterval(kStepMs);
    connect(&stepTimer_, &QTimer::timeout, this, &Mp3Player::step);
    endWatch_.setInterval(kEndWatchMs);
    connect(&endWatch_, &QTimer::timeout, this, &Mp3Player::watchEnd);
    // Equaliser changes reach the decoder only while an engine exists. `startTrack` applies the
    // saved values to each new track.
    equaliser_.apply = [this](const EqualiserValues& values) {
        if (engine_) engine_->setEqualiser(values);
    };
}

Mp3Player::~Mp3Player() {
    // Both timers stop before the engine goes, so neither can call into a freed engine.
    stepTimer_.stop();
    endWatch_.stop();
    engine_.reset();
}

// --- Starting ---------------------------------------------------------------------------------

void Mp3Player::StartPlaylist(std::vector<std::string> entries, const fs::path& source) {
    playlist_.start(std::move(entries), source);
    stepTimer_.start();
}

AttachmentIndex Mp3Player::attachmentIndexOf(const fs::path& cardlinker) const {
    // An index the editor hook supplies takes precedence over the one read from the cardlinker
    // file.
    if (hooks.editorIndex)
        if (auto index = hooks.editorIndex(cardlinker)) return *index;
    return ReadAttachmentIndex(cardlinker);
}

void Mp3Player::stopWhatPlays() {
    StopButton();
    if (hooks.stopWav) hooks.stopWav();
}

void Mp3Player::PlayWholeAlbum(const fs::path& cardlinker) {
    if (!capability_) return;
    stopWhatPlays();
    if (hooks.openInEditorList) hooks.openInEditorList(cardlinker);
    const AttachmentIndex index = attachmentIndexOf(cardlinker);
    std::vector<std::string> entries;
    for (size_t row : Mp3Rows(index))
        entries.push_back(Mp3Playlist::attachmentEntry(index.entry(row).name, row));
    if (entries.empty()) {
        playlist_.clear();
        // The "no MP3" message is left out while the automatic surf runs.
        if (!(hooks.autoSurfRunning && hooks.autoSurfRunning())) dialogs_.inform(mp3text::kNoMp3InCardlinker);
        return;
    }
    // Each entry records the attachment's name and row. `copyAttachment` uses both to find it
    // again.
    playlist_.start(std::move(entries), cardlinker);
    playlist_.setAlbum(true);
    stepTimer_.start();
}

void Mp3Player::PlayMenuTrack(const fs::path& cardlinker, size_t place) {
    if (!capability_) return;
    // Stopping ends the album, so whether one plays is asked first.
    const bool withinAlbum =
        playlist_.album() && playlist_.source() == cardlinker && place < playlist_.size();
    stopWhatPlays();
    if (withinAlbum) {
        playlist_.setAlbum(true);
        // Inside the playing album the playlist only jumps. Otherwise a one-track list for the
        // chosen attachment replaces it.
        playlist_.jumpTo(place);
    } else {
        const AttachmentIndex index = attachmentIndexOf(cardlinker);
        const std::vector<size_t> rows = Mp3Rows(index);
        // A place beyond the current MP3 attachments (the cardlinker changed since the menu was
        // built) does nothing.
        if (place >= rows.size()) return;
        playlist_.start({Mp3Playlist::attachmentEntry(index.entry(rows[place]).name, rows[place])},
                        cardlinker);
    }
    stepTimer_.start();
}

void Mp3Player::ToggleLoop() {
    playlist_.setLoop(!playlist_.loop());
}

// --- Stepping through the playlist ------------------------------------------------------------------

void Mp3Player::step() {
    if (!capability_) return;
    if (!engine_) {
        // The engine is created on the first step and again after each `freeEngine`, always with a
        // fresh output from `makeOutput_`.
        engine_ = std::make_unique<Mp3Engine>(makeOutput_());
        connect(engine_.get(), &Mp3Engine::levels, this, &Mp3Player::levelsChanged);
        connect(engine_.get(), &Mp3Engine::outputFailed, this, [this] {
            // A copy of the path, because `abandonTrack` clears `playingCopy_` through
            // `setPlayingMp3`.
            const fs::path copy = playingCopy_;
            abandonTrack(copy, mp3text::kNoSoundOutput);
        });
    }
    const std::optional<Mp3Track> track = playlist_.takeNext();
    if (!track) {
        // An empty playlist ends playback by releasing the engine and its output.
        freeEngine();
        return;
    }
    const std::optional<fs::path> copy = copyToTemp(*track);
    // `copyToTemp` has already shown its message; the album is given up so no further track
    // follows.
    if (!copy) {
        freeEngine();
        playlist_.setAlbum(false);
        return;
    }
    if (!decodable(*copy)) {
        abandonTrack(*copy, mp3text::noDecoder(fromPath(*copy)));
        return;
    }
    startTrack(*copy);
}

std::optional<fs::path> Mp3Player::copyToTemp(const Mp3Track& track) {
    // Attachments are extracted; disk files are copied next to them in the temp folder.
    if (!track.isDiskFile()) return copyAttachment(track);
    const QString shownName = fromPath(track.diskFile);
    std::error_code ec;
    if (track.diskFile.empty() || !fs::is_regular_file(track.diskFile, ec)) {
        dialogs_.inform(mp3text::cannotFind(shownName));
        return std::nullopt;
    }
    const fs::path target = tempFolder_ / track.diskFile.filename();
    // A file that already is the target is played in place. When the target does not exist yet,
    // `equivalent` is false and the copy is made.
    if (!fs::equivalent(track.diskFile, target, ec)) {
        fs::copy_file(track.diskFile, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            // Removes a partly written target, so no broken copy is left in the temp folder.
            fs::remove(target, ec);
            dialogs_.inform(mp3text::cannotCopy(shownName, fromPath(tempFolder_)));
            return std::nullopt;
        }
        if (tempFiles_) tempFiles_->track(target);
    }
    return target;
}

std::optional<fs::path> Mp3Player::copyAttachment(const Mp3Track& track) {
    const fs::path& source = playlist_.source();
    const AttachmentIndex index = attachmentIndexOf(source);
    // The row named in the entry, or the attachment of that name when the cardlinker was
    // reordered since the list was made.
    std::optional<size_t> row = track.row;
    if (!row || *row >= index.size() || index.entry(*row).name != track.fileName)
        row = index.find(track.fileName);
    const QString name = fromBytes(track.fileName);
    if (!row) {
        dialogs_.inform(mp3text::cannotFind(name));
        return std::nullopt;
    }
    // The name becomes part of the target path, so a name that fails `IsSafeAttachmentName` is
    // refused before anything is written.
    if (!IsSafeAttachmentName(track.fileName)) {
        dialogs_.inform(mp3text::unsafeName(name));
        return std::nullopt;
    }
    const fs::path target = tempFolder_ / track.fileName;
    if (!ExtractAttachment(source, index, *row, target)) {
        dialogs_.inform(mp3text::cannotCopy(name, fromPath(tempFolder_)));
        return std::nullopt;
    }
    if (tempFiles_) tempFiles_->track(target);
    return target;
}

bool Mp3Player::startTrack(const fs::path& copy) {
    const QString name = fromPath(copy.filename());
    if (!engine_->open(copy)) {
        abandonTrack(copy, mp3text::unreadable(name));
        return false;
    }
    // A new decoder starts flat, so the user's saved equaliser is applied to every track.
    if (engine_->canEqualise()) engine_->setEqualiser(equaliser_.values());
    const Mp3StreamInfo& info = engine_->info();
    // Whole seconds: a length of 215,480 ms gives 215, shown as "03:35".
    const qint64 seconds = info.lengthMs() / 1000;
    readouts_ = {BitrateText(info.bitrateKbps), FrequencyText(info.sampleRate), TrackTimeText(seconds),
                 TrackTimeText(0)};
    emit readoutsChanged();
    // The slider is disabled while the output starts and enabled only once playing has begun.
    setSlider(0, static_cast<int>(seconds), false);
    // Set before `play`, because `play` pumps at once and a failing output then calls the handler
    // that reads `playingCopy_`.
    playingCopy_ = copy;
    if (!engine_->play()) {
        abandonTrack(copy, mp3text::kNoSoundOutput);
        return false;
    }
    endWatch_.start();
    setSlider(0, static_cast<int>(seconds), true);
    setPlayingMp3(name);
    // Puts the track name in the ticker, saving the ticker's earlier text first.
    saveTicker(name);
    if (hooks.mainWindowVisible && hooks.mainWindowVisible()) emit showWindowRequested();
    if (hooks.playingRowChanged) hooks.playingRowChanged(playlist_.source(), name);
    return true;
}

// A track that cannot play ends playback: its copy goes, the message says why.
void Mp3Player::abandonTrack(const fs::path& copy, const QString& message) {
    endWatch_.stop();
    // The engine is released before its copy is deleted, so the decoder no longer holds the file
    // open.
    freeEngine();
    setSlider(0, sliderMaximum_, false);
    removeTempCopy(copy);
    restoreTicker();
    setPlayingMp3(kNothingPlays);
    playlist_.setAlbum(false);
    emit closeWindowRequested();
    dialogs_.inform(message);
}

void Mp3Player::watchEnd() {
    if (!engine_) {
        endWatch_.stop();
        return;
    }
    // Finished is seen here by polling, as the engine sends no signal for it.
    if (engine_->state() == Mp3Engine::State::Finished) {
        trackFinished();
        return;
    }
    const qint64 seconds = engine_->positionMs() / 1000;
    // The slider is left alone while the user drags it, but the elapsed text still follows the
    // engine.
    if (!dragging_) setSlider(static_cast<int>(seconds), sliderMaximum_, sliderEnabled_);
    setElapsed(TrackTimeText(seconds));
}

void Mp3Player::trackFinished() {
    setSlider(0, sliderMaximum_, false);
    endWatch_.stop();
    if (hooks.viewButtonsToPlay) hooks.viewButtonsToPlay();
    setElapsed(readouts_.totalTime);
    freeEngine();
    restoreTicker();
    emit closeWindowRequested();
    deleteTempMp3Files();
    // Counted before events are let through. A `StopButton` during that pause raises `stops_`, and
    // then no next step is scheduled.
    const int stops = stops_;
    ProcessMessagesFor(0, 200);
    setPlayingMp3(kNothingPlays);
    // A stop during the pause has the last word.
    if (stops == stops_) stepTimer_.start();
}

void Mp3Player::freeEngine() {
    if (!engine_) return;
    // Disconnected first, so stopping the engine sends no more levels or failures to the player.
    engine_->disconnect(this);
    engine_->stop();
    // Freed later: this may run inside one of the engine's own signals.
    engine_.release()->deleteLater();
    emit levelsChanged(0, 0);
}

// --- The player buttons ---------------------------------------------------------------------------

void Mp3Player::PlayButton() {
    // Only resumes a paused track; starting a track goes through the menu entry points.
    if (isPaused()) engine_->resume();
    focusPanel();
}

// Pause works as a toggle: a second press resumes.
void Mp3Player::PauseButton() {
    if (isPlaying()) {
        engine_->pause();
        emit levelsChanged(0, 0);
    } else if (isPaused()) {
        engine_->resume();
    }
    focusPanel();
}

void Mp3Player::StopButton() {
    // A stop between two tracks also keeps the next one from starting.
    stepTimer_.stop();
    ++stops_;
    // With nothing current and no engine there is nothing to tear down; only the album is ended.
    if (!hasCurrentMp3() && !engine_) {
        playlist_.setAlbum(false);
        return;
    }
    freeEngine();
    endWatch_.stop();
    setSlider(0, sliderMaximum_, false);
    deleteTempMp3Files();
    restoreTicker();
    // The copy of the stopped track may not end in ".mp3", so it is removed on its own, with
    // retries.
    removeTempCopy(playingCopy_);
    setPlayingMp3(kNothingPlays);
    if (hooks.viewButtonsToPlay) hooks.viewButtonsToPlay();
    emit levelsChanged(0, 0);
    ProcessMessagesFor(0, 100);
    playlist_.setAlbum(false);
    emit closeWindowRequested();
    focusPanel();
}

void Mp3Player::NextButton() {
    if (!engine_) return;
    setSlider(sliderMaximum_, sliderMaximum_, sliderEnabled_);
    // Seeking to the length makes the engine run to Finished, so `watchEnd` moves on to the next
    // track. A paused track is resumed so it can get there.
    engine_->seekMs(engine_->info().lengthMs());
    if (engine_->isPaused()) engine_->resume();
    focusPanel();
}

void Mp3Player::SliderPressed() {
    if (!engine_) return;
    // Playing stops while the slider is held, so no sound plays during the drag.
    if (engine_->isPlaying()) engine_->pause();
    dragging_ = true;
}

void Mp3Player::SliderReleased(int seconds) {
    dragging_ = false;
    if (!engine_) return;
    setSlider(seconds, sliderMaximum_, sliderEnabled_);
    engine_->seekMs(static_cast<qint64>(seconds) * 1000);
    // `resume` acts only on a paused engine; a track that was not playing stays as it is.
    engine_->resume();
    setElapsed(TrackTimeText(seconds));
}

void Mp3Player::SeekTo(int seconds) {
    // Ignored during a drag, so a programmatic seek cannot fight the user's slider.
    if (!engine_ || dragging_) return;
    setSlider(seconds, sliderMaximum_, sliderEnabled_);
    engine_->seekMs(static_cast<qint64>(seconds) * 1000);
    setElapsed(TrackTimeText(seconds));
}

void Mp3Player::ShowId() {
    if (!engine_) return;
    const std::optional<Id3Tag> tag = engine_->tag();
    // Both tags missing shows the fixed message; otherwise the tag is shown in a left-aligned OK
    // dialog.
    if (!tag)
        dialogs_.inform(
            QString::fromLatin1(kNoInfoTagMessage.data(), static_cast<int>(kNoInfoTagMessage.size())));
    else
        dialogs_.ask(fromBytes(Id3Message(*tag)), {answer::OK}, Alignment::Left);
    focusPanel();
}

// --- The screen saver -----------------------------------------------------------------------------

void Mp3Player::watchScreenSaver(ScreenSaverEvents& events) {
    connect(&events, &ScreenSaverEvents::saverStarted, this, &Mp3Player::PauseForScreenSaver);
    connect(&events, &ScreenSaverEvents::saverEnded, this, &Mp3Player::ResumeAfterScreenSaver);
}

void Mp3Player::PauseForScreenSaver() {
    // Acts only when the setting is on and a track is playing; a track the user paused stays
    // untouched.
    if (!isYes(settings_.pauseOnScreenSaver) || !isPlaying()) return;
    engine_->pause();
    emit levelsChanged(0, 0);
    pausedForScreenSaver_ = true;
}

void Mp3Player::ResumeAfterScreenSaver() {
    // Resumes only a pause the screen saver caused, and only if the setting is still on and a
    // track is still current. The flag is cleared in every case.
    const bool resume = pausedForScreenSaver_ && hasCurrentMp3() && isYes(settings_.pauseOnScreenSaver);
    pausedForScreenSaver_ = false;
    if (resume && isPaused()) engine_->resume();
}

void Mp3Player::WindowClosed() {
    restoreTicker();
    focusPanel();
}

// --- Small state changes ----------------------------------------------------------------------------

void Mp3Player::setSlider(int value, int maximum, bool enabled) {
    // Emits only on a real change, so the per-tick calls from `watchEnd` stay quiet when nothing
    // moved.
    if (value == sliderValue_ && maximum == sliderMaximum_ && enabled == sliderEnabled_) return;
    sliderValue_ = value;
    sliderMaximum_ = maximum;
    sliderEnabled_ = enabled;
    emit sliderChanged();
}

void Mp3Player::setElapsed(const QString& text) {
    if (readouts_.elapsed == text) return;
    readouts_.elapsed = text;
    emit readoutsChanged();
}

void Mp3Player::saveTicker(const QString& name) {
    // Saves the ticker only once per playing run, so on consecutive tracks the original text, not
    // a track name, is the one restored.
    if (!savedTicker_) savedTicker_ = hooks.tickerText ? hooks.tickerText() : QString();
    if (hooks.setTickerText) hooks.setTickerText(name + QStringLiteral("  "));
}

void Mp3Player::restoreTicker() {
    if (!savedTicker_) return;
    if (hooks.setTickerText) hooks.setTickerText(*savedTicker_);
    savedTicker_.reset();
}

void Mp3Player::setPlayingMp3(const QString& name) {
    if (playingMp3_ == name) return;
    playingMp3_ = name;
    // Clearing the name also forgets the copy's path, so a later stop does not try to remove it.
    if (name == kNothingPlays) playingCopy_.clear();
    emit playingMp3Changed(name);
}

void Mp3Player::deleteTempMp3Files() {
    std::error_code ec;
    std::vector<fs::path> files;
    // Paths are gathered first and removed afterwards, because the standard leaves unspecified
    // what an iterator sees when its directory changes. An unreadable folder ends the listing
    // quietly.
    for (fs::directory_iterator it(tempFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Only regular files with an ".mp3" extension, in any case, are removed. Copies of other
        // types are left to `removeTempCopy`.
        if (it->is_regular_file(typeError) && equalsIgnoreCase(it->path().extension().string(), ".mp3"))
            files.push_back(it->path());
    }
    for (const fs::path& file : files) {
        std::error_code removeError;
        // The tracker forgets a file only when it was actually removed.
        if (fs::remove(file, removeError) && tempFiles_) tempFiles_->forget(file);
    }
}

void Mp3Player::removeTempCopy(const fs::path& file) {
    if (file.empty()) return;
    std::error_code ec;
    // Retries up to `kDeleteTries` times, letting events run for up to 100 ms between tries, while
    // another program may still hold the file.
    for (int tries = 0; fs::exists(file, ec) && tries < kDeleteTries; ++tries) {
        if (fs::remove(file, ec)) break;
        ProcessMessagesFor(0, 100);
    }
    // Forgotten only once the file is really gone; a copy that outlasts the tries stays tracked.
    if (!fs::exists(file, ec) && tempFiles_) tempFiles_->forget(file);
}

void Mp3Player::focusPanel() {
    if (hooks.focusAttachmentsPanel) hooks.focusAttachmentsPanel();
}

} // namespace cl
