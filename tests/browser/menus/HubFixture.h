#pragma once
// The BrowserWindow with its menus over a temporary program folder: real cardlinkers, the preview
// windows and their collection store, and helpers that open menus and choose entries the way a
// user does, with clicks on the menu bar and in the menus.

#include "browser/window/BrowserWindow.h"
#include "collections/preview/PreviewWindows.h"
#include "core/LifecycleFixture.h"
#include "document/PasswordStore.h"

#include <QMenu>

#include <memory>

namespace cl::test {

class HubFixture : public LifecycleFixture {
protected:
    PasswordStore passwords{testKeys(), folders.passwordsFolder, {folders.CollectionsRoot}};
    RecordFileReader reader{testKeys()};
    std::unique_ptr<TBrowserMainForm> browser;
    std::unique_ptr<PreviewWindows> previews;
    int launches = 0;

    void SetUp() override;
    void TearDown() override;

    // The window, the preview windows and the menus as the program wires them.
    void startHub();
    BrowserMenus& menus() { return browser->menus(); }

    QString root() const;
    QString collection(const QString& relative);
    QString addCardlinker(const QString& folder, const QString& name, const std::string& email = {});

    // Clicks the menu bar's title and gives the menu that opened.
    QMenu* openTopMenu(const QString& title);
    // Clicks an entry of an open menu; for a sub-menu gives the menu that opened.
    QMenu* openSubMenu(QMenu& menu, const QString& caption);
    void choose(QMenu& menu, const QString& caption, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Opens the menus along the path ("Collections", "Sport", "Direct Access...").
    QMenu* openPath(const QStringList& captions);
    void closeMenus();

    static QAction* entry(const QMenu& menu, const QString& caption);
    static QStringList captions(const QMenu& menu);
};

} // namespace cl::test
