/*
 * Carries out the attachment lists' actions on one AttachmentSource. Pictures are read into memory
 * and handed to the showPicture hook, WAV rows are copied into the Temp folder and played by the
 * WavPlayer, selected MP3 rows go to the Mp3Player as one playlist, and Run copies rows out and
 * hands them to the desktop. playingWav_ and the Mp3Player's state are what playing() reports, and
 * playStateChanged tells every list to decide its buttons again. A WAV's temp copy and the saved
 * ticker text live from playWav until wavEnded, which both StopWav and the player's finished
 * signal reach. Any hook may be empty and is checked before each use.
 */
#include "AttachmentViewer.h"

#include "AttachmentCopy.h"
#include "AttachmentKinds.h"
#include "ViewerMessages.h"

#include "core/TempFileTracker.h"
#include "media/mp3/Mp3Player.h"

namespace cl {

namespace fs = std::filesystem;

namespace {
// The name that marks "no WAV plays", the same marker PlayingSounds uses when no sound plays.
const QString kNothing = QStringLiteral("x");
} // namespace

AttachmentViewer::AttachmentViewer(ViewerSetup setup, QObject* parent)
    : QObject(parent), tempFolder_(std::move(setup.tempFolder)),
      settingsFolder_(std::move(setup.settingsFolder)), dialogs_(setup.dialogs), tempFiles_(setup.tempFiles),
      mp3_(setup.mp3), wav_(std::move(setup.makeOutput)) {
    // A WAV that ends on its own goes through the same cleanup as StopWav: the ticker is restored
    // and the copy removed.
    connect(&wav_, &WavPlayer::finished, this, &AttachmentViewer::wavEnded);
    if (mp3_)
        connect(mp3_, &Mp3Player::playingMp3Changed, this, [this](const QString& name) {
            emit playStateChanged();
            // The marker name means the MP3 stopped, so only a real track name asks the lists
            // showing the playlist's source to select its row.
            if (name != kNothing) emit playingRowChanged(mp3_->playlist().source(), name);
        });
}

AttachmentViewer::~AttachmentViewer() {
    // What the hooks reach may be gone already; the sound still stops and its copy goes.
    hooks = {};
    StopWav();
}

PlayingSounds AttachmentViewer::playing() const {
    PlayingSounds p;
    p.wav = playingWav_;
    // With no Mp3Player at all this is false, so MP3 rows are treated as ordinary files.
    p.mp3Available = mp3_ && mp3_->mp3Capability();
    if (mp3_) p.mp3 = mp3_->playingMp3();
    return p;
}

bool AttachmentViewer::loop() const {
    return mp3_ && mp3_->loop();
}

void AttachmentViewer::ToggleLoop() {
    if (mp3_) mp3_->ToggleLoop();
}

void AttachmentViewer::View(const AttachmentSource& source, const std::vector<size_t>& rows,
                            const QString& caption) {
    const PlayingSounds sounds = playing();
    // Rows are walked in order: each picture is shown and the walk goes on, other non-sound rows
    // are skipped, and the first sound row ends the call. For [photo.jpg, a.wav, b.wav] the photo
    // shows, a.wav plays and b.wav is never reached.
    for (size_t row : rows) {
        const QString name = source.shownName(row);
        AttachmentKind kind = KindOfAttachment(name);
        if (kind == AttachmentKind::Mp3 && !sounds.mp3Available) kind = AttachmentKind::Other;
        if (kind == AttachmentKind::Picture) {
            showPicture(source, row);
            continue;
        }
        if (!isSound(kind)) continue;
        // Taken before stopSounds, since afterwards nothing plays any more.
        const bool wasPlaying = (mp3_ && mp3_->busy()) || wav_.playing();
        stopSounds();
        // A "Stop" press while a sound played only stops it; if nothing played by then, the row is
        // started as if "Play" had been pressed.
        if (caption == kStopCaption && wasPlaying) return;
        if (kind == AttachmentKind::Wav) {
            playWav(source, row);
            return;
        }
        // An MP3 row whose data cannot be read is reported and no playlist starts.
        if (auto refused = source.refusal(row)) {
            dialogs_.inform(*refused);
            return;
        }
        // The album is every selected MP3, from the top.
        std::vector<std::string> entries;
        // Every MP3 in the selection joins, including rows before the clicked one, each entry
        // keeping its stored name and row.
        for (size_t r : rows)
            if (KindOfAttachment(source.shownName(r)) == AttachmentKind::Mp3)
                entries.push_back(Mp3Playlist::attachmentEntry(source.index().entry(r).name, r));
        mp3_->StartPlaylist(std::move(entries), source.file());
        return;
    }
}

void AttachmentViewer::Run(const AttachmentSource& source, const std::vector<size_t>& rows) {
    for (size_t row : rows) {
        const auto copy = extractToTemp(source, row);
        if (!copy) continue;
        // An empty hook counts as a failure and the user is told the file cannot be opened.
        if (!hooks.openWithDesktop || !hooks.openWithDesktop(*copy))
            dialogs_.inform(viewertext::cannotOpen(source.shownName(row)));
    }
}

void AttachmentViewer::Activate(const AttachmentSource& source, const std::vector<size_t>& rows,
                                const QString& caption) {
    QStringList names;
    for (size_t row : rows)
        names << source.shownName(row);
    const DoubleClickPlan plan = PlanDoubleClick(names, playing());
    // runRows holds positions in the selection, mapped back through rows to rows of the source.
    for (int at : plan.runRows)
        Run(source, {rows[static_cast<size_t>(at)]});
    // View gets the whole selection; the rows already run are neither pictures nor sounds, so View
    // passes over them.
    if (plan.view) View(source, rows, caption);
}

std::optional<fs::path> AttachmentViewer::extractToTemp(const AttachmentSource& source, size_t row) {
    // Always copied afresh: a file of that name left by another cardlinker is not this one.
    const fs::path target = tempFolder_ / source.storedName(row).toStdString();
    const CopyOutcome outcome = CopyAttachmentOut(source, row, target);
    if (!outcome.ok) {
        dialogs_.inform(outcome.message);
        return std::nullopt;
    }
    // Checked first so that a file extracted again is tracked once.
    if (tempFiles_ && !tempFiles_->isTracked(target)) tempFiles_->track(target);
    return target;
}

void AttachmentViewer::stopSounds() {
    // StopWav returns early by itself when no WAV plays.
    if (mp3_ && mp3_->busy()) mp3_->StopButton();
    StopWav();
}

void AttachmentViewer::playWav(const AttachmentSource& source, size_t row) {
    const auto copy = extractToTemp(source, row);
    if (!copy) return;
    const QString name = source.shownName(row);
    // On failure the copy is removed at once and never kept in wavCopy_.
    if (!wav_.play(*copy)) {
        RemoveExtractedCopy(*copy);
        dialogs_.inform(viewertext::cannotPlay(name));
        return;
    }
    wavCopy_ = *copy;
    playingWav_ = name;
    // Saved only when nothing is saved yet, so restoreTicker puts back the text from before the
    // WAV, not a WAV's name.
    if (!savedTicker_) savedTicker_ = hooks.tickerText ? hooks.tickerText() : QString();
    if (hooks.setTickerText) hooks.setTickerText(name + QStringLiteral("  "));
    emit playStateChanged();
}

void AttachmentViewer::showPicture(const AttachmentSource& source, size_t row) {
    // Read once into memory and shown from there: no copy in the Temp folder.
    QByteArray bytes;
    const CopyOutcome outcome = ReadAttachmentBytes(source, row, bytes);
    if (!outcome.ok) {
        dialogs_.inform(outcome.message);
        return;
    }
    if (!hooks.showPicture || !hooks.showPicture(source.shownName(row), bytes))
        dialogs_.inform(viewertext::notAPicture(source.shownName(row)));
}

void AttachmentViewer::StopWav() {
    // With nothing playing and nothing marked it returns quietly: no hooks run and no signal is
    // sent.
    if (!wav_.playing() && playingWav_ == kNothing) return;
    wav_.stop();
    wavEnded();
}

void AttachmentViewer::wavEnded() {
    restoreTicker();
    playingWav_ = kNothing;
    // Empty when no WAV copy is held; otherwise the copy is deleted and the tracker forgets it.
    if (!wavCopy_.empty()) {
        RemoveExtractedCopy(wavCopy_);
        if (tempFiles_) tempFiles_->forget(wavCopy_);
        wavCopy_.clear();
    }
    if (hooks.focusPanel) hooks.focusPanel();
    if (hooks.editorSoundStopped) hooks.editorSoundStopped();
    emit playStateChanged();
}

void AttachmentViewer::restoreTicker() {
    // Nothing saved means the ticker was never changed by a WAV.
    if (!savedTicker_) return;
    if (hooks.setTickerText) hooks.setTickerText(*savedTicker_);
    savedTicker_.reset();
}

} // namespace cl
