#pragma once
// The BrowserWindow's drops put together: the drop target on the window, the dispatch of dropped
// files, the collection store for replacing files, and the menus that follow what landed.

#include "browser/drops/HubDrop.h"
#include "browser/drops/HubDropTarget.h"
#include "collections/preview/PreviewServices.h"

#include <QObject>

#include <memory>

namespace cl {

class BrowserMenus;
class PreviewWindows;
struct DataFolders;

class HubDrops : public QObject {
    Q_OBJECT
public:
    HubDrops(QWidget& window, BrowserMenus& menus, PreviewWindows& previews, CardlinkerReader& reader,
             const DataFolders& folders, TempFileTracker* tempFiles);

    // The editor takes a dropped picture as the banner of a new cardlinker (see HubDropActions).
    std::function<void(const QString& gifFile, const QString& folder)> newCardlinker;
    // A dropped package or installer is to be installed; without it such drops are refused.
    std::function<void(const QString& packageFile)> packageDropped;
    // Where a dropped cardlinker goes (see HubDropActions::chooseTarget); without it such drops
    // are not stored.
    std::function<std::optional<QString>(const QString& droppedFile, const QString& proposedName)>
        chooseTarget;
    // A dropped cardlinker was stored in a collection under `path`.
    std::function<void(const QString& path)> cardlinkerStored;

    HubDrop& drop() { return *drop_; }

private:
    void stored(const QString& path);

    BrowserMenus& menus_;
    PreviewWindows& previews_;
    InfoDialogQuestions dialogs_;
    std::unique_ptr<HubDrop> drop_;
};

} // namespace cl
