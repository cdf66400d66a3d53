/*
 * Reads and writes XBEL bookmark XML with Qt's streaming reader and writer, mapping it to and from
 * the BookmarkFolder tree. parseXbel makes a single pass over the tokens. It keeps a stack of
 * pointers to the folders being filled, a stack of open element names that tells whose title a
 * text belongs to, and a pointer to the bookmark being filled. writeXbel writes the header and the
 * root title, then writeFolderContent recurses, writing each folder's subfolders before its
 * bookmarks. Added times are ISO text in an added attribute and seconds since the epoch in the
 * tree.
 */
#include "bookmarks/XbelBookmarks.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace cl {

namespace {

// Gives nothing both when the attribute is absent or empty and when it is not a valid ISO date, so
// a bad timestamp loses only the time, not the item.
std::optional<qint64> addedOf(const QXmlStreamAttributes& attributes) {
    const QString text = attributes.value(QStringLiteral("added")).toString();
    if (text.isEmpty()) return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid()) return std::nullopt;
    return time.toSecsSinceEpoch();
}

// Written in UTC so the seconds come back unchanged through addedOf; for example 0 becomes
// 1970-01-01T00:00:00Z.
void writeAdded(QXmlStreamWriter& xml, const std::optional<qint64>& added) {
    if (added)
        xml.writeAttribute(QStringLiteral("added"),
                           QDateTime::fromSecsSinceEpoch(*added, Qt::UTC).toString(Qt::ISODate));
}

// Folders go before bookmarks, so a folder whose items were interleaved comes back grouped.
// writeAdded runs before the title element because an attribute can only be written while the
// start tag is still open.
void writeFolderContent(QXmlStreamWriter& xml, const BookmarkFolder& folder) {
    for (const BookmarkFolder& inner : folder.folders) {
        xml.writeStartElement(QStringLiteral("folder"));
        writeAdded(xml, inner.added);
        xml.writeTextElement(QStringLiteral("title"), inner.title);
        writeFolderContent(xml, inner);
        xml.writeEndElement();
    }
    for (const Bookmark& bookmark : folder.bookmarks) {
        xml.writeStartElement(QStringLiteral("bookmark"));
        xml.writeAttribute(QStringLiteral("href"), bookmark.address);
        writeAdded(xml, bookmark.added);
        xml.writeTextElement(QStringLiteral("title"), bookmark.title);
        // An empty description leaves no desc element at all.
        if (!bookmark.description.isEmpty())
            xml.writeTextElement(QStringLiteral("desc"), bookmark.description);
        xml.writeEndElement();
    }
}

} // namespace

BookmarkFolder parseXbel(const QByteArray& data, QString* error) {
    QXmlStreamReader xml(data);
    BookmarkFolder root;
    // The stack starts at the root and is never popped below it (see the close of a folder), so
    // items outside any folder, or after an extra closing tag, land in the root.
    std::vector<BookmarkFolder*> open{&root};
    // Element names from the root down, to know whose <title> a text is.
    std::vector<QString> elements;
    Bookmark* bookmark = nullptr;
    size_t extraLevels = 0; // folders nested too deep, joined to the deepest kept one
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            if (name == QLatin1String("folder")) {
                // The root counts as a level. Folders past kDeepestFolder are only counted: their
                // bookmarks join the deepest kept folder and their titles are dropped.
                if (open.size() < kDeepestFolder) {
                    // Only the innermost open folder's vectors grow, and its earlier children are
                    // already closed, so growth never moves a folder still on the stack.
                    open.back()->folders.push_back({{}, addedOf(xml.attributes()), {}, {}});
                    open.push_back(&open.back()->folders.back());
                } else {
                    ++extraLevels;
                }
            } else if (name == QLatin1String("bookmark")) {
                Bookmark item;
                item.address = xml.attributes().value(QStringLiteral("href")).toString().trimmed();
                item.added = addedOf(xml.attributes());
                open.back()->bookmarks.push_back(std::move(item));
                bookmark = &open.back()->bookmarks.back();
            } else if (name == QLatin1String("title") || name == QLatin1String("desc")) {
                // The title itself is not yet pushed, so the last element name is its parent.
                const QString parent = elements.empty() ? QString() : elements.back();
                // Markup inside the element is flattened to its text, and whitespace runs
                // collapse; for example "  My\n  Site " becomes "My Site".
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                if (parent == QLatin1String("bookmark") && bookmark)
                    (name == QLatin1String("title") ? bookmark->title : bookmark->description) = text;
                else if (parent == QLatin1String("folder") && name == QLatin1String("title") &&
                         extraLevels == 0)
                    open.back()->title = text;
                else if (parent == QLatin1String("xbel") && name == QLatin1String("title"))
                    root.title = text;
                // Skipping the push below keeps the name stack balanced, because no EndElement
                // token follows for this element.
                continue; // readElementText consumed the end element
            }
            // Unknown elements are pushed too, so each end tag pops exactly the name its start
            // pushed.
            elements.push_back(name);
        } else if (token == QXmlStreamReader::EndElement) {
            const QString name = xml.name().toString();
            if (!elements.empty()) elements.pop_back();
            if (name == QLatin1String("folder")) {
                // Extra levels were opened last, so they are closed first, before a kept folder is
                // popped.
                if (extraLevels > 0)
                    --extraLevels;
                else if (open.size() > 1)
                    open.pop_back();
            } else if (name == QLatin1String("bookmark")) {
                // Cleared so that a title after the bookmark has closed is not written into it.
                bookmark = nullptr;
            }
        }
    }
    // The error text is cleared when reading succeeded. After an error the root still holds
    // everything read up to it.
    if (error) *error = xml.hasError() ? xml.errorString() : QString();
    return root;
}

QByteArray writeXbel(const BookmarkFolder& root) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral(
        "<!DOCTYPE xbel PUBLIC \"+//IDN python.org//DTD XML Bookmark Exchange Language 1.0//EN//XML\" "
        "\"http://www.python.org/topics/xml/dtds/xbel-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("xbel"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    if (!root.title.isEmpty()) xml.writeTextElement(QStringLiteral("title"), root.title);
    writeFolderContent(xml, root);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace cl
