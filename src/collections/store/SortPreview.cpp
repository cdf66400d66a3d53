/*
 * Computes a permutation of a window's items for a sort key and applies it through
 * PreviewItems::reorder. The name and date keys compare precomputed row texts with the collator.
 * The size key compares integers. Both sorts are stable, so ties keep the window's current order.
 */
#include "collections/store/SortPreview.h"

#include <algorithm>
#include <numeric>

namespace cl {

namespace {

std::vector<int> identityOrder(const PreviewItems& items) {
    std::vector<int> order(static_cast<size_t>(items.count()));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

template <typename TextOf>
std::vector<int> orderByText(const PreviewItems& items, const QCollator& collator, TextOf textOf) {
    // Each text is built once per item, not on every comparison.
    std::vector<QString> texts;
    for (const auto& item : items.items())
        texts.push_back(textOf(item.row));
    std::vector<int> order = identityOrder(items);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // The whole row text takes part, so the later fields also separate names the collator
        // treats as equal.
        return collator.compare(texts[static_cast<size_t>(a)], texts[static_cast<size_t>(b)]) < 0;
    });
    return order;
}

std::vector<int> orderBySize(const PreviewItems& items) {
    std::vector<int> order = identityOrder(items);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return items.at(a).row.size < items.at(b).row.size; });
    return order;
}

} // namespace

std::vector<int> SortedOrder(const PreviewItems& items, SortKey key, const QCollator& collator) {
    switch (key) {
    case SortKey::Name:
        return orderByText(items, collator, [](const PreviewRow& row) { return row.text(); });
    case SortKey::Date:
        return orderByText(items, collator, [](const PreviewRow& row) { return row.dateFirstText(); });
    case SortKey::Size:
        return orderBySize(items);
    }
    // Reached only for a value outside the enum; keeps the current order.
    return identityOrder(items);
}

bool SortPreview(PreviewItems& items, SortKey key, const QCollator& collator, bool forced) {
    // Re-choosing the current key, or sorting fewer than two items, does nothing unless forced.
    const bool wanted = forced || (key != items.sortKey() && items.count() >= 2);
    if (!wanted) return false;
    // reorder moves items together with their flags, so without this the same items would stay
    // selected at new positions.
    items.deselectAll();
    items.reorder(SortedOrder(items, key, collator));
    items.setSortKey(key);
    return true;
}

} // namespace cl
