/*
 * Scans the modules folder once, without descending into subfolders, and records which optional
 * files are present. An error opening or walking the folder ends the scan with what was found so
 * far, so a missing folder yields no modules.
 */
#include "OptionalModules.h"

#include "base/Text.h"

#include <algorithm>

namespace cl {

namespace fs = std::filesystem;

OptionalModules FindOptionalModules(const fs::path& modulesFolder) {
    OptionalModules modules;
    std::error_code ec;
    for (fs::directory_iterator it(modulesFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        const std::string extension = toLowerAscii(it->path().extension().string());
        // The extension is compared lower-cased, so ".ESP" counts too, and the MP3 player's own
        // module also lands in this list.
        if (extension == ".esp") modules.soundPlayerModules.push_back(it->path());
        if (equalsIgnoreCase(name, "Zuvuv.esp")) modules.mp3PlayerAvailable = true;
        if (equalsIgnoreCase(name, "zipsfx32.bin")) modules.installerStub = it->path();
        if (equalsIgnoreCase(name, "kvtmmon.dll")) modules.activityModule = it->path();
    }
    // Sorted so the load order does not depend on directory order.
    std::sort(modules.soundPlayerModules.begin(), modules.soundPlayerModules.end());
    return modules;
}

} // namespace cl
