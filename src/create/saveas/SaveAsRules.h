#pragma once
// What the Save As dialog decides, without the dialog: the name it proposes for each kind of save,
// the rules a typed name must pass, the ".gif" ending, and whether saving replaces a file.

#include <QString>
#include <QStringList>

namespace cl {

// The texts a caller puts into SaveAsRequest::SaveMode.
namespace save_mode {
inline const QString WebSite = QStringLiteral("0");
inline const QString Email = QStringLiteral("1");
inline const QString Mp3 = QStringLiteral("2");
inline const QString File = QStringLiteral("file");
inline const QString Zip = QStringLiteral("zip");
inline const QString ExeBrowser = QStringLiteral("exebrowser");
} // namespace save_mode

// The editor saves its cardlinker: the mode is the cardlinker's kind.
bool IsKindMode(const QString& mode);
// A package is installed: only a collection is chosen, no file name.
bool IsChooserMode(const QString& mode);

struct SaveAsRequest {
    QString SaveMode = save_mode::WebSite;
    QString collectionsRoot;
    // Where the tree starts when no save of this run has chosen a folder yet.
    QString startFolder;
    // Kind modes: the editor's fields as they stand, and its file.
    QString siteAddress;
    QString siteName;
    QString emailAddress;
    bool isNew = false;
    QString currentFileName;
    // "file": the dropped file, and the name the drop prepared for it (may be empty).
    QString sourceFile;
    QString preparedName;
};

// n of the next "Untitled-n.gif": one more than the highest number that follows "Untitled-" in
// `gifNames`, at least 1.
int NextUntitledNumber(const QStringList& gifNames);

// The name the dialog starts with; `gifNames` are the cardlinkers of the folder it starts in.
QString ProposedName(const SaveAsRequest& request, const QStringList& gifNames);

// A name without a dot gets ".gif"; one whose last extension starts with "gif" is cut after those
// letters; any other name gets ".gif" as well.
QString WithGifExtension(const QString& name);

// The folder the dialog starts in: `remembered` (the last save of this run) when it still exists
// inside the collections, else `fallback` when it does, else the collections themselves.
QString StartingFolder(const QString& remembered, const QString& fallback, const QString& collectionsRoot);

// `folder` as it is called after `oldFolder` became `newFolder`: moved along when it lies in it.
QString FolderAfterRename(const QString& folder, const QString& oldFolder, const QString& newFolder);

// True for a folder below the collections, which is where cardlinkers may go.
bool IsCollectionFolder(const QString& folder, const QString& collectionsRoot);

struct SaveAsVerdict {
    enum class Kind {
        Save,       // write `target`
        Refused,    // tell `message`; the dialog stays open with the input
        AskReplace, // ask `message`; "Yes" writes `target` over the file there
    };
    Kind kind = Kind::Refused;
    QString message;
    QString name;   // the file name that is written; empty in the chooser modes
    QString target; // folder + "/" + name; empty in the chooser modes
};

// Checks a Save click: `folder` is the one chosen in the tree, `typed` the name field.
SaveAsVerdict CheckSave(const SaveAsRequest& request, const QString& folder, const QString& typed);

// Whether new files can be written into `folder` (tried, not guessed from permission bits).
bool FolderTakesNewFiles(const QString& folder);

namespace saveas_message {
inline const QString NoName = QStringLiteral("Please enter a name before saving!");
inline const QString RootChosen =
    QStringLiteral("Please choose a collection: Cardlinkers are saved in collections, not beside them.");
QString ReplaceQuestion(const QString& name);
QString TooLong(int limit);
QString ReadOnlyFolder(const QString& folder);
} // namespace saveas_message

} // namespace cl
