/*
 * Checks DecideEditorEnabling as a mapping from EditorFacts to EditorEnabling. Each case starts
 * from a loaded picture with a site address and a mail address, applies one change, and tests only
 * the flags it names.
 */
#include "editor/EditorMenuRules.h"

#include <gtest/gtest.h>

namespace cl {

TEST(EditorMenuRules, CommandsFollowWhatTheWindowShows) {
    // Every case copies this baseline, so one case's change never carries into the next. Cases
    // with an empty change rely on fileSelected, isNew and busy being false here.
    EditorFacts loaded;
    loaded.pictureShown = loaded.loaded = true;
    loaded.siteAddress = QStringLiteral("http://example.com");
    loaded.emailAddress = QStringLiteral("me@example.com");

    struct Case {
        const char* name;
        std::function<void(EditorFacts&)> change;
        std::function<bool(const EditorEnabling&)> expected;
    } cases[] = {
        {"unchanged: no Save", [](EditorFacts&) {}, [](const EditorEnabling& e) { return !e.save && e.saveAs; }},
        {"changed: Save", [](EditorFacts& f) { f.changed = true; }, [](const EditorEnabling& e) { return e.save; }},
        {"password changed: Save", [](EditorFacts& f) { f.passwordChanged = true; },
         [](const EditorEnabling& e) { return e.save; }},
        {"new and changed: never Save",
         [](EditorFacts& f) {
             // Being new outweighs being changed: Save stays off, and so does View in Browser.
             f.isNew = true;
             f.changed = true;
         },
         [](const EditorEnabling& e) { return !e.save && e.saveAs && !e.viewInBrowser; }},
        {"no picture: no Save As, no Print", [](EditorFacts& f) { f.pictureShown = f.loaded = false; },
         [](const EditorEnabling& e) { return !e.saveAs && !e.print && !e.editGraphics; }},
        {"no file selected: no Delete", [](EditorFacts&) {},
         [](const EditorEnabling& e) { return !e.deleteFile && !e.package && !e.exportFile; }},
        {"file selected: Delete", [](EditorFacts& f) { f.fileSelected = true; },
         [](const EditorEnabling& e) { return e.deleteFile && e.exportFile; }},
        {"blank address: no Launch", [](EditorFacts& f) { f.siteAddress = QStringLiteral("  "); },
         [](const EditorEnabling& e) { return !e.launch; }},
        {"mail without at sign: no Mail To", [](EditorFacts& f) { f.emailAddress = QStringLiteral("nobody"); },
         [](const EditorEnabling& e) { return !e.mailTo && e.launch; }},
        {"Selector showing: no Open", [](EditorFacts& f) { f.selectorShowing = true; },
         [](const EditorEnabling& e) { return !e.open; }},
        {"at the root: no Open Preview", [](EditorFacts& f) { f.folderIsRoot = true; },
         [](const EditorEnabling& e) { return !e.openPreview; }},
        {"busy: File, Mode and Help off",
         [](EditorFacts& f) {
             // Busy outweighs both changes and a selection, so every menu and command checked here
             // is off.
             f.busy = true;
             f.changed = true;
             f.fileSelected = true;
         },
         [](const EditorEnabling& e) {
             return !e.fileMenu && !e.modeMenu && !e.helpMenu && !e.save && !e.saveAs && !e.deleteFile && !e.open;
         }},
    };
    for (const Case& c : cases) {
        EditorFacts facts = loaded;
        c.change(facts);
        // The case name is printed when its check fails.
        EXPECT_TRUE(c.expected(DecideEditorEnabling(facts))) << c.name;
    }
}

} // namespace cl
