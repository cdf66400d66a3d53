/*
 * Reads and writes the Netscape bookmark HTML format. A Scanner walks the text tag by tag,
 * skipping comments and the text between tags. parseNetscapeBookmarks keeps a stack of open
 * folders and a pending folder heading. An <H3> becomes a folder once its <DL> opens, an <A>
 * becomes a bookmark in the current folder, and a following <DD> becomes its description.
 * Attribute values and item text pass through decodeEntities. writeNetscapeBookmarks produces the
 * same structure, with each folder's sub-folders before its bookmarks and every text HTML-escaped.
 */
#include "bookmarks/NetscapeBookmarks.h"

#include <QHash>
#include <QStringList>

namespace cl {

namespace {

struct Tag {
    QString name;                       // upper case; "/DL" for a closing tag
    QHash<QString, QString> attributes; // names in upper case
};

QString decodeEntities(const QString& text) {
    // Text with no '&' needs no scan.
    if (!text.contains(QLatin1Char('&'))) return text;
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QString(QChar(0xA0))},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An entity runs from '&' to the next ';' at most 10 characters on; a lone '&', as in
        // "Q&A", is kept as a plain character.
        const qsizetype end = text.at(i) == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        if (end < 0 || end - i > 10) {
            out += text.at(i);
            continue;
        }
        const QString entity = text.mid(i + 1, end - i - 1);
        bool ok = false;
        uint code = 0;
        if (entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = entity.mid(2).toUInt(&ok, 16);
        else if (entity.startsWith(QLatin1Char('#')))
            code = entity.mid(1).toUInt(&ok, 10);
        // Code point 0, surrogates and values above 0x10FFFF are not decoded; "&#x41;" and "&#65;"
        // both give "A".
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t character = code;
            out += QString::fromUcs4(&character, 1);
        } else if (named.contains(entity)) {
            out += named.value(entity);
        } else {
            // An unknown entity, like "&T;" in "AT&T;", is copied unchanged, ';' included.
            out += text.mid(i, end - i + 1);
        }
        // The loop goes on after the ';'.
        i = end;
    }
    return out;
}

// A browser reads a raw CR as a line feed (CR LF as one); as a reference it stays itself.
QString escaped(const QString& text) {
    // The CR replacement runs after escaping; run before it, its '&' would be escaped to
    // "&amp;#13;".
    return text.toHtmlEscaped().replace(QLatin1Char('\r'), QLatin1String("&#13;"));
}

class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }

    // The next tag; text between tags is skipped.
    std::optional<Tag> nextTag() {
        while (true) {
            const qsizetype open = text_.indexOf(QLatin1Char('<'), position_);
            if (open < 0) {
                position_ = text_.size();
                return std::nullopt;
            }
            position_ = open + 1;
            // Comments are skipped whole, so tags inside them are never seen; an unclosed comment
            // ends the scan.
            if (text_.mid(position_, 3) == QLatin1String("!--")) {
                const qsizetype end = text_.indexOf(QLatin1String("-->"), position_);
                position_ = end < 0 ? text_.size() : end + 3;
                continue;
            }
            // Any other '<' starts a tag, including "<!DOCTYPE ...>" and "<p>", whose names the
            // parser ignores.
            return readTag();
        }
    }

    // The text up to the closing tag `name` (or the next structural tag when it is missing),
    // with markup dropped and entities decoded.
    QString textUntilClose(const QString& name) {
        QString raw;
        while (!atEnd()) {
            const qsizetype open = text_.indexOf(QLatin1Char('<'), position_);
            if (open < 0) {
                raw += text_.mid(position_);
                position_ = text_.size();
                break;
            }
            raw += text_.mid(position_, open - position_);
            const qsizetype before = open;
            position_ = open + 1;
            const Tag tag = readTag();
            // Other tags inside the item, such as <B>, are dropped and their text kept: "Foo
            // <B>Bar</B></A>" gives "Foo Bar".
            if (tag.name == QLatin1Char('/') + name) break;
            if (tag.name == QLatin1String("DT") || tag.name == QLatin1String("DL") ||
                tag.name == QLatin1String("/DL") || tag.name == QLatin1String("H3") ||
                tag.name == QLatin1String("A")) {
                position_ = before; // a broken item: the structure goes on from here
                break;
            }
        }
        // simplified() turns line breaks and runs of spaces into single spaces and trims the ends.
        return decodeEntities(raw).simplified();
    }

