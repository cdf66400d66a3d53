#pragma once
// The keyboard of a preview window: what a key means, and the type-ahead that finds a cardlinker by
// the first letters of its name.

#include "collections/store/PreviewItems.h"

#include <QChar>
#include <QString>
#include <Qt>

#include <optional>

namespace cl {

enum class PreviewKeyAction {
    NoteCtrl,  // any key with Ctrl down: a double click then only shows the cardlinker
    Delete,    // the Delete command
    Launch,    // Space or Enter
    Navigate,  // the arrow keys, Home, End, Page Up and Page Down
    TypeAhead, // a letter or digit
    Other,     // stops the type-ahead timer
};

enum class Navigation { Previous, Next, PageUp, PageDown, First, Last };

struct PreviewKey {
    PreviewKeyAction action = PreviewKeyAction::Other;
    Navigation navigation = Navigation::Next;
    bool extend = false; // Shift: the selection reaches from the anchor to the new item
};

PreviewKey classifyPreviewKey(int key, Qt::KeyboardModifiers modifiers);

// The item a navigation key leads to from `current` (-1 when no item is current yet, which starts
// at the first item) among `count` items, a page holding `pageItems`.
int NavigationTarget(Navigation navigation, int current, int count, int pageItems);

// Letters and digits typed in quick succession while the window is sorted by name.
class TypeAhead {
public:
    static constexpr int kDelayMs = 500;

    // Appends the lower-case character of a letter or digit key; false (nothing kept) unless the
    // window is sorted by name.
    bool type(int key, SortKey sortKey);
    const QString& buffer() const { return buffer_; }
    // The buffer, emptied.
    QString take();

private:
    QString buffer_;
};

// The first name beginning with `typed` (any case); else the first beginning with its first
// character; else nothing.
std::optional<int> FindTypedName(const QStringList& names, const QString& typed);

} // namespace cl
