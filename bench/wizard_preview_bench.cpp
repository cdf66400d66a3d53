// The create wizard's preview after a change of text, font or colour, against drawing the same
// banner once with QPainter into a QImage and reducing it to a GIF, in the same process and run.
//   preview/wizard  a change through the composer, then its preview (work canvas at three times the
//                   size, averaged down)
//   preview/peer    the banner drawn at its own size with anti-aliased text, then reduced to GIF
//                   colours with Floyd-Steinberg dithering and encoded
// Each workload makes 200 banners; the ratio is the median of the per-round ratios.

#include "BenchRounds.h"
#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "create/wizard/BannerStyle.h"
#include "create/wizard/WizardComposer.h"
#include "PictureConversion.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

using namespace cl;
using namespace cl::bench;

namespace {

constexpr int kChanges = 200;

class NoQuestions final : public UserDialogs {
public:
    QString ask(const QString&, const QStringList&, Alignment) override { return answer::No; }
};

// The n-th change cycles through text, font and colour.
void change(WizardComposer& composer, int n) {
    LayoutText title = composer.text(TextRole::Title);
    switch (n % 3) {
    case 0:
        title.text = QStringLiteral("Example site number %1").arg(n);
        break;
    case 1:
        title.style = (title.style + 1) % 4;
        break;
    case 2:
        title.colour = QColor::fromHsv((n * 37) % 360, 200, 120);
        break;
    }
    composer.setText(TextRole::Title, title);
}

// The same banner drawn directly at banner size.
QImage drawnOnce(const BannerLayout& layout) {
    QImage banner(layout.size, QImage::Format_RGB32);
    banner.setDotsPerMeterX(3780);
    banner.setDotsPerMeterY(3780);
    banner.fill(layout.backgroundColour);
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const LayoutText* text : {&layout.title, &layout.address}) {
        painter.setFont(StyledFont(text->fontName, text->style, std::max(1, text->size / kWorkScale)));
        painter.setPen(text->colour);
        painter.drawText(QRect(QPoint(0, 0), layout.size), Qt::AlignCenter, text->text);
    }
    return banner;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = parseRounds(argc, argv, 9);
    if (rounds == 0) return 2;

    Settings settings;
    settings.useHeadline = settings.useText = "Yes";
    settings.BackgroundColor = 0xf0e0d0;
    NoQuestions dialogs;
    WizardComposer composer(settings, dialogs);
    composer.start({});

    std::vector<Workload> work = {
        {"preview/wizard",
         [&] {
             for (int n = 0; n < kChanges; ++n) {
                 change(composer, n);
                 if (composer.preview().isNull()) return false;
             }
             return true;
         }},
        {"preview/peer",
         [&] {
             for (int n = 0; n < kChanges; ++n) {
                 change(composer, n);
                 if (encodeGifFromImage(drawnOnce(composer.layout())).empty()) return false;
             }
             return true;
         }},
    };
    if (!runRounds(work, rounds)) return 1;
    printTimes(work);
    printRatioHeader();
    printRatio("wizard / peer", work[0], work[1], 2.0);
    return 0;
}