private:
    Tag readTag() {
        Tag tag;
        qsizetype i = position_;
        const qsizetype size = text_.size();
        // The name runs to the first space or '>', so "</DL>" gives "/DL", and "<DL><p>" gives
        // "DL" and then "P".
        while (i < size && !text_.at(i).isSpace() && text_.at(i) != QLatin1Char('>'))
            ++i;
        tag.name = text_.mid(position_, i - position_).toUpper();
        while (i < size && text_.at(i) != QLatin1Char('>')) {
            // Slashes between attributes, as in "<br/>", are skipped like spaces.
            while (i < size && (text_.at(i).isSpace() || text_.at(i) == QLatin1Char('/')))
                ++i;
            const qsizetype nameStart = i;
            while (i < size && !text_.at(i).isSpace() && text_.at(i) != QLatin1Char('=') &&
                   text_.at(i) != QLatin1Char('>'))
                ++i;
            const QString name = text_.mid(nameStart, i - nameStart).toUpper();
            while (i < size && text_.at(i).isSpace())
                ++i;
            QString value;
            if (i < size && text_.at(i) == QLatin1Char('=')) {
                ++i;
                while (i < size && text_.at(i).isSpace())
                    ++i;
                // A quoted value may contain spaces and '>'; an unclosed quote takes the rest of
                // the text.
                if (i < size && (text_.at(i) == QLatin1Char('"') || text_.at(i) == QLatin1Char('\''))) {
                    const QChar quote = text_.at(i);
                    const qsizetype end = text_.indexOf(quote, i + 1);
                    const qsizetype stop = end < 0 ? size : end;
                    value = text_.mid(i + 1, stop - i - 1);
                    i = end < 0 ? size : end + 1;
                } else {
                    const qsizetype valueStart = i;
                    while (i < size && !text_.at(i).isSpace() && text_.at(i) != QLatin1Char('>'))
                        ++i;
                    value = text_.mid(valueStart, i - valueStart);
                }
            }
            // An attribute without '=' gets an empty value; a repeated name keeps its last value.
            if (!name.isEmpty()) tag.attributes.insert(name, decodeEntities(value));
            if (name.isEmpty() && i < size && text_.at(i) != QLatin1Char('>')) ++i;
        }
        // An unterminated tag ends the text, so the next scan finds nothing.
        position_ = i < size ? i + 1 : size;
        return tag;
    }

    // Refers to the caller's string, which must outlive the Scanner; parseNetscapeBookmarks keeps
    // it in a local.
    const QString& text_;
    qsizetype position_ = 0;
};

std::optional<qint64> dateOf(const Tag& tag) {
    bool ok = false;
    const qint64 value = tag.attributes.value(QStringLiteral("ADD_DATE")).toLongLong(&ok);
    // A missing, non-numeric, zero or negative ADD_DATE gives no date.
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

void writeFolder(QByteArray& out, const BookmarkFolder& folder, int depth) {
    // Each nesting level indents four more spaces; each sub-folder is written as an <H3> heading
    // followed by its own <DL> list.
    const QByteArray indent(4 * depth, ' ');
    out += indent + "<DL><p>\n";
    for (const BookmarkFolder& inner : folder.folders) {
        out += indent + "    <DT><H3";
        if (inner.added) out += " ADD_DATE=\"" + QByteArray::number(*inner.added) + '"';
        out += '>' + escaped(inner.title).toUtf8() + "</H3>\n";
        writeFolder(out, inner, depth + 1);
    }
    for (const Bookmark& bookmark : folder.bookmarks) {
        out += indent + "    <DT><A HREF=\"" + escaped(bookmark.address).toUtf8() + '"';
        if (bookmark.added) out += " ADD_DATE=\"" + QByteArray::number(*bookmark.added) + '"';
        out += '>' + escaped(bookmark.title).toUtf8() + "</A>\n";
        // A description is written only when non-empty, as a <DD> after its bookmark, which the
        // parser attaches to that bookmark.
        if (!bookmark.description.isEmpty())
            out += indent + "    <DD>" + escaped(bookmark.description).toUtf8() + '\n';
    }
    out += indent + "</DL><p>\n";
}

} // namespace

