/*
 * Maps a Qt key code and modifiers to one action, where navigation keys also carry their direction
 * and whether Shift extends. NavigationTarget turns a direction into an index, clamped to the
 * list. TypeAhead collects lower-cased letters and digits, and FindTypedName looks the collected
 * prefix up in a list of names.
 */
#include "collections/preview/PreviewKeys.h"

#include <algorithm>
#include <utility>

namespace cl {

namespace {

// Qt codes for 0–9 and A–Z equal their ASCII characters, which type relies on when it makes a
// QChar from the key.
bool isLetterOrDigitKey(int key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

std::optional<int> firstStartingWith(const QStringList& names, const QString& prefix) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].startsWith(prefix, Qt::CaseInsensitive)) return i;
    return std::nullopt;
}

std::optional<Navigation> navigationOf(int key) {
    switch (key) {
    case Qt::Key_Up:
        return Navigation::Previous;
    case Qt::Key_Down:
        return Navigation::Next;
    case Qt::Key_PageUp:
        return Navigation::PageUp;
    case Qt::Key_PageDown:
        return Navigation::PageDown;
    case Qt::Key_Home:
        return Navigation::First;
    case Qt::Key_End:
        return Navigation::Last;
    default:
        return std::nullopt;
    }
}

} // namespace

PreviewKey classifyPreviewKey(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl is tested first, so Ctrl+Down or Ctrl+A is NoteCtrl, never navigation or type-ahead.
    if (modifiers & Qt::ControlModifier) return {PreviewKeyAction::NoteCtrl};
    if (const auto navigation = navigationOf(key))
        return {PreviewKeyAction::Navigate, *navigation, bool(modifiers & Qt::ShiftModifier)};
    switch (key) {
    case Qt::Key_Delete:
        return {PreviewKeyAction::Delete};
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {PreviewKeyAction::Launch};
    default:
        // Letter keys have one code whatever the case, so Shift+A is still TypeAhead.
        return {isLetterOrDigitKey(key) ? PreviewKeyAction::TypeAhead : PreviewKeyAction::Other};
    }
}

int NavigationTarget(Navigation navigation, int current, int count, int pageItems) {
    // No items: -1, whatever the key.
    if (count <= 0) return -1;
    const int last = count - 1;
    // A current outside the list goes to the last item for End and to the first for every other
    // key; count 10, current -1, PageDown gives 0.
    if (current < 0 || current > last) return navigation == Navigation::Last ? last : 0;
    switch (navigation) {
    case Navigation::Previous:
        return std::max(current - 1, 0);
    case Navigation::Next:
        return std::min(current + 1, last);
    case Navigation::PageUp:
        // A page of less than one counts as one; current 7, pageItems 5 gives 2, and current 3
        // gives 0.
        return std::max(current - std::max(pageItems, 1), 0);
    case Navigation::PageDown:
        return std::min(current + std::max(pageItems, 1), last);
    case Navigation::First:
        return 0;
    case Navigation::Last:
        return last;
    }
    return current;
}

bool TypeAhead::type(int key, SortKey sortKey) {
    if (sortKey != SortKey::Name || !isLetterOrDigitKey(key)) return false;
    // Qt::Key_A (65) becomes 'a'.
    buffer_.append(QChar(key).toLower());
    return true;
}

QString TypeAhead::take() {
    // Returns what was typed and leaves the buffer empty for the next burst.
    return std::exchange(buffer_, QString());
}

std::optional<int> FindTypedName(const QStringList& names, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    // For names {"Alpha", "Beta", "Bravo"}, "bx" matches nothing whole, so "b" finds index 1.
    if (const auto whole = firstStartingWith(names, typed)) return whole;
    return firstStartingWith(names, typed.left(1));
}

} // namespace cl
