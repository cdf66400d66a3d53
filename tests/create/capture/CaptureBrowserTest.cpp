/*
 * Tests the capture of a web page into the editor through the fixture's browser and editor
 * commands. It covers how a window title becomes the page title and what happens when no browser
 * is running. It also covers how a captured page fills a new cardlinker and opens the wizard, the
 * querying notice with its progress steps, converting a pasted banner, and taking a picture of the
 * page. A last test checks, from the platform name and the environment, whether a global capture
 * key is possible.
 */
#include "CaptureFixture.h"

#include "create/capture/PagePicture.h"
#include "platform/GlobalHotKey.h"

#include <QClipboard>
#include <QMimeData>

namespace cl::test {

TEST(PageTitle, WholeTitleUnlessTheBrowserNamesItself) {
    const struct {
        QString window, own, page;
    } cases[] = {
        {"Example Domain", "", "Example Domain"},
        {"Example Domain - Microsoft Internet Explorer", "", "Example Domain - Microsoft Internet Explorer"},
        {"Example Domain - Microsoft Internet Explorer", "Microsoft Internet Explorer", "Example Domain"},
        {"A - B - Custom - Custom", "Custom", "A - B - Custom"},
        {"Nothing to strip", "Custom", "Nothing to strip"},
        {"", "", ""},
    };
    // Only a trailing " - " plus the given own name is removed, and only once: the title ending in
    // "Custom - Custom" keeps one Custom, and an empty own name strips nothing.
    for (const auto& c : cases)
        EXPECT_EQ(PageTitleOf(c.window, c.own), c.page) << c.window.toStdString();
    EXPECT_EQ(QueryingLabel("Chromium"), "Querying Chromium...");
}

TEST_F(CaptureBrowserTest, NoBrowserIsToldAndTheEditorKeepsItsCardlinker) {
    // No page has been shown, so the request finds no browser.
    choose(EditorCommand::CaptureFromBrowser);
    EXPECT_EQ(dialogs.texts(), QStringList{kNoBrowserMessage});
    // The editor still has the held cardlinker open.
    EXPECT_EQ(editor->document().currentPath(), held);
    EXPECT_TRUE(wizardOpened.empty());
    EXPECT_FALSE(commands->busy());
}

TEST_F(CaptureBrowserTest, FrontPageFillsTheEditorAndOpensTheWizard) {
    settings.useDefaultFontCaptureValues = "No";
    const QString address = showPage(QStringLiteral("/page/Caf%C3%A9%20%7Cx%7Cx%7C%20%5D"));
    int forward = 0;
    commands->bringForward() = [&] { ++forward; };
    QString labelWhileQuerying;
    // The hook records the texts the wizard receives and, while it is open, makes a second capture
    // request to check that a second capture is not started.
    commands->openWizard() = [&](const CaptureTexts& texts) {
        wizardOpened.push_back(texts);
        // A second request while the wizard is open only brings the program forward.
        EXPECT_TRUE(commands->busy());
        choose(EditorCommand::CaptureFromBrowser);
    };
    choose(EditorCommand::CaptureFromBrowser);

    ASSERT_EQ(wizardOpened.size(), 1u);
    EXPECT_EQ(createNewWizards, 0); // one wizard, the capture's, and no "Create New..." one before it
    const CaptureTexts expected{QStringLiteral("Café |x|x| ]"), address, false, 80, true, true};
    EXPECT_EQ(wizardOpened.front(), expected);
    // The nested request causes the single bring-forward; the first request opened the wizard
    // instead.
    EXPECT_EQ(forward, 1);
    EXPECT_FALSE(commands->busy());
    EXPECT_EQ(sounds, QStringList{"sound7"});
    // The capture opens a new cardlinker in the editor, filled from the page, rather than writing
    // into the held one.
    EXPECT_TRUE(editor->document().isNew());
    EXPECT_EQ(fields->siteName->text(), expected.title);
    EXPECT_EQ(fields->siteAddress->text(), address);
    EXPECT_EQ(editor->focusWidget(), fields->siteName);
    // The held cardlinker is untouched on disk.
    EXPECT_EQ(readBack(held).record.siteAddress, "");
}

TEST_F(CaptureBrowserTest, QueryingNoticeNamesTheBrowserAndSteps) {
    showPage(QStringLiteral("/page/Steps"));
    QStringList labels;
    std::vector<int> steps;
    // The hooks are wrapped so that each call is recorded and still passed on to the original,
    // keeping the notice's own behaviour.
    BrowserCapture::Hooks& h = commands->capture().hooks;
    const auto show = h.showQuerying;
    h.showQuerying = [&](const QString& label) {
        labels << label;
        show(label);
    };
    const auto progress = h.queryProgress;
    h.queryProgress = [&](int percent) {
        steps.push_back(percent);
        progress(percent);
    };
    choose(EditorCommand::CaptureFromBrowser);
    ASSERT_EQ(labels.size(), 1);
    // The label names whichever browser is found running first, not a fixed browser name.
    EXPECT_EQ(labels.front(), QueryingLabel(browser.browser->FirstRunningBrowser()));
    EXPECT_NE(labels.front(), "Querying Internet Explorer.");
    // The progress hook is called exactly five times, rising to 100.
    EXPECT_EQ(steps, (std::vector<int>{5, 25, 55, 75, 100}));
}

TEST_F(CaptureBrowserTest, DoItConvertsThePastedBannerWithThePage) {
    const QString address = showPage(QStringLiteral("/page/Banner%20Site"));
    QImage banner(300, 40, QImage::Format_RGB32);
    banner.fill(Qt::darkGreen);
    auto* data = new QMimeData;
    data->setImageData(banner);
    // QClipboard takes ownership of the QMimeData, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    // Registered before the command, because the banner window shows during PasteAndConvert;
    // clicking Do it lets the conversion go on.
    whenWindowShows([&](CaptureBannerWindow& window) { click(window.doItButton()); });
    choose(EditorCommand::PasteAndConvert);

    ASSERT_TRUE(editor->document().isNew());
    EXPECT_EQ(fields->siteName->text(), "Banner Site");
    EXPECT_EQ(fields->siteAddress->text(), address);
    const std::string gif = editorPicture();
    // The editor picture is GIF data whose decoded size matches the 300 by 40 banner, so the
    // picture was not resized.
    EXPECT_EQ(QImage::fromData(QByteArray(gif.data(), qsizetype(gif.size())), "GIF").size(), QSize(300, 40));

    // Saved, the new cardlinker holds the page's title and address.
    saveAsAnswer = travel + "banner.gif";
    // Saves to the path set in saveAsAnswer; reading the file back shows that the page's title and
    // address were stored.
    editor->SaveCardlinkerAs();
    const CardlinkerRead read = readBack(travel + "banner.gif");
    EXPECT_EQ(read.record.siteName, "Banner Site");
    EXPECT_EQ(QString::fromStdString(read.record.siteAddress), address);
}

TEST_F(CaptureBrowserTest, PagePictureShowsThePage) {
    EXPECT_TRUE(commands->PagePicture().isNull()); // no browser yet
    // Counts pixels darker than gray level 100 in the top-left 400 by 60 area, where the page's
    // text is expected.
    const auto darkPixels = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < std::min(image.height(), 60); ++y)
            for (int x = 0; x < std::min(image.width(), 400); ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    showPage(QStringLiteral("/page/Words%20on%20a%20page"));
    const QImage page = commands->PagePicture();
    ASSERT_FALSE(page.isNull());
    EXPECT_GE(page.width(), 400);
    EXPECT_GE(page.height(), 100);
    EXPECT_EQ(qGray(page.pixel(page.width() - 5, page.height() - 5)), 255); // the page's white
    EXPECT_GT(darkPixels(page), 0);                                         // its text

    // A page whose name is just a space has no text, so no dark pixels appear.
    showPage(QStringLiteral("/page/%20"));
    EXPECT_EQ(darkPixels(commands->PagePicture()), 0);
}

} // namespace cl::test

namespace cl::test {

TEST(CaptureKey, OnlyAnX11SessionHasIt) {
    // The session variables are saved first and set back at the end, since each case overwrites
    // them.
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    const struct {
        const char* platform;
        const char* waylandDisplay;
        const char* sessionType;
        bool possible;
    } cases[] = {
        {"xcb", "", "x11", true},        {"xcb", "", "", true},
        {"xcb", "wayland-0", "", false}, {"xcb", "", "wayland", false},
        {"offscreen", "", "x11", false}, {"wayland", "wayland-0", "wayland", false},
    };
    // Only the xcb platform with no Wayland display and a session type of x11 or empty allows the
    // key; any Wayland marker, or another platform, rules it out.
    for (const auto& c : cases) {
        qputenv("WAYLAND_DISPLAY", c.waylandDisplay);
        qputenv("XDG_SESSION_TYPE", c.sessionType);
        EXPECT_EQ(GlobalHotKeyPossible(QString::fromLatin1(c.platform)), c.possible)
            << c.platform << " " << c.waylandDisplay << " " << c.sessionType;
    }
    qputenv("WAYLAND_DISPLAY", wayland);
    qputenv("XDG_SESSION_TYPE", session);
}

} // namespace cl::test
