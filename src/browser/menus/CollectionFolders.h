#pragma once
// The folders below the collections root as the browser's menus show them: the collections and
// their sub-collections in name order, and the cardlinker files of each folder. A folder is read
// again only when its modification time changed, so opening a menu costs one stat per folder while
// nothing moved on disk.

#include <QCollator>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace cl {

struct FolderContents {
    QStringList files;      // the cardlinker file names, in menu order
    QStringList subFolders; // folder names, in name order
    int revision = 0;       // changes whenever one of the lists changes

    // The entries' captions: the file names without ".gif".
    QStringList names() const;
};

class CollectionFolders {
public:
    CollectionFolders(const QString& collectionsRoot, QCollator collator);

    const QString& root() const { return root_; }

    // The collections in name order.
    const QStringList& collections() { return contents(root_).subFolders; }
    int collectionsRevision() { return contents(root_).revision; }

    // The cardlinkers and sub-folders of a folder; a folder that cannot be listed has none. The
    // reference stays valid; its lists change when the folder is read again.
    const FolderContents& contents(const QString& folder);

    // Whether the folder has been read (and so its sub-folders may be on show somewhere).
    bool known(const QString& folder) const;
    // Counts the changes of sub-folders found when a folder was read again.
    int subFolderChanges() const { return subFolderChanges_; }

    // A window's own order of a folder's cardlinkers, by caption. It is kept while the names are
    // there; names that are gone leave it and new ones follow in name order.
    void setCardlinkerOrder(const QString& folder, const QStringList& names);

private:
    struct Entry {
        FolderContents contents;
        std::optional<int64_t> stamp;        // the folder's modification time; none: read it again
        std::optional<QStringList> ownOrder; // a window's order instead of name order
        bool read = false;
    };
    void read(const QString& folder, Entry& entry);

    QString root_;
    QCollator collator_;
    int subFolderChanges_ = 0;
    // By folder path with a trailing separator; a node map, so references handed out stay valid.
    std::unordered_map<QString, Entry> entries_;
};

} // namespace cl
