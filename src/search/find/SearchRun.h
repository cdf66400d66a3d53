#pragma once
// One search over the scope's cardlinkers: every file of every folder in order, the checked fields
// of each in the table's order, a hit reported as soon as it is found. The caller decides after
// each hit whether the run goes on.

#include "SearchSettings.h"

#include "document/FieldCipher.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace cl {

using SearchFields = std::array<QString, kSearchAreaCount>;

// The searched fields of one file; all empty for a file that is no readable cardlinker.
class SearchFieldReader {
public:
    virtual ~SearchFieldReader() = default;
    virtual SearchFields read(const QString& path, bool withAttachments) = 0;
};

// Reads only the extension blocks and the attachment index; pictures are never decoded.
class CardlinkerFieldReader final : public SearchFieldReader {
public:
    explicit CardlinkerFieldReader(FieldCipher cipher) : cipher_(std::move(cipher)) {}
    SearchFields read(const QString& path, bool withAttachments) override;

private:
    FieldCipher cipher_;
};

struct SearchHit {
    QString text;
    QString folder;
    QString fileName;
    int area = 0;
    QString path() const { return folder + QLatin1Char('/') + fileName; }
    QString section() const { return QString::fromLatin1(SearchAreas()[area].section); }
};

enum class AfterHit { Continue, Stop };

struct SearchHooks {
    std::function<AfterHit(const SearchHit&)> hit;
    std::function<void(int percent)> progress;
    // Asked after each file and before each test; lets the interface breathe.
    std::function<bool()> stopRequested;
};

struct SearchOutcome {
    int hits = 0;
    bool stopped = false;
};

SearchOutcome RunSearch(const SearchSettings& settings, const QString& text, const QStringList& scope,
                        SearchFieldReader& reader, const SearchHooks& hooks);

// What the user is told when the run ends.
QString SearchEndMessage(const SearchOutcome& outcome);

} // namespace cl
