/*
 * Owns the single remote window and ties it to the settings: Open builds a TremoteForm from the
 * chosen skin and places it, and the window's closing signal leads to closing, which stores the
 * place, saves the settings and brings the hub back when nothing else shows. window_ is a QPointer
 * that closing clears during the close itself, so isOpen is already false when Close returns and
 * Open may follow at once. The RemoteControl and the screen saver live as long as the session,
 * across any number of windows.
 */
#include "remote/window/RemoteSession.h"

#include "core/dialogs/Placement.h"
#include "core/Settings.h"
#include "core/startup/ProcessMessages.h"
#include "remote/config/RemoteConfigureDialog.h"
#include "remote/skins/SkinList.h"
#include "remote/window/RemotePlacement.h"
#include "remote/window/RemoteWindow.h"

#include <QApplication>

namespace cl {

// settingsFolder_ is declared before control_, so it is already moved in when control_ receives
// it.
RemoteSession::RemoteSession(Settings& settings, std::filesystem::path settingsFolder,
                             std::filesystem::path skinsFolder, QObject* parent)
    : QObject(parent), settings_(settings), settingsFolder_(std::move(settingsFolder)),
      skinsFolder_(std::move(skinsFolder)), control_(settings, settingsFolder_),
      saver_(QDBusConnection::sessionBus()) {
    control_.hooks.startScreenSaver = [this] { saver_.Start(); };
}

// The window is created without a parent, so an open one goes with the session; a cleared pointer
// deletes nothing.
RemoteSession::~RemoteSession() {
    delete window_.data();
}

// Marking the remote inactive before closing means the saved settings keep it closed at the next
// start.
void RemoteSession::Toggle() {
    if (!isOpen()) return Open();
    settings_.remoteFormActive = std::string(kNo);
    Close();
}

void RemoteSession::Open() {
    if (isOpen()) return;
    const std::string skin = RemoteSkinName(settings_.skinToUse);
    settings_.remoteSkin = skin;
    const QString name = QString::fromStdString(skin);
    // An empty path yields a null picture, which the window reports as a missing skin on its first
    // showing.
    const std::filesystem::path file = SkinFile(skinsFolder_, name);
    window_ = new TremoteForm(control_,
                              file.empty() ? QImage() : QImage(QString::fromStdString(file.string())), name);
    const QRect frame = browserFrame ? browserFrame() : QRect();
    const QRect area = screen ? screen() : QRect(0, 0, 1024, 768);
    window_->move(RemotePosition(settings_.remoteTop, settings_.remoteLeft, frame, area));
    connect(window_, &TremoteForm::closeRequested, this,
            [this] { settings_.remoteFormActive = std::string(kNo); });
    connect(window_, &TremoteForm::closing, this, &RemoteSession::closing);
    settings_.remoteFormActive = std::string(kYes);
    control_.Shown(firstRun && firstRun());
    // The hub keeps the focus.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->show();
}

void RemoteSession::Close() {
    if (window_) window_->close();
}

void RemoteSession::closing() {
    // The place must be read before window_ is cleared, since KeepPosition does nothing without a
    // window.
    KeepPosition();
    window_.clear(); // it deletes itself once its close is over
    if (shuttingDown && shuttingDown()) return;
    if (saveSettings) saveSettings();
    // Without the remote nothing might be left on screen: the hub comes back.
    const RemoteHooks& hooks = control_.hooks;
    const bool browserShows = hooks.browserVisible && hooks.browserVisible();
    const bool previewsShow = hooks.previewsShown && hooks.previewsShown();
    if (!browserShows && !previewsShow && hooks.showBrowser) hooks.showBrowser();
}

void RemoteSession::KeepPosition() {
    if (!window_) return;
    settings_.remoteTop = window_->y();
    settings_.remoteLeft = window_->x();
}

void RemoteSession::SetShown(bool shown) {
    if (!window_) return;
    window_->setVisible(shown);
}

void RemoteSession::ReloadSkin() {
    if (!isOpen()) return;
    Close();
    ProcessMessagesFor(0, 10);
    Open();
}

void RemoteSession::ConfigureChannels(const QString& collection) {
    if (auto* open = FindOpenWindowOfClass<TremoteConfigureForm>()) return open->raise();
    TremoteConfigureForm dialog(settingsFolder_, collection, QApplication::activeWindow());
    dialog.renamed = [this](int number, const QString& name) { control_.RenameChannel(number, name); };
    placeDialog(dialog, 8, 8);
    dialog.exec();
    control_.RefreshChannels();
}

} // namespace cl
