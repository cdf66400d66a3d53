#pragma once
// While the editor shows a cardlinker, the MP3 player takes that cardlinker's attachments from the
// editor's list: renamed, moved and newly added attachments play before they are saved.

#include "editor/EditorDocument.h"
#include "media/mp3/Mp3Player.h"

#include <functional>

namespace cl {

// `editorShows` tells whether the editor window is on screen; only then does its list count.
void ShareEditorListWithPlayer(Mp3Player& player, EditorDocument& document,
                               std::function<bool()> editorShows);

} // namespace cl
