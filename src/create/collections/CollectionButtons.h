#pragma once
// Which buttons of the collection center act on the folder chosen in its tree.

#include <QString>

namespace cl {

struct CollectionButtons {
    bool find = false;
    bool rename = false;
    bool openPreview = false;
    bool package = false;
    bool mail = false;
    bool remove = false;
    bool create = false;

    bool operator==(const CollectionButtons&) const = default;
};

// `folder` lies in `collectionsRoot` or is that root itself. A collection that holds sub-folders
// cannot be deleted, a sub-collection cannot take a new collection, and the root itself is only a
// place to create collections in.
CollectionButtons CollectionButtonsFor(const QString& folder, const QString& collectionsRoot);

} // namespace cl
