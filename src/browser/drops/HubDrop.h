#pragma once
// Files dropped on the BrowserWindow: one at a time, by type. A cardlinker goes into a collection
// the user picks; a plain GIF, or a JPEG reduced to GIF colours with Floyd-Steinberg dithering,
// becomes the banner of a new cardlinker in the editor; a package or installer is installed when
// something takes it. Nothing dropped is ever run: files are only read and copied.

#include "collections/store/FileFacts.h"
#include "collections/store/UserDialogs.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

namespace cl {

class TempFileTracker;

namespace message {
inline const QString OneFileAtATime =
    QStringLiteral("You may only drop one file at a time. Only the first file will be accepted...");
// "... The picture you are trying to import is 500 x 60 pixels!"
QString PictureTooLarge(QSize size);
QString CannotCopyInto(const QString& fileName, const QString& folder);
} // namespace message

struct HubDropActions {
    // Where a dropped cardlinker goes (a collection folder and a file name), offered `proposedName`;
    // nothing when the user cancelled. Replacing a file there has been agreed to already.
    std::function<std::optional<QString>(const QString& droppedFile, const QString& proposedName)>
        chooseTarget;
    // A file about to be replaced is deleted (with its password entry); says whether it is gone.
    std::function<bool(const QString& path)> deleteExisting;
    // A dropped cardlinker now lies at `path`.
    std::function<void(const QString& path)> stored;
    // The editor takes the GIF file as the banner of a new cardlinker in `folder`; the file exists
    // only during the call.
    std::function<void(const QString& gifFile, const QString& folder)> newCardlinker;
    // A ".zip" or ".exe" is installed as a package; without this it is refused.
    std::function<void(const QString& packageFile)> importPackage;
};

class HubDrop {
public:
    HubDrop(UserDialogs& dialogs, CardlinkerReader& reader, std::filesystem::path tempFolder,
            TempFileTracker* tempFiles, HubDropActions actions);

    // `currentFolder`: the folder a new cardlinker is made in.
    void DropFiles(const QStringList& paths, const QString& currentFolder);

private:
    void dropCardlinker(const QString& path);
    void dropPicture(const QString& path, const QImage& picture, bool isJpeg, const QString& currentFolder);

    UserDialogs& dialogs_;
    CardlinkerReader& reader_;
    std::filesystem::path tempFolder_;
    TempFileTracker* tempFiles_;
    HubDropActions actions_;
};

} // namespace cl
