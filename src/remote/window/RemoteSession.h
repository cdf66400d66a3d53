#pragma once
// The one remote control of the program: opened and closed by the hub's command (or at start), kept
// in its place, hidden while the program is minimised. The decisions stay with its RemoteControl,
// which outlives the window.

#include "remote/saver/ProgramScreenSaver.h"
#include "remote/window/RemoteControl.h"
#include "remote/window/RemoteWindow.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <filesystem>
#include <functional>

namespace cl {

class RemoteSession : public QObject {
    Q_OBJECT
public:
    RemoteSession(Settings& settings, std::filesystem::path settingsFolder, std::filesystem::path skinsFolder,
                  QObject* parent = nullptr);
    ~RemoteSession() override;

    RemoteControl& control() { return control_; }
    // The screen saver button's saver (its start and end concern the MP3 player too).
    ProgramScreenSaver& screenSaver() { return saver_; }
    // The hub's frame (a first open goes beside it) and the screen.
    std::function<QRect()> browserFrame;
    std::function<QRect()> screen;
    std::function<void()> saveSettings;
    std::function<bool()> firstRun; // no preferences file existed at start
    std::function<bool()> shuttingDown;

    bool isOpen() const { return !window_.isNull(); }
    TremoteForm* window() const { return window_; }
    // The hub's "Remote" command: closes an open remote for good, else opens it.
    void Toggle();
    void Open();
    // The closing steps: place kept, settings saved.
    void Close();
    // The program is minimised or restored.
    void SetShown(bool shown);
    // Writes the open remote's place into the settings (the shutdown saves them).
    void KeepPosition();
    // A new skin: an open remote closes and opens again with the new picture, in its place.
    void ReloadSkin();
    // The channel dialog for `collection` (relative to the CollectionsRoot; empty: names only),
    // unless it is open already.
    void ConfigureChannels(const QString& collection);

private:
    void closing();

    Settings& settings_;
    std::filesystem::path settingsFolder_;
    std::filesystem::path skinsFolder_;
    RemoteControl control_;
    ProgramScreenSaver saver_;
    QPointer<TremoteForm> window_;
};

} // namespace cl
