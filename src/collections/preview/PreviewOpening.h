#pragma once
// Filling a new preview window: the folder's cardlinkers one by one in name order, under the
// progress window, whose Cancel takes effect at the next cardlinker.

#include "collections/preview/PreviewWindows.h"

namespace cl {

// Opens the window of `folder` (which exists and has no window yet); nothing when cancelled or
// aborted.
PreviewWindow* GeneratePreview(PreviewWindows& manager, const QString& folder);

} // namespace cl
