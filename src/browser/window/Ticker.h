#pragma once
// What the hub's ticker line says and how it runs across its strip.

#include "document/CardlinkerRecord.h"

#include <QString>

namespace cl {

inline constexpr const char* kEmptyCollectionTicker = "There are no Cardlinkers in this Collection...  ";

// The ticker text of a cardlinker when no sound plays: its own ticker text, or a call to action by
// its kind. `date` is today's date as the user writes it; it shows only while the ticker animates.
QString DefaultTickerText(const CardlinkerRecord& record, bool animateTicker, const QString& date);

// Today's date in the user's short format.
QString TodayForTicker();

// The running position of a text that loops through a strip from right to left.
class TickerScroll {
public:
    // A new text starts again from the beginning; the same text keeps its place.
    void setText(const QString& text, int textWidth);
    // Moves the text `pixels` to the left; after a whole text width it starts over.
    void advance(int pixels);
    const QString& text() const { return text_; }
    int textWidth() const { return textWidth_; }
    int offset() const { return offset_; }

private:
    QString text_;
    int textWidth_ = 0;
    int offset_ = 0;
};

} // namespace cl
