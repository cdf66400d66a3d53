#pragma once
// "Import Bookmarks..." and "Export Bookmarks..." of the hub's "Maintenance" menu: a file chosen by
// the user, the work under the shared progress window with Cancel, and a notice of what was done.

#include "collections/store/UserDialogs.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

namespace cl {

struct Settings;

class BookmarkCommands {
public:
    struct Context {
        std::filesystem::path collectionsRoot;
        std::function<QString()> currentCollection; // the current collection's folder, or empty
        std::string recordKey;
        const Settings* settings = nullptr;
        // The file dialogs; they give an empty text when the user cancels.
        std::function<QString(const QString& caption, const QString& filters)> chooseFileToOpen;
        std::function<QString(const QString& caption, const QString& filters)> chooseFileToSave;
        QWidget* parent = nullptr;
    };

    BookmarkCommands(Context context, UserDialogs& dialogs)
        : context_(std::move(context)), dialogs_(dialogs) {}

    void ImportBookmarks();
    void ExportBookmarks();

    static inline const QString kOpenFilters =
        QStringLiteral("Bookmarks (*.html *.htm *.xbel *.xml);;All Files (*)");
    static inline const QString kSaveFilters = QStringLiteral("Bookmark HTML (*.html);;XBEL (*.xbel)");

private:
    Context context_;
    UserDialogs& dialogs_;
};

} // namespace cl
