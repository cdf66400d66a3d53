// The banner font dialogs, the default-font dialogs and the screen capture window.

#include "FieldsFixture.h"

#include "editor/dialogs/BannerFontDialog.h"
#include "editor/dialogs/DefaultFontDialog.h"
#include "editor/dialogs/FontChoices.h"
#include "editor/dialogs/ScreenCaptureWindow.h"

#include <QFontInfo>

namespace cl::test {
namespace {

// Scrolls the row into view first, because visualItemRect of a row outside the viewport gives a
// point the click would miss. The ASSERT only leaves this helper on a missing row, so the calling
// test goes on with a recorded failure.
void clickRow(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

TEST(FontChoices, StylesSizesAndArial) {
    // The order is part of the contract: a style's index here is the number the dialogs report and
    // store, so Italic is 1, Bold is 2 and Bold,Italic is 3.
    EXPECT_EQ(FontStyleNames(), (QStringList{QStringLiteral("Regular"), QStringLiteral("Italic"),
                                             QStringLiteral("Bold"), QStringLiteral("Bold,Italic"),
                                             QStringLiteral("StrikeOut"), QStringLiteral("Underline")}));
    // Pins the size list at its ends: it starts at 4, has 70 but not 72, and ends with the eight
    // sizes from 70 on, 41 entries in all.
    const QList<int>& sizes = BannerFontSizes();
    EXPECT_EQ(sizes.first(), 4);
    EXPECT_TRUE(sizes.contains(70));
    EXPECT_FALSE(sizes.contains(72));
    EXPECT_EQ(sizes.mid(sizes.indexOf(70)), (QList<int>{70, 74, 78, 80, 82, 84, 88, 90}));
    EXPECT_EQ(sizes.size(), 34 + 7);
    // The match is case-insensitive, so an installed family spelt differently still counts.
    EXPECT_TRUE(
        FontFamiliesWith(QStringLiteral("Arial")).contains(QStringLiteral("Arial"), Qt::CaseInsensitive));
    // fontconfig gives Arial's place to a font with its metrics.
    EXPECT_TRUE(
        QFontInfo(QFont(QStringLiteral("Arial"))).family().contains(QStringLiteral("Liberation Sans")) ||
        QFontInfo(QFont(QStringLiteral("Arial"))).family() == QStringLiteral("Arial"));
    // The setting keeps red in its lowest byte: 0x0000ff gives pure red and 0xff0000 gives pure
    // blue.
    EXPECT_EQ(ColorFromSetting(0x0000ff), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromSetting(0xff0000), QColor(0, 0, 255));
}

// Every dialog starts from the text "Title text" in Arial, style 2, size 36 for a capture style
// and 18 otherwise. frontPage is read through a lambda at each use, so a test may set it after the
// dialog is open.
class BannerFontFixture : public ::testing::Test {
protected:
    RecordedDialogs dialogs;
    std::optional<FrontPage> frontPage;
    QList<BannerTextStyle> reported;
    std::unique_ptr<BannerFontDialog> open(BannerText which, bool capture) {
        auto dialog = std::make_unique<BannerFontDialog>(
            which,
            BannerTextStyle{QStringLiteral("Title text"), QStringLiteral("Arial"), 2, capture ? 36 : 18},
            capture, QStringLiteral("Example Site"), [this] { return frontPage; }, dialogs);
        // The callback collects every style the dialog reports, so a test can check both the
        // latest value and whether anything was reported at all.
        dialog->changed = [this](const BannerTextStyle& style) { reported << style; };
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
};

TEST_F(BannerFontFixture, EveryChangeReachesThePreviewAtOnce) {
    auto dialog = open(BannerText::Title, false);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Headline"));
    // The starting style 2 selects the third name, Bold.
    EXPECT_EQ(dialog->chosenStyle()->text(), QStringLiteral("Bold"));
    EXPECT_EQ(dialog->sizeField()->value(), 18);
    // Opening the dialog reports nothing; only a change made in it does.
    EXPECT_TRUE(reported.isEmpty());
    clickRow(dialog->styleList(), QStringLiteral("Italic"));
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.last().style, 1);
    EXPECT_EQ(dialog->chosenStyle()->text(), QStringLiteral("Italic"));
    clickRow(dialog->sizeList(), QStringLiteral("74"));
    EXPECT_EQ(reported.last().size, 74);
    EXPECT_EQ(dialog->sizeField()->value(), 74);
    // keyClicks types at the caret, which sits at the end, and the bar characters reach the
    // preview unchanged.
    QTest::keyClicks(dialog->textField(), QStringLiteral(" |x|x|"));
    EXPECT_EQ(reported.last().text, QStringLiteral("Title text |x|x|"));
    EXPECT_EQ(reported.last().fontName, QStringLiteral("Arial"));
    bool centred = false;
    // The button calls whatever callback is set when it is clicked, so setting it after opening is
    // enough.
    dialog->centreRequested = [&] { centred = true; };
    QTest::mouseClick(dialog->centreButton(), Qt::LeftButton);
    EXPECT_TRUE(centred);
}

TEST_F(BannerFontFixture, SiteNameIsOfferedAndTheBrowserGivesTitleOrAddress) {
    auto title = open(BannerText::Title, false);
    EXPECT_EQ(title->textMenu()->actions().first()->text(), QStringLiteral("Paste : Example Site"));
    // With the caret after "Title", the site name goes in at that point, which gives "TitleExample
    // Site text".
    title->textField()->setCursorPosition(5);
    title->textMenu()->actions().first()->trigger();
    EXPECT_EQ(title->textField()->text(), QStringLiteral("TitleExample Site text"));
    // No front page is known yet, so the dialog only asks the user; RecordedDialogs answers with
    // the first button.
    QTest::mouseClick(title->getButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("Could not find any running web browser!")});
    frontPage = FrontPage{QStringLiteral("Front Title"), QStringLiteral("http://front.example/")};
    QTest::mouseClick(title->getButton(), Qt::LeftButton);
    EXPECT_EQ(title->style().text, QStringLiteral("Front Title"));
    // The address variant has its own title and button caption, and it takes the page's address
    // instead of its title.
    auto address = open(BannerText::Address, false);
    EXPECT_EQ(address->windowTitle(), QStringLiteral("Text"));
    EXPECT_EQ(address->getButton()->text(), QStringLiteral("Get Address"));
    QTest::mouseClick(address->getButton(), Qt::LeftButton);
    EXPECT_EQ(address->style().text, QStringLiteral("http://front.example/"));
}

// A capture style opened with 36 shows 18 in the size field, and picking 20 stores 40.
TEST_F(BannerFontFixture, CaptureStyleShowsHalfAndStoresTwiceTheSize) {
    auto dialog = open(BannerText::Title, true);
    ASSERT_NE(dialog->captureDefaultBox(), nullptr);
    EXPECT_EQ(dialog->sizeField()->value(), 18);
    clickRow(dialog->sizeList(), QStringLiteral("20"));
    EXPECT_EQ(dialog->style().size, 40);
    // Only a capture style gets the capture default box. The temporary dialog is destroyed at the
    // end of this statement.
    EXPECT_EQ(open(BannerText::Title, false)->captureDefaultBox(), nullptr);
}

TEST(DefaultFontDialog, OkKeepsTheChoicesAndAShrinkFactorOutOfRangeIsIgnored) {
    Settings settings;
    settings.headlineShrinkFactor = 80;
    DefaultFontDialog dialog(DefaultFont::Headline, settings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Headline Default"));
    // Keeps the preview as it was, to prove that a style click alone redraws it.
    const QImage before = dialog.preview()->pixmap().toImage();
    clickRow(dialog.styleList(), QStringLiteral("Bold,Italic"));
    EXPECT_NE(dialog.preview()->pixmap().toImage(), before) << "the preview follows the style";
    // Ctrl+A selects the whole field so that the typed text replaces it. A typed 0 is refused, so
    // the preloaded 80 stays.
    QTest::keyClick(dialog.shrinkField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.shrinkField(), QStringLiteral("0"));
    EXPECT_EQ(dialog.shrinkFactor(), 80);
    QTest::keyClick(dialog.shrinkField(), Qt::Key_A, Qt::ControlModifier);
    // The characters arrive one at a time: 1 and 10 are taken, while 101 is refused and leaves 10.
    QTest::keyClicks(dialog.shrinkField(), QStringLiteral("101"));
    EXPECT_EQ(dialog.shrinkFactor(), 10) << "on the way: 1, then 10; 101 is ignored";
    QTest::keyClick(dialog.shrinkField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.shrinkField(), QStringLiteral("65"));
    // Accepting writes the typed 65 and Bold,Italic's index 3 into the headline settings.
    dialog.accept();
    EXPECT_EQ(settings.headlineShrinkFactor, 65);
    EXPECT_EQ(settings.HeadlineStyleDefault, 3);
    EXPECT_EQ(settings.textShrinkFactor, 80) << "the other dialog's values stay";
}

TEST(DefaultFontDialog, CancelChangesNothing) {
    Settings settings;
    DefaultFontDialog dialog(DefaultFont::Text, settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text Default"));
    // Picks row 5 without showing the dialog; rejecting must leave the stored style at 0.
    dialog.styleList()->setCurrentRow(5);
    dialog.reject();
    EXPECT_EQ(settings.TextStyleDefault, 0);
}

TEST(ScreenCapture, DraggingARectangleKeepsThatPart) {
    // A white 300 by 200 screen holds a blue block covering x 100 to 159 and y 50 to 99, which is
    // 60 by 50 pixels.
    QImage screen(300, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    for (int y = 50; y < 100; ++y)
        for (int x = 100; x < 160; ++x)
            screen.setPixelColor(x, y, Qt::blue);
    ScreenCaptureWindow window(screen);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool result = false;
    QObject::connect(&window, &ScreenCaptureWindow::finished, [&](bool captured) { result = captured; });
    // The drag runs from the block's bottom-right pixel to its top-left one, so a reversed drag
    // must still give a normal rectangle that includes both end pixels.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(159, 99));
    QTest::mouseMove(&window, QPoint(120, 70));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_TRUE(result);
    EXPECT_EQ(window.captured().size(), QSize(60, 50));
    EXPECT_EQ(window.captured().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(window.captured().pixelColor(59, 49), QColor(Qt::blue));
    // Finishing a capture also hides the window.
    EXPECT_FALSE(window.isVisible());
}

TEST(ScreenCapture, EscapeAndCornersOutsideTheScreen) {
    // The corner outside the screen is clamped to (0, 0), and both ends count, so 0 to 20 and 0 to
    // 30 give 21 by 31.
    EXPECT_EQ(DraggedRectangle(QPoint(-10, -10), QPoint(20, 30), QRect(0, 0, 100, 100)), QRect(0, 0, 21, 31));
    QImage screen(100, 100, QImage::Format_RGB32);
    screen.fill(Qt::gray);
    ScreenCaptureWindow window(screen);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int reports = 0;
    // Starts as true so that a false report can be seen.
    bool result = true;
    QObject::connect(&window, &ScreenCaptureWindow::finished, [&](bool captured) {
        result = captured;
        ++reports;
    });
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(result);
    // Escape reports exactly once and keeps no picture.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(window.captured().isNull());
}

TEST(ScreenCapture, WithoutADesktopPictureTheUserIsTold) {
    RecordedDialogs dialogs;
    // The grabber returns a null image, so nothing is captured and the user gets exactly one
    // message.
    EXPECT_FALSE(CaptureScreenToClipboard(dialogs, [] { return QImage(); }));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked.first().contains(QStringLiteral("no picture of the screen")));
}

} // namespace
} // namespace cl::test
