#include "browser/window/BrowserWindow.h"

#include "browser/window/BrowserFace.h"
#include "core/dialogs/InfoDialog.h"
#include "core/state/AppState.h"

#include "document/CardlinkerRecord.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace cl {

TBrowserMainForm::TBrowserMainForm(Lifecycle& lifecycle, QWidget* parent)
    : QMainWindow(parent), lifecycle_(lifecycle) {
    setWindowTitle(QStringLiteral("Cardlinker Browser"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    face_ = new BrowserFace(this);
    face_->setLogoShown(logoShown());
    setCentralWidget(face_);
    menus_ = new BrowserMenus(*this, lifecycle_.settings(), lifecycle_.folders());
    menus_->hub.currentCardlinker = [this] { return CurrentCardlinker(); };
    menus_->hub.showCardlinker = [this](const QString& path) { return ShowCardlinkerInBrowser(path); };
    menus_->setCommand(MenuCommand::Exit, [this] { CloseBrowserWindow(); });

    const Settings& s = lifecycle_.settings();
    const int height = logoShown() ? kHeightWithLogo : kHeightWithoutLogo;
    appState().logoOffset = logoShown() ? 0 : -53;
    face_->setFixedSize(kWidth, height);
    move(s.Xcoordinate, s.Ycoordinate);
    appState().browserWindow = this;
}

bool TBrowserMainForm::logoShown() const { return lifecycle_.settings().LogoOff == kNo; }

bool TBrowserMainForm::ShowCardlinkerInBrowser(const QString& path) {
    const QImage banner(path, "GIF");
    if (banner.isNull() || !recordCipher_) return false;
    const CardlinkerRead read = ReadCardlinker(path.toStdString(), *recordCipher_);
    current_ = path;
    face_->showCardlinker({banner, QString::fromStdString(read.record.siteName),
                           QString::fromStdString(read.record.siteAddress),
                           QFileInfo(path).absoluteDir().dirName()});
    return true;
}

void TBrowserMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (appState().flags.shuttingDown) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString problem = lifecycle_.firstShowProblem(screen ? screen->depth() : 24);
    if (!problem.isEmpty()) {
        lifecycle_.heartbeat().stop();
        lifecycle_.startTimer().stop();
        ShowInfoDialog(problem, QStringLiteral("OK"));
        emit startupFailed();
        return;
    }
    lifecycle_.browserActivated();
    if (!shownOnce_) {
        shownOnce_ = true;
        emit firstShown();
    }
}

void TBrowserMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) lifecycle_.browserActivated();
}

void TBrowserMainForm::comeForward() {
    if (isMinimized() && isVisible()) showNormal();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

ShutdownInput TBrowserMainForm::shutdownInput() const {
    ShutdownInput input;
    input.browserVisible = isVisible();
    input.browserPosition = pos();
    const QWidget* editor = appState().editorWindow;
    input.editorVisible = editor && editor->isVisible();
    input.editorPosition = editor ? editor->pos() : pos();
    if (completeShutdownInput) completeShutdownInput(input);
    return input;
}

void TBrowserMainForm::closeEvent(QCloseEvent* event) {
    if (appState().flags.shuttingDown) {
        event->accept();
        return;
    }
    if (!lifecycle_.closeRequested()) {
        event->ignore();
        return;
    }
    lifecycle_.shutdown(shutdownInput());
    event->accept();
}

} // namespace cl
