#pragma once
// A program folder with a small library of real cardlinkers, and a hub window over it whose
// desktop openings and autostart folder stay inside the test.

#include "browser/window/BrowserWindow.h"
#include "core/LifecycleFixture.h"
#include "document/CardlinkerDocument.h"

#include <QUrl>

#include <memory>

namespace cl::test {

// A GIF of `frames` frames of one colour each (red, green, blue ...), looping, 10 ms apart.
std::string makeAnimatedGif(int width, int height, int frames);

class HubFixture : public LifecycleFixture {
protected:
    FieldCipher cipher{testKeys().recordKey};
    std::unique_ptr<TBrowserMainForm> browser;
    std::vector<QUrl> opened; // what went to the desktop
    TempDir autostart;

    void SetUp() override;
    void TearDown() override;

    std::filesystem::path collection(const std::string& name) const { return folders.CollectionsRoot / name; }
    QString pathOf(const std::string& relative) const {
        return QString::fromStdString((folders.CollectionsRoot / relative).string());
    }
    // Saves a cardlinker; its site name is the file's stem unless the record says otherwise.
    void save(const std::filesystem::path& file, CardlinkerRecord record = {}, const std::string& gif = {});
    // A window over the library, shown (or not) and ready for events.
    TBrowserMainForm& openBrowser(bool show = true);
};

} // namespace cl::test
