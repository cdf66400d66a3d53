#pragma once
// The editor window over real collections (scripted dialogs, a few line edits for the fields) with
// the capture commands around it, the way the program wires them, on a browser of the program's
// kind that runs only when a test starts it.

#include "BrowserUnderTest.h"
#include "editor/EditorFixture.h"
#include "editor/FakeFields.h"
#include "LocalHttpServer.h"

#include "core/Settings.h"
#include "create/capture/CaptureBannerWindow.h"
#include "create/capture/CaptureCommands.h"
#include "document/GifEncoder.h"
#include "document/GifFile.h"
#include "editor/EditorWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace cl::test {

// A GIF of `frames` frames, each one colour of its own.
inline std::string solidGif(int width, int height, int frames = 1) {
    IndexedPicture picture{width, height, {{255, 0, 0}, {0, 0, 255}, {0, 160, 0}, {255, 255, 255}}, {}, -1};
    GifFile whole;
    for (int frame = 0; frame < frames; ++frame) {
        picture.pixels.assign(size_t(width) * size_t(height), uint8_t(frame % 4));
        const GifFile one = parseGif(EncodeGif(picture)).file;
        if (frame == 0) {
            whole = one;
            whole.blocks.insert(whole.blocks.begin(), GifBlock::netscapeLoop(0));
        } else {
            for (const GifBlock& block : one.blocks)
                if (block.isImage() || block.isGraphicControl()) whole.blocks.push_back(block);
        }
    }
    return whole.serialize();
}

inline int frameCount(const std::string& gif) {
    QBuffer buffer;
    buffer.setData(gif.data(), qsizetype(gif.size()));
    QImageReader reader(&buffer, "gif");
    return reader.imageCount();
}

class CaptureTest : public EditorTest {
protected:
    BrowserUnderTest browser;
    Settings settings;
    FakeFields* fields = nullptr;
    std::unique_ptr<TmainForm> editor;
    std::unique_ptr<CaptureCommands> commands;
    QStringList sounds;
    std::vector<CaptureTexts> wizardOpened;
    int createNewWizards = 0; // "Create New..." wizards, which a capture must never open

    void openEditor(const QString& lastEdited = {}) {
        auto owned = std::make_unique<FakeFields>();
        fields = owned.get();
        editor =
            std::make_unique<TmainForm>(EditorWindowSetup{setup(), std::move(owned), passwords, lastEdited});
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        commands = std::make_unique<CaptureCommands>(
            CaptureCommandsSetup{*browser.browser, *editor, dialogs, settings});
        commands->capture().hooks.playSound = [this](const QString& name) { sounds << name; };
        commands->openWizard() = [this](const CaptureTexts& texts) { wizardOpened.push_back(texts); };
        // As in the program: "Create New..." composes in the wizard.
        editor->hooks.createWithWizard = [this] { ++createNewWizards; };
        editor->hooks.captureFromBrowser = [this] { commands->CaptureFromBrowser(); };
        editor->hooks.pasteAndConvert = [this] { commands->PasteAndConvertClipboard(); };
    }

    // Runs `act` on the capture window once it shows; fails the test when it never does.
    void whenWindowShows(std::function<void(CaptureBannerWindow&)> act) {
        auto* poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [this, poll, act = std::move(act)] {
            CaptureBannerWindow* window = commands->window();
            if (!window || !window->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            act(*window);
        });
        poll->start();
        windowWatch_ = poll;
    }
    // The editor's menu entry, as the user chooses it.
    void choose(EditorCommand command) {
        QAction* entry = editor->action(command);
        ASSERT_TRUE(entry && entry->isEnabled());
        entry->trigger();
        if (windowWatch_) {
            EXPECT_FALSE(windowWatch_->isActive()) << "the capture window never showed";
            delete windowWatch_.data();
        }
    }
    std::string editorPicture() const {
        const CardlinkerDocument* open = editor->document().document();
        return open ? open->picture.serialize() : std::string();
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

private:
    QPointer<QTimer> windowWatch_;
};

// The editor holding a saved cardlinker.
class HeldCardlinkerTest : public CaptureTest {
protected:
    QString travel, held;

    void SetUp() override {
        travel = collection("Travel");
        held = addCardlinker(travel, "held.gif");
        openEditor(held);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->document().currentPath() == held; }, 10000));
    }
};

// The editor holding a saved cardlinker, and pages served on 127.0.0.1 for the browser to show.
class CaptureBrowserTest : public HeldCardlinkerTest {
protected:
    LocalHttpServer server;

    // The browser shows `path` of the local server in front; its address.
    QString showPage(const QString& path) {
        const QString address = server.url(path);
        const auto window = browser.browser->CreateBrowserWindow();
        EXPECT_TRUE(window) << kMissingBrowser;
        if (!window) return {};
        EXPECT_TRUE(browser.browser->Navigate(*window, address));
        EXPECT_TRUE(waitUntilShown(*browser.browser, *window, address));
        EXPECT_TRUE(browser.browser->BringToFront(*window));
        return address;
    }
};

} // namespace cl::test
