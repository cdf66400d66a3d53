#pragma once
// The names a user may give to a cardlinker file or a collection folder.

#include <QString>

namespace cl {

// False when the last component of `text` is empty or holds one of \ % * / : ; < > ? |, or when a
// folder part before it does not name an existing folder.
bool IsValidFileName(const QString& text);

inline constexpr char kInvalidFileNameMessage[] =
    "Filenames may not contain any of the following characters: \\ / : * ? < > |";

} // namespace cl
