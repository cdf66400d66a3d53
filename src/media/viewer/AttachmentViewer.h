#pragma once
// The actions of the attachment lists (the info window's "Attachments" page and the browser
// window's attachments panel): View, Play and Stop, Run, and the sounds that play. One per program,
// shared by every list, so that all of them agree on what plays.

#include "AttachmentSource.h"
#include "ListButtons.h"
#include "WavSound.h"

#include "collections/store/UserDialogs.h"
#include "media/mp3/PcmOutput.h"

#include <QByteArray>
#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace cl {

class Mp3Player;
class TempFileTracker;

struct ViewerSetup {
    std::filesystem::path tempFolder;
    std::filesystem::path settingsFolder; // holds the save dialog's history
    UserDialogs& dialogs;
    TempFileTracker* tempFiles = nullptr;
    Mp3Player* mp3 = nullptr; // none: MP3 attachments are files like any other
    PcmOutputFactory makeOutput = MakeDefaultPcmOutput;
};

// What the viewer asks of the rest of the program; every hook may stay empty.
struct ViewerHooks {
    std::function<QString()> tickerText;
    std::function<void(const QString&)> setTickerText;
    // Shows a picture in a window of ours; false when the bytes are no picture.
    std::function<bool(const QString& name, const QByteArray& bytes)> showPicture;
    // Opens a file with the desktop's program for its type; false when none opens it.
    std::function<bool(const std::filesystem::path& file)> openWithDesktop;
    std::function<void()> focusPanel;         // the attachments panel, when it shows
    std::function<void()> editorSoundStopped; // the editor's "View" button reads "Play" again
};

class AttachmentViewer : public QObject {
    Q_OBJECT
public:
    explicit AttachmentViewer(ViewerSetup setup, QObject* parent = nullptr);
    ~AttachmentViewer() override;

    ViewerHooks hooks;

    PlayingSounds playing() const;
    Mp3Player* mp3() const { return mp3_; }
    const std::filesystem::path& tempFolder() const { return tempFolder_; }
    const std::filesystem::path& settingsFolder() const { return settingsFolder_; }
    UserDialogs& dialogs() const { return dialogs_; }

    // "View", "Play" or "Stop" on the selected rows, as the button read when pressed.
    void View(const AttachmentSource& source, const std::vector<size_t>& rows, const QString& caption);
    // Each row extracted into the Temp folder and handed to the desktop; nothing is executed here.
    void Run(const AttachmentSource& source, const std::vector<size_t>& rows);
    // What a double click does.
    void Activate(const AttachmentSource& source, const std::vector<size_t>& rows, const QString& caption);

    void StopWav();
    bool loop() const;
    void ToggleLoop();

signals:
    // A sound started or stopped: the lists decide their buttons again.
    void playStateChanged();
    // A track of `source` started: the lists that show it select its row.
    void playingRowChanged(const std::filesystem::path& source, const QString& name);

private:
    std::optional<std::filesystem::path> extractToTemp(const AttachmentSource& source, size_t row);
    void stopSounds();
    void playWav(const AttachmentSource& source, size_t row);
    void showPicture(const AttachmentSource& source, size_t row);
    void wavEnded();
    void restoreTicker();

    std::filesystem::path tempFolder_;
    std::filesystem::path settingsFolder_;
    UserDialogs& dialogs_;
    TempFileTracker* tempFiles_;
    Mp3Player* mp3_;
    WavPlayer wav_;
    QString playingWav_ = QStringLiteral("x");
    std::filesystem::path wavCopy_;
    std::optional<QString> savedTicker_;
};

} // namespace cl
