#pragma once
// The hub window. At this stage it carries the start-up and shutdown of the program, its menus
// (commands not built yet are disabled) and a painted face with the logo strip and the banner place.

#include "browser/menus/CollectionTree.h"
#include "core/startup/Lifecycle.h"
#include "document/FieldCipher.h"

#include <QMainWindow>

#include <functional>

namespace cl {

class PasswordStore;

class TBrowserMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 602;
    static constexpr int kHeightWithLogo = 292;
    static constexpr int kHeightWithoutLogo = 242;

    TBrowserMainForm(Lifecycle& lifecycle, QWidget* parent = nullptr);

    // Gives the creation error ("Cannot create ..."), empty when the window is ready.
    const QString& creationError() const { return creationError_; }
    bool logoShown() const;

    // Lets the program close through the normal shutdown (the "Exit" command).
    void CloseBrowserWindow() { close(); }

    // What the shutdown (or a save of the session) needs to know about the windows now.
    ShutdownInput shutdownInput() const;
    // Extra state that later parts add to the shutdown (previews, Auto Surf).
    std::function<void(ShutdownInput&)> completeShutdownInput;
    // Opens the preview window of a folder.
    std::function<void(const QString& folder)> openPreview;
    std::function<void()> closeAllPreviews;
    std::function<void()> showPreviewWindows;

    // The open preview windows at the top of the "Previews" menu.
    struct PreviewMenuEntry {
        QString caption;
        std::function<void()> choose;
    };
    void setPreviewMenuEntries(const std::vector<PreviewMenuEntry>& entries);
    QMenu* previewsMenu() const;

    void setRecordKey(const std::string& recordKey) { recordCipher_.emplace(recordKey); }
    // Makes a cardlinker the current one and shows it; false when it cannot be read.
    bool ShowCardlinkerInBrowser(const QString& path);
    const QString& CurrentCardlinker() const { return current_; }
    // The "Collections" menu from the folders below the collections root.
    // `progress` follows the collections built, from 0 to 100.
    void BuildCollectionMenus(const std::vector<CollectionNode>& tree,
                              const std::function<void(int percent)>& progress = {});
    QMenu* collectionsMenu() const;

signals:
    void firstShown();
    void startupFailed(); // a first-show check failed: the program ends without the shutdown

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();

    void addCollectionEntries(QMenu& menu, const CollectionNode& node, bool withSubCollections);
    QMenu* topMenu(const QString& title) const;
    void updatePreviewCommands();

    std::vector<QAction*> previewEntryActions_;

    Lifecycle& lifecycle_;
    class BrowserFace* face_ = nullptr;
    std::optional<FieldCipher> recordCipher_;
    QString current_;
    QString creationError_;
    bool shownOnce_ = false;
};

} // namespace cl
