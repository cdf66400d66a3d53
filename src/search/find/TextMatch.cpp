/*
 * Matches a search text inside a field. Unless the search is case sensitive, both are case-folded
 * first. Every occurrence is then tried in turn, and for whole-word matches the code points on
 * either side are examined, with surrogate pairs joined.
 */
#include "TextMatch.h"

namespace cl {
namespace {

// The code point that ends just before `end`, joining a surrogate pair.
char32_t codePointBefore(const QString& s, qsizetype end) {
    // The caller must pass end ≥ 1.
    const QChar last = s.at(end - 1);
    if (last.isLowSurrogate() && end >= 2 && s.at(end - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(s.at(end - 2), last);
    return last.unicode();
}

char32_t codePointAt(const QString& s, qsizetype at) {
    const QChar first = s.at(at);
    if (first.isHighSurrogate() && at + 1 < s.size() && s.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, s.at(at + 1));
    return first.unicode();
}

bool isWordCharacter(char32_t c) {
    return QChar::isLetterOrNumber(c);
}

bool standsAlone(const QString& field, qsizetype at, qsizetype length) {
    // The neighbours are read from the folded text, the same string in which the occurrence was
    // found.
    if (at > 0 && isWordCharacter(codePointBefore(field, at))) return false;
    const qsizetype end = at + length;
    return end >= field.size() || !isWordCharacter(codePointAt(field, end));
}

} // namespace

bool FieldMatches(const QString& field, const QString& text, MatchRule rule) {
    if (field.isEmpty()) return false;
    if (text.isEmpty()) return true;
    const QString haystack = rule.caseSensitive ? field : field.toCaseFolded();
    const QString needle = rule.caseSensitive ? text : text.toCaseFolded();
    // Each new search starts one place past the last hit, so later hits are still tried. Searching
    // for "cat" in "catalog cat": the hit at 0 is followed by "a" and fails; the hit at 8 stands
    // alone and matches.
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1)) {
        if (!rule.wholeWords || standsAlone(haystack, at, needle.size())) return true;
    }
    return false;
}

} // namespace cl
