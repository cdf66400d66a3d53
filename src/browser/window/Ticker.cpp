/*
 * Chooses the ticker's text and keeps its scroll position. DefaultTickerText picks the text by the
 * record's kind, and TodayForTicker supplies the date it appends while animating. TickerScroll
 * keeps the pixel offset, which restarts at zero only when the text or its width changes.
 */
#include "browser/window/Ticker.h"

#include "browser/window/HubNavigation.h"
#include "browser/window/SiteHostName.h"

#include <QDate>
#include <QLocale>

namespace cl {

namespace {
const QString kTwoBlanks = QStringLiteral("  ");
} // namespace

QString DefaultTickerText(const CardlinkerRecord& record, bool animateTicker, const QString& date) {
    const QString ticker = FieldText(record.tickerText);
    // The record's own ticker text wins for every kind; the two blanks part one pass of the loop
    // from the next.
    if (!ticker.isEmpty()) return ticker + kTwoBlanks;
    // Kind "2" (MP3) shows no date, animated or not.
    if (record.kind == "2")
        return QStringLiteral(" CLICK TO PLAY : ") + FieldText(record.siteName) + kTwoBlanks;
    if (record.kind == "1") {
        const QString address = FieldText(record.emailAddress);
        // A still ticker shows only the bare address, with no call to action and no trailing
        // blanks.
        if (!animateTicker) return address;
        return QStringLiteral(" CLICK TO EMAIL : ") + address + kTwoBlanks + date + kTwoBlanks;
    }
    const QString host = SiteHostName(FieldText(record.siteAddress));
    if (!animateTicker) return host;
    return QStringLiteral(" CLICK TO GO TO : ") + host + kTwoBlanks + date + kTwoBlanks;
}

QString TodayForTicker() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void TickerScroll::setText(const QString& text, int textWidth) {
    // Keeps the offset when neither the text nor its width changed, so the scroll does not jump
    // back.
    if (text == text_ && textWidth == textWidth_) return;
    text_ = text;
    textWidth_ = textWidth;
    offset_ = 0;
}

void TickerScroll::advance(int pixels) {
    // A zero width would make the modulo divide by zero. With width 100 and offset 95, advancing
    // 10 gives 5.
    if (textWidth_ <= 0) return;
    offset_ = (offset_ + pixels) % textWidth_;
}

} // namespace cl