BookmarkFolder parseNetscapeBookmarks(const QByteArray& html) {
    // Invalid UTF-8 sequences become replacement characters instead of failing the parse.
    const QString text = QString::fromUtf8(html);
    Scanner scanner(text);
    BookmarkFolder root;
    // Where the next item goes; a folder heading waits for its <DL> to be opened.
    std::vector<BookmarkFolder*> open{&root};
    std::optional<BookmarkFolder> heading;
    // Marks the bookmark that a following <DD> describes; every structural tag clears it, so a
    // <DD> after a heading or list is ignored.
    Bookmark* lastBookmark = nullptr;
    bool listStarted = false;
    while (std::optional<Tag> tag = scanner.nextTag()) {
        if (tag->name == QLatin1String("H3")) {
            if (heading) open.back()->folders.push_back(std::move(*heading)); // its list never came
            // The heading's text is read at once, up to </H3>; the folder itself waits for its
            // list.
            heading = BookmarkFolder{scanner.textUntilClose(QStringLiteral("H3")), dateOf(*tag), {}, {}};
            lastBookmark = nullptr;
        } else if (tag->name == QLatin1String("DL")) {
            if (!listStarted) {
                listStarted = true; // the outermost list is the root itself
                heading.reset();
                continue;
            }
            // A list without a heading, or one nested absurdly deep, adds no level.
            if (heading && open.size() < kDeepestFolder) {
                open.back()->folders.push_back(std::move(*heading));
                // The stack pointers stay valid, because a folder's vectors grow only while it is
                // on top and the folders above it are popped first.
                open.push_back(&open.back()->folders.back());
            } else {
                // Pushing the same folder again keeps each </DL> paired with a <DL>, so the
                // matching pop removes only this extra entry, and content deeper than the limit
                // joins the top folder.
                open.push_back(open.back());
            }
            heading.reset();
            lastBookmark = nullptr;
        } else if (tag->name == QLatin1String("/DL")) {
            if (heading) {
                open.back()->folders.push_back(std::move(*heading));
                heading.reset();
            }
            // The root is never popped, so surplus </DL> tags do no harm.
            if (open.size() > 1) open.pop_back();
            lastBookmark = nullptr;
        } else if (tag->name == QLatin1String("A")) {
            // A heading followed directly by a bookmark had no list, so it becomes an empty folder
            // and the bookmark goes to the current one.
            if (heading) {
                open.back()->folders.push_back(std::move(*heading));
                heading.reset();
            }
            Bookmark bookmark;
            bookmark.address = tag->attributes.value(QStringLiteral("HREF")).trimmed();
            bookmark.added = dateOf(*tag);
            bookmark.icon = dataUriPicture(tag->attributes.value(QStringLiteral("ICON")));
            // The title is read last, because reading it moves the scanner past </A>; the
            // attributes are already in the tag.
            bookmark.title = scanner.textUntilClose(QStringLiteral("A"));
            open.back()->bookmarks.push_back(std::move(bookmark));
            lastBookmark = &open.back()->bookmarks.back();
        } else if (tag->name == QLatin1String("DD") && lastBookmark) {
            lastBookmark->description = scanner.textUntilClose(QStringLiteral("DD"));
            lastBookmark = nullptr;
        }
    }
    // A heading still pending at the end becomes an empty folder.
    if (heading) open.back()->folders.push_back(std::move(*heading));
    return root;
}

QByteArray writeNetscapeBookmarks(const BookmarkFolder& root) {
    // An untitled root is written with the heading "Bookmarks"; the meta line declares the UTF-8
    // that the writer produces.
    QByteArray out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                     "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                     "<TITLE>Bookmarks</TITLE>\n"
                     "<H1>" +
                     escaped(root.title.isEmpty() ? QStringLiteral("Bookmarks") : root.title).toUtf8() +
                     "</H1>\n";
    writeFolder(out, root, 0);
    return out;
}

} // namespace cl
