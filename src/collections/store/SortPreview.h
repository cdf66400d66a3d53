#pragma once
// Ordering a preview window by name, date or size.

#include "collections/store/PreviewItems.h"

#include <QCollator>

namespace cl {

// The order `key` gives, as the old index of each new position:
// - Name: the whole row texts, compared by `collator` (case-insensitive, the user's locale);
// - Date: the rows with date and name exchanged, compared the same way: the date as text, not as
//   a point in time;
// - Size: the sizes as integers; equal sizes keep their previous relative order.
std::vector<int> SortedOrder(const PreviewItems& items, SortKey key, const QCollator& collator);

// Runs when `key` differs from the window's key and it holds two items or more, or when forced:
// deselects every item, reorders, renumbers and takes `key`. Returns whether it ran.
bool SortPreview(PreviewItems& items, SortKey key, const QCollator& collator, bool forced = false);

} // namespace cl
