// The exported bookmark HTML as a real browser reads it: the file is opened in a headless Chromium
// and its folders and links are read back from the page's DOM over the DevTools protocol.

#include "browser/webbrowser/BrowserUnderTest.h"

#include "bookmarks/BookmarkFiles.h"
#include "browser/webbrowser/DevToolsConnection.h"
#include "HostileBookmarks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace cl::test {
namespace {

// The hostile folder, with a folder inside it and one inside that, each named as badly.
BookmarkFolder nestedHostileTree() {
    // Starts from hostileTree and adds two levels under its first folder. Their titles and
    // addresses carry markup, entity-like text, quotes, tabs and breaks that must reach the page
    // unchanged.
    BookmarkFolder root = hostileTree();
    Bookmark inner;
    inner.title = QString::fromUtf8("Ünïcode & \"both\" 'quotes' <i>x</i> \xE4\xB8\xAD\xE6\x96\x87");
    inner.address = QStringLiteral("https://example.org/a?b=1&c=%3Cd%3E#frag");
    Bookmark deepest;
    deepest.title = QStringLiteral("tab\tand\r\nbreak &amp; &lt;not an entity&gt;");
    deepest.address = QStringLiteral("http://deep.example/</a><a href=x>");
    // Initialized as title, an empty value for the optional second field, bookmarks, then
    // subfolders.
    BookmarkFolder third{QStringLiteral("]</H3><DL>"), std::nullopt, {deepest}, {}};
    BookmarkFolder second{
        QString::fromUtf8("\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 & <DT>"), std::nullopt, {inner}, {third}};
    // This relies on hostileTree having at least one folder.
    root.folders[0].folders.push_back(second);
    return root;
}

// The page's bookmark lists as the DOM holds them: for each list its folders (title and list) and
// its links (text and href), as JSON.
const char kReadLists[] = R"js(
(() => {
  const read = (list) => {
    const out = {folders: [], links: []};
    for (const item of list.querySelectorAll(':scope > dt')) {
      const heading = item.querySelector(':scope > h3');
      const link = item.querySelector(':scope > a');
      if (heading) {
        const inner = item.querySelector(':scope > dl');
        const folder = inner ? read(inner) : {folders: [], links: []};
        folder.title = heading.textContent;
        out.folders.push(folder);
      } else if (link) {
        out.links.push({title: link.textContent, address: link.getAttribute('href')});
      }
    }
    return out;
  };
  return JSON.stringify(read(document.querySelector('body > dl')));
})()
)js";

// Compares the JSON read from the page with the tree written, recursively. The link counts must
// match, then each link's title and address in order, then the folder counts and each folder's
// title and contents. where builds a path label for failure messages. An ASSERT failure returns
// only from the current call, so a count mismatch skips that branch but the caller goes on.
void expectSameFolder(const QJsonObject& read, const BookmarkFolder& written, const std::string& where) {
    const QJsonArray links = read.value("links").toArray();
    ASSERT_EQ(static_cast<size_t>(links.size()), written.bookmarks.size()) << where;
    for (size_t i = 0; i < written.bookmarks.size(); ++i) {
        const QJsonObject link = links[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(link.value("title").toString(), written.bookmarks[i].title) << where << " link " << i;
        EXPECT_EQ(link.value("address").toString(), written.bookmarks[i].address) << where << " link " << i;
    }
    const QJsonArray folders = read.value("folders").toArray();
    ASSERT_EQ(static_cast<size_t>(folders.size()), written.folders.size()) << where;
    for (size_t i = 0; i < written.folders.size(); ++i) {
        const QJsonObject folder = folders[static_cast<qsizetype>(i)].toObject();
        const std::string inner = where + "/" + written.folders[i].title.toStdString();
        EXPECT_EQ(folder.value("title").toString(), written.folders[i].title) << inner;
        expectSameFolder(folder, written.folders[i], inner);
    }
}

TEST(BookmarkExportInBrowser, ChromiumReadsEveryTitleAddressAndFolderBack) {
    const TempDir folder;
    const BookmarkFolder tree = nestedHostileTree();
    const std::filesystem::path file = folder / "bookmarks.html";
    writeBookmarkFile(file, tree, BookmarkFormat::NetscapeHtml);

    BrowserUnderTest under;
    ChromiumBrowser& browser = *under.browser;
    // An empty program path means no browser was found, and the test stops with kMissingBrowser.
    ASSERT_FALSE(browser.BrowserProgramPath().isEmpty()) << kMissingBrowser;
    const auto window = browser.CreateBrowserWindow();
    ASSERT_TRUE(window);
    // Loads the export through a file URL. The page must be shown before its DOM is read.
    const QString address = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString();
    ASSERT_TRUE(browser.Navigate(*window, address));
    ASSERT_TRUE(waitUntilShown(browser, *window, address));

    DevToolsConnection devTools;
    // The DevTools endpoint is read from a port file in the browser's profile folder.
    const auto endpoint = ReadPortFile(under.options.profileFolder);
    ASSERT_TRUE(endpoint);
    ASSERT_TRUE(devTools.open(*endpoint, kBrowserLimitMs));
    // Flatten mode lets the next call reach the page by session id over this same connection.
    const DevToolsReply attached =
        devTools.call("Target.attachToTarget", {{"targetId", *window}, {"flatten", true}});
    ASSERT_TRUE(attached.ok()) << attached.error.toStdString();
    // returnByValue brings the script's JSON string back in the reply rather than a reference to a
    // remote object.
    const DevToolsReply evaluated = devTools.call(
        "Runtime.evaluate", {{"expression", QString::fromUtf8(kReadLists)}, {"returnByValue", true}},
        attached.result.value("sessionId").toString());
    ASSERT_TRUE(evaluated.ok()) << evaluated.error.toStdString();
    const QJsonObject result = evaluated.result.value("result").toObject();
    // The script returns a string, so any other type points to an error while it ran. The full
    // reply is printed to show it.
    ASSERT_EQ(result.value("type").toString(), "string")
        << QJsonDocument(evaluated.result).toJson().toStdString();
    const QJsonObject lists = QJsonDocument::fromJson(result.value("value").toString().toUtf8()).object();
    expectSameFolder(lists, tree, "root");
}

} // namespace
} // namespace cl::test
