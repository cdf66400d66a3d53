#pragma once
// Whether a search text occurs in a field: anywhere, or as a whole word, with or without regard to
// letter case. Case is folded by Unicode's rules, so every script compares alike.

#include <QString>

namespace cl {

struct MatchRule {
    bool caseSensitive = false;
    bool wholeWords = false;
};

// An empty field never matches; an empty text matches any other field. As a whole word, the
// characters around the occurrence must not be letters or digits.
bool FieldMatches(const QString& field, const QString& text, MatchRule rule);

} // namespace cl
