// cardlinker-bookmarks import FILE DIR | export DIR FILE html|xbel: the bookmark import and export
// of cardlinker-tool, in a program of its own because drawing banners needs Qt. Prints what it did
// on one line; a failure goes to standard error with exit status 2.

#include "base/CountedText.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkFiles.h"
#include "bookmarks/BookmarkImport.h"
#include "bookmarks/ImportedBanner.h"
#include "core/Settings.h"
#include "document/FieldCipher.h"
#include "document/InstallationKeys.h"

#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the bookmark tree from the file and files it into the folder, drawing each banner from a
// bookmark's title, host and icon. The lambda captures the settings by reference, so they must
// outlive the importer's run.
int importBookmarks(const fs::path& file, const fs::path& folder, const cl::FieldCipher& cipher) {
    const cl::BookmarkFolder root = cl::readBookmarkFile(file);
    const cl::Settings settings;
    cl::BookmarkImporter importer(folder, cipher,
                                  [&](const QString& title, const QString& host, const QImage& icon) {
                                      return cl::ImportedBannerGif(title, host, icon, settings);
                                  });
    const cl::ImportCounts counts = importer.run(root);
    // The summary goes to standard output before the failure check, so it is printed even when the
    // run then fails.
    std::printf("%s imported into %s; %s made; %s, %s and %zu without an address skipped\n",
                cl::counted(counts.imported, "bookmark", "bookmarks").c_str(), folder.c_str(),
                cl::counted(counts.collectionsMade, "collection", "collections").c_str(),
                cl::counted(counts.duplicates, "duplicate", "duplicates").c_str(),
                cl::counted(counts.scripts, "javascript: address", "javascript: addresses").c_str(),
                counts.withoutAddress);
    // A single bookmark that could not be written makes the whole import end with status 2.
    if (counts.failed > 0) {
        std::fprintf(stderr, "%s could not be written into %s\n",
                     cl::counted(counts.failed, "bookmark", "bookmarks").c_str(), folder.c_str());
        return 2;
    }
    return 0;
}

// Gathers the cardlinkers under the folder into a bookmark tree, counting those without a web
// address, and writes the tree in the chosen format. It always returns 0; anything thrown reaches
// main's catch and becomes status 2.
int exportBookmarks(const fs::path& folder, const fs::path& file, cl::BookmarkFormat format,
                    const cl::FieldCipher& cipher) {
    cl::ExportCounts counts;
    const cl::BookmarkFolder root = cl::collectBookmarks(folder, cipher, counts);
    cl::writeBookmarkFile(file, root, format);
    std::printf("%s exported to %s; %s without a web address left out\n",
                cl::counted(counts.exported, "bookmark", "bookmarks").c_str(), file.c_str(),
                cl::counted(counts.withoutWebAddress, "cardlinker", "cardlinkers").c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Import takes exactly three arguments and export four. Any other shape, or a format other
    // than html or xbel, prints the usage line and gives status 1.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool importing = arguments.size() == 3 && arguments[0] == "import";
    const bool exporting = arguments.size() == 4 && arguments[0] == "export" &&
                           (arguments[3] == "html" || arguments[3] == "xbel");
    if (!importing && !exporting) {
        std::cerr << "usage: cardlinker-bookmarks import FILE DIR | export DIR FILE html|xbel\n";
        return 1;
    }
    // Banners are drawn off screen; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown only the program name, so a file argument cannot be taken for one of Qt's
    // options.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    try {
        // The installation's record key is loaded once for either command, and anything thrown
        // while loading it is caught below like any other failure.
        const cl::FieldCipher cipher(cl::InstallationKeys::loadDefault().recordKey);
        if (importing) return importBookmarks(arguments[1], arguments[2], cipher);
        // Every format except xbel is html here, since the check above admits only those two.
        return exportBookmarks(
            arguments[1], arguments[2],
            arguments[3] == "xbel" ? cl::BookmarkFormat::Xbel : cl::BookmarkFormat::NetscapeHtml, cipher);
    } catch (const std::exception& e) {
        // Every exception, from loading the key through writing the file, ends as one line on
        // standard error and status 2.
        std::cerr << e.what() << '\n';
        return 2;
    }
}
