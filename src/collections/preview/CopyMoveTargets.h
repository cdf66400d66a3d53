#pragma once
// The collections a preview window offers under "Copy To..." and "Move To...": one entry per
// collection, and for a collection with sub-collections a submenu whose first entry is the
// collection itself, followed by its sub-collections.

#include <QCollator>
#include <QString>

#include <vector>

namespace cl {

struct CollectionTarget {
    QString name;   // the caption
    QString folder; // with a trailing separator
    std::vector<CollectionTarget> subCollections;
};

// The collections below `collectionsRoot` and their sub-collections, each level in name order.
std::vector<CollectionTarget> CollectionTargets(const QString& collectionsRoot, const QCollator& collator);

} // namespace cl
