#pragma once
// Where the cardlinker folders lie and what a folder is: a channel or a collection, with the names
// shown for it. Folder paths are held with a trailing separator.

#include <QString>

#include <filesystem>

namespace cl {

enum class FolderKind { Channel, Collection };

// "Collection" or "Channel": shown in window titles and messages.
QString kindText(FolderKind kind);

struct StoreFolders {
    QString dataRoot;        // the program folder's "Cardlinkers/"
    QString collectionsRoot; // dataRoot + "Collections/"
    QString channelsRoot;    // dataRoot + "Channels/"

    static StoreFolders below(const QString& dataRoot);
};

// The cleaned path with exactly one trailing separator.
QString withTrailingSeparator(const QString& folder);
// The folder of a file path, with a trailing separator.
QString folderOfFile(const QString& filePath);
QString fileNameOf(const QString& path);
// Folder paths compared after normalising, without regard to case.
bool sameFolder(const QString& a, const QString& b);

// "Collection" when the first component below the data root is "Collections", else "Channel".
FolderKind folderKind(const QString& folder, const StoreFolders& folders);

// The last component of the folder: a sub-collection shows only its own name.
QString FolderDisplayName(const QString& folder);
// The folder below `root` without the trailing separator, its components joined by backslashes
// (the form installers and messages use). A folder outside `root` keeps its full path.
QString RelativeName(const QString& folder, const QString& root);
// A cardlinker's file name without its last four characters (".gif").
QString CardlinkerDisplayName(const QString& fileName);
// The name a dropped file gets in a collection: its own file name (never a folder part), except
// that a web browser's cache copy such as "banner[1].gif" becomes "banner.gif".
QString CollectionFileName(const QString& droppedPath);

std::filesystem::path toFsPath(const QString& path);

} // namespace cl
