// "Capture Graphics" in a capture's wizard: the page's own picture from the browser, of which the
// user marks the part the banner takes.
#include "CaptureFixture.h"

#include "create/wizard/BannerStyle.h"
#include "create/wizard/CreateWizard.h"
#include "create/wizard/WizardLauncher.h"
#include "editor/dialogs/ScreenCaptureWindow.h"
#include "support/ModalWindows.h"

namespace cl::test {

namespace {

// Where a picture shows a colour (give or take what smoothing and the GIF's table do to it).
struct ColourArea {
    int pixels = 0;
    QRect bounds;
};

ColourArea areaOf(const QImage& picture, const QColor& colour) {
    constexpr int kTolerance = 40;
    ColourArea area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor seen = picture.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) > kTolerance ||
                std::abs(seen.green() - colour.green()) > kTolerance ||
                std::abs(seen.blue() - colour.blue()) > kTolerance)
                continue;
            ++area.pixels;
            area.bounds |= QRect(x, y, 1, 1);
        }
    return area;
}

} // namespace

TEST_F(CaptureBrowserTest, CaptureGraphicsTakesTheMarkedPartOfThePage) {
    settings.graphicsDirect = "No";
    settings.useSmartBackground = "No";
    settings.useDefaultFontCaptureValues = "No";
    settings.BackgroundColor = SettingFromColor(Qt::white);
    const QString address = showPage(QStringLiteral("/blocks/Colour%20Blocks"));
    const QColor red = kBlockColours[0], green = kBlockColours[1], blue = kBlockColours[2],
                 yellow = kBlockColours[3];
    // From inside the first block to inside the third: its right 30 pixels, the whole second one and
    // the third's left 30, over 50 rows; the fourth stays out.
    const int block = kBlockSize.width();
    const QRect marked(block - 30, 20, block + 60, 50);

    // As the program makes it: the wizard with the page's picture and its own capture window.
    CreateWizard wizard({settings, dialogs, {}, {}, {}, {}, {}, [&] { return commands->PagePicture(); }, {}},
                        editor.get());
    commands->openWizard() = [&](const CaptureTexts& texts) {
        wizardOpened.push_back(texts);
        OpenCreateWizard(*editor, wizard, dialogs,
                         {WizardMode::CaptureFromBrowser, texts.title, texts.address, {}});
    };
    QImage markedPart;
    whenModal<CreateWizard>([&](CreateWizard* shown) {
        whenModal<ScreenCaptureWindow>([&](ScreenCaptureWindow* capture) {
            QTest::mousePress(capture, Qt::LeftButton, {}, marked.topLeft());
            QTest::mouseMove(capture, marked.center());
            QTest::mouseRelease(capture, Qt::LeftButton, {}, marked.bottomRight());
            markedPart = capture->captured();
        });
        click(shown->button(QStringLiteral("Capture Graphics")));
        click(shown->button(QStringLiteral("OK")));
    });
    choose(EditorCommand::CaptureFromBrowser);

    ASSERT_EQ(wizardOpened.size(), 1u);
    EXPECT_EQ(createNewWizards, 0);
    EXPECT_EQ(markedPart.size(), marked.size());
    ASSERT_TRUE(editor->document().isNew());
    EXPECT_EQ(fields->siteName->text(), "Colour Blocks");
    EXPECT_EQ(fields->siteAddress->text(), address);

    const std::string gif = editorPicture();
    const QImage banner = QImage::fromData(QByteArray(gif.data(), qsizetype(gif.size())), "GIF");
    ASSERT_EQ(banner.size(), QSize(468, 60));
    const ColourArea left = areaOf(banner, red), middle = areaOf(banner, green), right = areaOf(banner, blue);
    // The page's titles are written over the picture, so part of it may be hidden; its edges are not.
    EXPECT_GT(middle.pixels, block * marked.height() / 3);
    EXPECT_GT(left.pixels, 30 * marked.height() / 3);
    EXPECT_GT(right.pixels, 30 * marked.height() / 3);
    EXPECT_EQ(areaOf(banner, yellow).pixels, 0);
    EXPECT_NEAR(middle.bounds.width(), block, 2);
    EXPECT_NEAR(middle.bounds.height(), marked.height(), 2);
    EXPECT_NEAR(left.bounds.width(), 30, 2);
    EXPECT_NEAR(right.bounds.width(), 30, 2);
    // Side by side as on the page: red, green, blue, each beginning where the one before ends.
    EXPECT_NEAR(left.bounds.right() + 1, middle.bounds.left(), 2);
    EXPECT_NEAR(middle.bounds.right() + 1, right.bounds.left(), 2);
    EXPECT_NEAR(left.bounds.top(), middle.bounds.top(), 2);
}

} // namespace cl::test
