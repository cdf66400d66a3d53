#pragma once
// What shutdown removes from the working folders: every file of Screen Dump, the Temp folder's files
// (all of them in the program's own Temp, only the tracked ones elsewhere) and every "*.htm" of HTML.
// Sub-folders are never touched.

#include "DataFolders.h"
#include "TempFileTracker.h"

namespace cl {

void EmptyWorkingFolders(const DataFolders& folders, TempFileTracker& tempFiles);

} // namespace cl
