// Importing 10,000 bookmarks against drawing their 10,000 banners alone, in the same run.
//   import/ours      BookmarkImporter::run of a parsed bookmark HTML file of 10 folders of 1,000
//                    bookmarks into an empty collections folder: banners, records, files synced to
//                    disk before they are named
//   import/banners   ImportedBannerGif for the same titles and host names, nothing written
// The file is parsed once beforehand; parsing takes a small part of either.

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "bookmarks/BookmarkImport.h"
#include "bookmarks/ImportedBanner.h"
#include "bookmarks/NetscapeBookmarks.h"
#include "core/Settings.h"
#include "document/FieldCipher.h"
#include "document/InstallationKeys.h"

#include <QGuiApplication>
#include <QUrl>

#include <cstdio>

namespace fs = std::filesystem;
using namespace cl;

namespace {

constexpr int kFolders = 10;
constexpr int kPerFolder = 1000;
constexpr int kRounds = 3;

QByteArray bookmarkFile() {
    QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    for (int folder = 0; folder < kFolders; ++folder) {
        html += "<DT><H3>Folder " + QByteArray::number(folder) + "</H3>\n<DL><p>\n";
        for (int i = 0; i < kPerFolder; ++i) {
            const QByteArray n = QByteArray::number(folder * kPerFolder + i);
            html += "<DT><A HREF=\"https://www.site" + n +
                    ".example/page\" ADD_DATE=\"1600000000\">Site number " + n + " and its news</A>\n";
        }
        html += "</DL><p>\n";
    }
    return html + "</DL><p>\n";
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = bench::parseRounds(argc, argv, kRounds);
    if (rounds == 0) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const FieldCipher cipher(InstallationKeys::loadDefault().recordKey);
    const Settings settings;
    const BookmarkFolder root = parseNetscapeBookmarks(bookmarkFile());
    BenchFolder home("cardlinker-import-bench");
    const fs::path collections = home.path() / "Collections";
    const auto banner = [&](const QString& title, const QString& host, const QImage& icon) {
        return ImportedBannerGif(title, host, icon, settings);
    };

    std::vector<bench::Workload> work{
        {"import/ours",
         [&] {
             fs::create_directories(collections);
             BookmarkImporter importer(collections, cipher, banner);
             return importer.run(root).imported == static_cast<size_t>(kFolders * kPerFolder);
         },
         [&] { fs::remove_all(collections); }},
        {"import/banners",
         [&] {
             size_t drawn = 0;
             for (const BookmarkFolder& folder : root.folders)
                 for (const Bookmark& bookmark : folder.bookmarks)
                     drawn += !banner(bookmark.title, QUrl(bookmark.address).host().mid(4), {}).empty();
             return drawn == static_cast<size_t>(kFolders * kPerFolder);
         }},
    };
    std::printf("%d bookmarks in %d folders\n", kFolders * kPerFolder, kFolders);
    if (!bench::runRounds(work, rounds)) return 1;
    bench::printTimes(work);
    bench::printRatioHeader();
    bench::printRatio("ours / banners", work[0], work[1], 2.0);
    return 0;
}
