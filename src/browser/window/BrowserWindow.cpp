#include "browser/window/BrowserWindow.h"

#include "browser/window/AutostartEntry.h"
#include "browser/window/BrowserFace.h"
#include "collections/store/FolderListing.h"
#include "core/OptionalModules.h"
#include "core/dialogs/InfoDialog.h"
#include "core/state/AppState.h"
#include "core/widgets/MenuTable.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>

namespace cl {

namespace {

std::vector<MenuSpec> browserMenus() {
    using K = QKeySequence;
    return {
        {"File",
         {{"Open...", K("Ctrl+O")}, {"Create New...", K("Ctrl+N")}, {"Delete"}, {"Export..."}, {"-"},
          {"Launch"}, {"Mail To", K("Ctrl+M")}, {"Mail..."}, {"Package..."}, {"Package and Mail..."}, {"-"},
          {"Capture from Web Browser...", K("Ctrl+D")}, {"-"}, {"Print...", K("Ctrl+Alt+P")},
          {"Print One", K("Ctrl+P")}, {"Print Setup..."}, {"-"}, {"Exit", K("Ctrl+Q")}}},
        {"Edit",
         {{"Edit...", K("Ctrl+E")}, {"Copy", K("Ctrl+C")}, {"Copy To"}, {"Paste and Convert...", K("Ctrl+U")},
          {"-"}, {"Find...", K("Ctrl+F")}, {"Get Info...", K("Ctrl+I")}}},
        {"Mode",
         {{"Browser", {}, true}, {"Editor"}, {"Preview"}, {"-"}, {"Launch at Boot Time", {}, true}, {"Auto Surf"}}},
        {"Collections", {}},
        {"Maintenance",
         {{"Open Collection Center..."}, {"Backup Collections..."}, {"Package Collections..."},
          {"Package and Mail Collections..."}, {"Password Protect Installers", {}, true}, {"-"}, {"Overview..."}}},
        {"Action",
         {{"Multi Launch", K("Ctrl+L")}, {"Define Multi Launch..."}, {"-"}, {"Open Drop Info..."}, {"-"},
          {"Auto Refresh Internet Explorer..."}, {"Close All Internet Explorer Windows"}, {"Auto Close Popups", {}, true},
          {"Navigate...", K("Ctrl+G")}, {"-"}, {"Connect To Internet..."}}},
        {"Previews",
         {{"Close All Previews", K("Ctrl+W")}, {"Preview Current Collection"}, {"Show Preview Windows"}, {"-"},
          {"Preferences..."}}},
        {"Settings", {{"Hide Logo"}, {"Skin..."}, {"User Profile..."}, {"-"}, {"Preferences..."}}},
        {"Help", {{"Help"}, {"About Cardlinker..."}}},
    };
}

} // namespace

TBrowserMainForm::TBrowserMainForm(Lifecycle& lifecycle, QWidget* parent)
    // The record key arrives with setRecordKey; the navigation keeps a reference to the cipher.
    : QMainWindow(parent), lifecycle_(lifecycle), recordCipher_(std::string_view{}),
      navigation_(std::make_unique<Navigation>(recordCipher_, NameCollator(QLocale::system()))),
      autostartFolder_(AutostartEntry::defaultFolder()) {
    setWindowTitle(QStringLiteral("Cardlinker Browser"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    face_ = new BrowserFace(this);
    setCentralWidget(face_);
    buildMenus();
    wireFaceMenuCommands();

    const Settings& s = lifecycle_.settings();
    mp3PlayerAvailable_ = FindOptionalModules(lifecycle_.folders().modulesFolder).mp3PlayerAvailable;
    infoLine_ = new InfoLine(this);
    connectFace();
    ReloadSkin();
    setLogo(logoShown(), logoShown() ? 0 : face::kLogoOffAtStart);
    showEmptyState();
    move(s.Xcoordinate, s.Ycoordinate);
    appState().browserWindow = this;
    openOnDesktop = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TBrowserMainForm::~TBrowserMainForm() {
    if (QWidget* editor = appState().editorWindow) editor->removeEventFilter(this);
}

bool TBrowserMainForm::logoShown() const { return lifecycle_.settings().LogoOff == kNo; }

void TBrowserMainForm::buildMenus() {
    cl::buildMenus(*menuBar(), browserMenus());
    findMenuAction(*menuBar(), QStringLiteral("Browser"))->setChecked(true);
    findMenuAction(*menuBar(), QStringLiteral("Launch at Boot Time"))
        ->setChecked(lifecycle_.settings().launchAtBootTime == kYes);
    findMenuAction(*menuBar(), QStringLiteral("Password Protect Installers"))
        ->setChecked(lifecycle_.settings().passwordProtectPackage == kYes);
    enableMenuCommand(*menuBar(), QStringLiteral("Exit"), [this] { CloseBrowserWindow(); });
    // The preview commands are enabled by updatePreviewCommands() once there is something to act on.
    const auto connectCommand = [this](const QString& caption, std::function<void()> run) {
        connect(findMenuAction(*menuBar(), caption), &QAction::triggered, this, std::move(run));
    };
    connectCommand(QStringLiteral("Close All Previews"), [this] {
        if (closeAllPreviews) closeAllPreviews();
    });
    connectCommand(QStringLiteral("Show Preview Windows"), [this] {
        if (showPreviewWindows) showPreviewWindows();
    });
    connectCommand(QStringLiteral("Preview Current Collection"), [this] {
        if (openPreview && !CurrentCardlinker().isEmpty())
            openPreview(QFileInfo(CurrentCardlinker()).absolutePath() + QLatin1Char('/'));
    });
}

QMenu* TBrowserMainForm::topMenu(const QString& title) const {
    for (QAction* action : menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

QMenu* TBrowserMainForm::collectionsMenu() const { return topMenu(QStringLiteral("Collections")); }
QMenu* TBrowserMainForm::previewsMenu() const { return topMenu(QStringLiteral("Previews")); }

void TBrowserMainForm::setPreviewMenuEntries(const std::vector<PreviewMenuEntry>& entries) {
    for (QAction* action : previewEntryActions_) delete action;
    previewEntryActions_.clear();
    QMenu* menu = previewsMenu();
    QAction* first = menu->actions().value(0);
    for (const auto& entry : entries) {
        auto* action = new QAction(entry.caption, menu);
        connect(action, &QAction::triggered, this, [choose = entry.choose] { choose(); });
        menu->insertAction(first, action);
        previewEntryActions_.push_back(action);
    }
    if (!entries.empty()) {
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        menu->insertAction(first, separator);
        previewEntryActions_.push_back(separator);
    }
    updatePreviewCommands();
}

void TBrowserMainForm::updatePreviewCommands() {
    const bool anyOpen = !previewEntryActions_.empty();
    findMenuAction(*menuBar(), QStringLiteral("Close All Previews"))->setEnabled(anyOpen && closeAllPreviews);
    findMenuAction(*menuBar(), QStringLiteral("Show Preview Windows"))->setEnabled(anyOpen && showPreviewWindows);
    findMenuAction(*menuBar(), QStringLiteral("Preview Current Collection"))
        ->setEnabled(!CurrentCardlinker().isEmpty() && openPreview);
}

void TBrowserMainForm::BuildCollectionMenus(const std::vector<CollectionNode>& tree,
                                            const std::function<void(int percent)>& progress) {
    QMenu* menu = collectionsMenu();
    menu->clear();
    const double step = tree.size() < 2 ? 100.0 : 100.0 / static_cast<double>(tree.size());
    double done = 0;
    for (const CollectionNode& collection : tree) {
        addCollectionEntries(*menu->addMenu(collection.name), collection, true);
        done = std::min(100.0, done + step);
        if (progress) progress(static_cast<int>(done));
    }
}

void TBrowserMainForm::addCollectionEntries(QMenu& menu, const CollectionNode& node, bool withSubCollections) {
    const QString folder = node.path;
    menu.addAction(QStringLiteral("Open Preview Window"), this, [this, folder] {
        if (openPreview) openPreview(folder);
    });
    menu.addSeparator();
    QMenu* direct = withSubCollections ? menu.addMenu(QStringLiteral("Direct Access...")) : &menu;
    for (const QString& name : node.cardlinkers) {
        const QString path = folder + name + QStringLiteral(".gif");
        direct->addAction(name, this, [this, path] { ShowCardlinkerInBrowser(path); });
    }
    if (withSubCollections) direct->setEnabled(!node.cardlinkers.isEmpty());
    if (!withSubCollections || node.subCollections.empty()) return;
    menu.addSeparator();
    for (const CollectionNode& sub : node.subCollections) addCollectionEntries(*menu.addMenu(sub.name), sub, false);
}

void TBrowserMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (appState().flags.shuttingDown) return;
    setAnimationsRunning(true);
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

void TBrowserMainForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    setAnimationsRunning(false);
}

void TBrowserMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) lifecycle_.browserActivated();
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) arrowKeys_.clear();
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized() && !minimised_) {
        minimised_ = true;
        onMinimised();
    } else if (!isMinimized() && minimised_) {
        minimised_ = false;
        onRestored();
    }
}

// A later copy asked for this one: whatever shows comes to the front with the minimised preview
// windows, and when nothing shows (a hidden start, previews closed), this window does.
void TBrowserMainForm::comeForward() {
    const auto bringForward = [](QWidget& window) {
        if (window.isMinimized()) window.showNormal();
        window.raise();
        window.activateWindow();
    };
    QWidget* editor = appState().editorWindow;
    const bool editorShows = editor && editor->isVisible();
    if (!isVisible() && !editorShows) show();
    if (isVisible()) bringForward(*this);
    if (editorShows) bringForward(*editor);
    if (hooks.restoreMinimisedPreviews) hooks.restoreMinimisedPreviews();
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
