/*
 * Installs the player's hook that gives a copy of the editor's unsaved attachment index. The copy
 * is given only while the editor is shown and only for the cardlinker that is open; otherwise the
 * hook gives nothing. The hook holds `document` by reference, so the document must outlive the
 * player's use of the hook.
 */
#include "EditorPlaylistIndex.h"

#include "collections/store/StoreFolders.h"

namespace cl {

void ShareEditorListWithPlayer(Mp3Player& player, EditorDocument& document,
                               std::function<bool()> editorShows) {
    player.hooks.editorIndex =
        [&document, shows = std::move(editorShows)](
            const std::filesystem::path& cardlinker) -> std::optional<AttachmentIndex> {
        const AttachmentIndex* index = document.attachments();
        if (!index || !(shows && shows()) || toFsPath(document.currentPath()) != cardlinker)
            return std::nullopt;
        return *index;
    };
}

} // namespace cl
