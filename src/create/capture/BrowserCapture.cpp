/*
 * Turns the page the browser shows in front into a new cardlinker. query reads the browser report,
 * readies the editor through the function it is given, plays the querying notice and writes the
 * page's title and address into the editor; Grab and GrabInto differ only in how the editor is
 * readied. CaptureFromBrowser keeps a second capture out with busy_, then hands the texts to the
 * wizard. Each hook is checked before it is called, so an unset hook is skipped.
 */
#include "create/capture/BrowserCapture.h"

namespace cl {

QString PageTitleOf(const QString& windowTitle, const QString& browserOwnTitle) {
    if (browserOwnTitle.isEmpty()) return windowTitle;
    const QString suffix = QStringLiteral("- ") + browserOwnTitle;
    // The last occurrence counts, so an earlier "- Name" in the page's own title stays. "News -
    // Foo" with "Foo": the suffix stands at 5, the space before it goes, "News" remains.
    const qsizetype at = windowTitle.lastIndexOf(suffix);
    if (at < 0) return windowTitle;
    return windowTitle.left(at).chopped(at > 0 && windowTitle.at(at - 1) == QLatin1Char(' ') ? 1 : 0);
}

QString QueryingLabel(const QString& browserName) {
    const QString name = browserName.trimmed();
    return QStringLiteral("Querying ") + (name.isEmpty() ? QStringLiteral("the web browser") : name) +
           QStringLiteral("...");
}

void BrowserCapture::showQuerySteps(const QString& browserName) {
    if (hooks.showQuerying) hooks.showQuerying(QueryingLabel(browserName));
    bool first = true;
    // A pause comes between steps, not before the first: five progress steps, four pauses of 30
    // ms.
    for (const int percent : {5, 25, 55, 75, 100}) {
        if (!first && hooks.pause) hooks.pause(kQueryStepPauseMs);
        first = false;
        if (hooks.queryProgress) hooks.queryProgress(percent);
    }
    // The sound plays when the soundsOn hook is unset or says yes.
    if (hooks.playSound && (!hooks.soundsOn || hooks.soundsOn())) hooks.playSound(QStringLiteral("sound7"));
    if (hooks.closeQuerying) hooks.closeQuerying();
}

std::optional<CaptureTexts> BrowserCapture::query(const std::function<bool()>& prepareEditor) {
    const std::vector<BrowserReportLine> pages = setup_.browser.BrowserReport();
    // With no page the editor is never readied, so it stays as it was.
    if (pages.empty()) {
        setup_.dialogs.inform(kNoBrowserMessage);
        return std::nullopt;
    }
    if (!prepareEditor()) return std::nullopt;
    // Only the first report line is used.
    const BrowserReportLine& front = pages.front();
    showQuerySteps(front.browserName);
    CaptureTexts texts;
    texts.title = PageTitleOf(front.title, setup_.browser.BrowserOwnTitle());
    texts.address = front.address;
    setup_.editor.setSite(texts.title, texts.address);
    return texts;
}

std::optional<CaptureTexts> BrowserCapture::Grab() {
    return query([this] { return setup_.editor.startNew(); });
}

bool BrowserCapture::GrabInto(const std::string& gif) {
    // `gif` is taken by reference; the lambda runs inside query, before GrabInto returns.
    return query([this, &gif] { return setup_.editor.convert(gif); }).has_value();
}

void BrowserCapture::CaptureFromBrowser() {
    // A second call, possibly from a nested event loop in the pause or wizard hooks, only brings
    // the program forward.
    if (busy_) {
        if (hooks.bringForward) hooks.bringForward();
        return;
    }
    busy_ = true;
    struct Done {
        bool& busy;
        // The destructor clears busy_ on every way out, the early return after an empty grab
        // included.
        ~Done() { busy = false; }
    } done{busy_};

    std::optional<CaptureTexts> texts = Grab();
    if (!texts) return;
    // False when the hook is unset.
    texts->useDefaultFontValues = hooks.useDefaultFontValues && hooks.useDefaultFontValues();
    if (hooks.openWizard) hooks.openWizard(*texts);
    setup_.editor.showAddressInfo();
}

} // namespace cl
