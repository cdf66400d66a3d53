/*
 * Builds the shared hub test fixture: it saves real cardlinker files, opens a browser window whose
 * desktop openings are recorded rather than performed, and makes animated GIFs. SetUp prepares the
 * browser window with a tmp folder under the fixture root before any test opens one. TearDown
 * drops the window before the lifecycle it was built on is torn down.
 */
#include "HubFixture.h"

#include "browser/window/BrowserFace.h"
#include "document/GifEncoder.h"

#include <QTest>

namespace cl::test {

std::string makeAnimatedGif(int width, int height, int frames) {
    // Every frame is encoded on its own with the same palette; the frames' image blocks are then
    // put one after the other, each behind a graphic control extension with its delay.
    const std::vector<std::array<uint8_t, 3>> palette = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::string gif;
    for (int frame = 0; frame < frames; ++frame) {
        IndexedPicture picture{width, height, palette, {}, -1};
        picture.pixels.assign(static_cast<size_t>(width * height),
                              static_cast<uint8_t>(frame % palette.size()));
        const std::string encoded = EncodeGif(picture);
        // The search starts after 13 fixed bytes and 3 bytes per palette entry, so it only scans
        // the blocks that follow the colour table.
        const size_t image = encoded.find('\x2C', 13 + 3 * palette.size());
        const std::string control("\x21\xF9\x04\x04\x01\x00\x00\x00", 8); // 10 ms, keep the frame
        // Only the first frame supplies the file's opening part, followed once by the application
        // extension block.
        if (frame == 0)
            gif = encoded.substr(0, image) + std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
        // The last byte of each encoding is left off, and a single closing byte is added once at
        // the very end.
        gif += control + encoded.substr(image, encoded.size() - image - 1);
    }
    return gif + '\x3B';
}

void HubFixture::SetUp() {
    LifecycleFixture::SetUp();
    ASSERT_TRUE(lifecycle->prepareBrowserWindow(nullptr, fixture.root / "tmp").isEmpty());
    store.settings().howToFindBrowser = "No";
}

void HubFixture::TearDown() {
    // The window is released first because it was built on the lifecycle, which the base TearDown
    // dismantles.
    browser.reset();
    LifecycleFixture::TearDown();
}

void HubFixture::save(const std::filesystem::path& file, CardlinkerRecord record, const std::string& gif) {
    std::filesystem::create_directories(file.parent_path());
    // An empty gif means a plain 468 × 60 picture from makeGif.
    auto document = CardlinkerDocument::fromGifData(gif.empty() ? makeGif(468, 60) : gif);
    ASSERT_TRUE(document);
    if (record.siteName.empty()) record.siteName = file.stem().string();
    document->record = record;
    ASSERT_EQ(SaveCardlinkerFile(*document, {}, file, {}, cipher), SaveStatus::Saved);
}

TBrowserMainForm& HubFixture::openBrowser(bool show) {
    browser = std::make_unique<TBrowserMainForm>(*lifecycle);
    browser->setRecordKey(testKeys().recordKey);
    browser->setAutostartFolder(autostart.path());
    // Desktop openings are recorded in opened and reported as successful, so nothing leaves the
    // test.
    browser->openOnDesktop = [this](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    if (show) {
        browser->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(browser.get()));
        // The test drives the heartbeat itself.
        lifecycle->heartbeat().stop();
        lifecycle->startTimer().stop();
    }
    return *browser;
}

} // namespace cl::test
