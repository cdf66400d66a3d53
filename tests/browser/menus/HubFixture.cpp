/*
 * Sets up the BrowserWindow, the preview windows and the menus over the fixture's folders, and
 * drives the menus with mouse clicks the way a user does. SetUp only prepares the Temp folder; a
 * test calls startHub before opening any menu, because the menus belong to the window that
 * startHub creates. The menu helpers share one approach: find an entry by its exact caption, click
 * the centre of its geometry, and then read the popup that opened. addCardlinker saves real
 * cardlinker files, so the window, the menus and the preview store all read the same files from
 * disk.
 */
#include "HubFixture.h"

#include "collections/preview/PreviewWindow.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTest>

namespace cl::test {

void HubFixture::SetUp() {
    LifecycleFixture::SetUp();
    // Temp lies below the fixture root and is created here, so every test, whether or not it
    // starts the hub, has the folder ready.
    folders.tempFolder = fixture.root / "Temp";
    std::filesystem::create_directories(folders.tempFolder);
}

void HubFixture::TearDown() {
    // Open popups are closed first, then the preview windows, whose showInBrowser callback reaches
    // the browser, and only then the browser.
    closeMenus();
    previews.reset();
    browser.reset();
    // Objects scheduled with deleteLater are destroyed before the lifecycle fixture tears the rest
    // down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LifecycleFixture::TearDown();
}

void HubFixture::startHub() {
    // The first show checks that the data folders were there when the window was made.
    appState().flags.cardlinkersFolderPresent = true;
    appState().flags.collectionsFolderPresent = true;
    browser = std::make_unique<TBrowserMainForm>(*lifecycle);
    browser->setRecordKey(testKeys().recordKey);
    // The preview windows read the same settings, passwords and reader as the browser, with the
    // collection store placed below the data root and English name order.
    previews = std::make_unique<PreviewWindows>(PreviewSetup{
        lifecycle->settings(), StoreFolders::below(QString::fromStdString(folders.DataRoot.string())),
        passwords, reader, folders.SettingsFolder, QString(), QLocale(QLocale::English)});
    previews->showInBrowser = [this](const QString& path) { browser->ShowCardlinkerInBrowser(path); };
    // Launching only counts into launches, so a test can tell whether a command launched the
    // current cardlinker.
    menus().hub.launchCurrent = [this] { ++launches; };
    menus().BuildCollectionMenus();
    menus().attach(*previews, reader);
    browser->show();
    // The browser is made the active window, so keyboard shortcuts sent to it are handled.
    QApplication::setActiveWindow(browser.get());
}

QString HubFixture::root() const {
    return QString::fromStdString(folders.CollectionsRoot.string());
}

QString HubFixture::collection(const QString& relative) {
    // The trailing slash lets callers append a file or sub-folder name; mkpath also creates
    // parents, as in "Sport/Tennis".
    const QString folder = QDir(root()).filePath(relative) + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

QString HubFixture::addCardlinker(const QString& folder, const QString& name, const std::string& email) {
    const QString path = folder + name + QStringLiteral(".gif");
    auto document = CardlinkerDocument::fromGifData(makeGif(468, 60));
    EXPECT_TRUE(document);
    // The site name and address come from the name; an empty e-mail default leaves the record
    // without an address.
    document->record.siteName = name.toStdString();
    document->record.siteAddress = "https://example.org/" + name.toStdString();
    document->record.emailAddress = email;
    EXPECT_EQ(SaveCardlinkerFile(*document, {}, toFsPath(path), {}, FieldCipher(testKeys().recordKey)),
              SaveStatus::Saved);
    return path;
}

QAction* HubFixture::entry(const QMenu& menu, const QString& caption) {
    // Returns the first action whose text matches exactly, or nullptr if none does.
    for (QAction* action : menu.actions())
        if (action->text() == caption) return action;
    return nullptr;
}

QStringList HubFixture::captions(const QMenu& menu) {
    QStringList list;
    for (const QAction* action : menu.actions())
        if (action->isVisible()) list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

QMenu* HubFixture::openTopMenu(const QString& title) {
    // Menus already open are closed first, so the active popup after the click is the menu that
    // just opened.
    closeMenus();
    QMenuBar* bar = browser->menuBar();
    for (QAction* action : bar->actions())
        if (action->text() == title) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
            return qobject_cast<QMenu*>(QApplication::activePopupWidget());
        }
    // The failure is recorded and nullptr is returned, so the caller's ASSERT_NE stops the test.
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
}

QMenu* HubFixture::openSubMenu(QMenu& menu, const QString& caption) {
    QAction* action = entry(menu, caption);
    if (!action) {
        ADD_FAILURE() << "no entry " << caption.toStdString() << " in "
                      << captions(menu).join(", ").toStdString();
        return nullptr;
    }
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    // Waits, for QTest's default timeout, until the entry's sub-menu is visible; a plain entry or
    // a timeout gives nullptr.
    const bool opened = QTest::qWaitFor([&] { return action->menu() && action->menu()->isVisible(); });
    return opened ? action->menu() : nullptr;
}

void HubFixture::choose(QMenu& menu, const QString& caption, Qt::KeyboardModifiers modifiers) {
    QAction* action = entry(menu, caption);
    // An assertion in a void helper ends only this helper, not the calling test.
    ASSERT_NE(action, nullptr) << caption.toStdString() << " not in "
                               << captions(menu).join(", ").toStdString();
    QTest::mouseClick(&menu, Qt::LeftButton, modifiers, menu.actionGeometry(action).center());
}

QMenu* HubFixture::openPath(const QStringList& path) {
    QMenu* menu = openTopMenu(path.first());
    // Stops at the first step that did not open, and then returns nullptr.
    for (qsizetype i = 1; i < path.size() && menu; ++i)
        menu = openSubMenu(*menu, path[i]);
    return menu;
}

void HubFixture::closeMenus() {
    // Closing one popup can make its parent menu the active popup, so the loop runs until no popup
    // is left.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace cl::test
