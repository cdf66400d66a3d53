#pragma once
// The names a user may give to a cardlinker file or a collection folder.

#include <QString>

namespace cl {

// False when the last component of `text` is empty or holds one of \ % * / : ; < > ? |, or when a
// folder part before it does not name an existing folder.
bool IsValidFileName(const QString& text);

// True when `name` names an entry of the folder it is typed for and nothing else: no separator, not
// "." or "..", not empty. A name typed by the user is outside input: it must not lead elsewhere.
bool IsPlainName(const QString& name);

// The message that refuses `typed` as the name of a new file or folder; empty when the name is
// taken. Besides the rules above, control characters are refused: names end up in settings lists.
QString NameRefusal(const QString& typed);

inline constexpr char kInvalidFileNameMessage[] =
    "Filenames may not contain any of the following characters: \\ / : * ? < > |";
inline constexpr char kNotAPlainNameMessage[] =
    "Please type a name only: a name may not be \".\" or \"..\" and may not contain a \"/\", so "
    "that everything stays inside the collections.";

} // namespace cl
