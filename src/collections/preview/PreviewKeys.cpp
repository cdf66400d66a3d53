#include "collections/preview/PreviewKeys.h"

#include <utility>

namespace cl {

namespace {

bool isLetterOrDigitKey(int key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

std::optional<int> firstStartingWith(const QStringList& names, const QString& prefix) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].startsWith(prefix, Qt::CaseInsensitive)) return i;
    return std::nullopt;
}

} // namespace

PreviewKeyAction classifyPreviewKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier) return PreviewKeyAction::NoteCtrl;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Delete:
        return PreviewKeyAction::Delete;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return PreviewKeyAction::Launch;
    case Qt::Key_Up:
        return shift ? PreviewKeyAction::SelectAbove : PreviewKeyAction::ScrollUp;
    case Qt::Key_Down:
        return shift ? PreviewKeyAction::SelectBelow : PreviewKeyAction::ScrollDown;
    default:
        return isLetterOrDigitKey(key) ? PreviewKeyAction::TypeAhead : PreviewKeyAction::Other;
    }
}

bool TypeAhead::type(int key, SortKey sortKey) {
    if (sortKey != SortKey::Name || !isLetterOrDigitKey(key)) return false;
    buffer_.append(QChar(key).toLower());
    return true;
}

QString TypeAhead::take() {
    return std::exchange(buffer_, QString());
}

std::optional<int> FindTypedName(const QStringList& names, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    if (const auto whole = firstStartingWith(names, typed)) return whole;
    return firstStartingWith(names, typed.left(1));
}

} // namespace cl
