#pragma once
// Test material for the attachment viewer and the info window: cardlinkers saved the way the editor
// saves them, an AttachmentViewer whose desktop and picture hooks are recorded, and dialogs
// answered from a script.

#include "media/Mp3Fixtures.h"
#include "support/TestFiles.h"

#include "collections/store/FileFacts.h"
#include "core/Settings.h"
#include "document/CardlinkerRecord.h"
#include "media/viewer/AttachmentViewer.h"
#include "media/viewer/PictureWindows.h"

#include <QStringList>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cl::test {

struct AttachedFile {
    std::string name;
    std::string bytes;
    std::string info; // the text kept with it
};

// A cardlinker of the given picture size and record with the files attached, saved with
// SaveCardlinkerFile.
void saveCardlinker(const std::filesystem::path& file, const CardlinkerRecord& record,
                    const std::vector<AttachedFile>& files, int width = 468, int height = 60);

// A GIF of several frames that QMovie animates.
std::string makeAnimatedGif(int width, int height, int frames);
// A small PCM WAV sound of the given length.
std::string makeWav(double seconds);

// Questions answered in turn from `answers` (then with the first button); every text recorded.
class ScriptedDialogs final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override;
    std::deque<QString> answers;
    QStringList texts;
};

// A program folder's Temp and Settings folders, and one AttachmentViewer over them whose sounds go
// to the null output and whose desktop calls are recorded instead of made.
struct ViewerRig {
    ViewerRig();

    TempDir dir;
    std::filesystem::path temp = dir / "Temp";
    std::filesystem::path settingsFolder = dir / "Settings";
    ScriptedDialogs dialogs;
    PictureWindows pictures;
    std::unique_ptr<AttachmentViewer> viewer;
    std::vector<std::filesystem::path> opened; // files handed to the desktop
};

// The record reader of the test keys.
CardlinkerReader& testReader();

} // namespace cl::test
