#include "SurfRules.h"

#include "collections/store/FolderListing.h"

#include <QDir>

#include <algorithm>

namespace cl {

namespace {

constexpr int kPointerSlack = 10;
constexpr int kShortestSurfTimerMs = 1000;

// Space and every control character end an address. A tab (9) ends it; '!' (33) does not.
bool endsLink(QChar c) {
    return c.unicode() <= 32;
}

} // namespace

QStringList ExtractLinks(const QString& text) {
    static const QString start = QStringLiteral("http://");
    QStringList links;
    qsizetype from = text.indexOf(start);
    while (from >= 0) {
        qsizetype end = from;
        while (end < text.size() && !endsLink(text.at(end)))
            ++end;
        links << text.mid(from, end - from);
        from = text.indexOf(start, end);
    }
    return links;
}

QStringList ChannelFolders(const std::vector<std::string>& collections, const QString& collectionsRoot) {
    const QString root = QDir::cleanPath(collectionsRoot) + QLatin1Char('/');
    QStringList folders;
    for (const std::string& key : collections) {
        QString relative = QString::fromStdString(key);
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Backslashes become slashes first, so keys written with either separator clean the same
        // way.
        if (relative.trimmed().isEmpty() || QDir::isAbsolutePath(relative)) continue;
        const QString folder = QDir::cleanPath(root + relative) + QLatin1Char('/');
        // A key such as "../x" cleans to a path outside the root prefix and is dropped. "." cleans
        // to the root itself and is dropped too.
        if (!folder.startsWith(root) || folder == root) continue;
        folders << folder;
    }
    return folders;
}

QStringList SurfFolderNames(const QString& folder) {
    return SortedByName(ListCardlinkerFiles(folder), NameCollator(QLocale::system()));
}

bool MayAdvance(const StepFacts& f) {
    if (!f.on || f.mp3Playing || f.userWorking) return false;
    if (f.currentIsMp3) return true;
    // With resetTime on, a hand step excuses the idle wait as well as the period.
    return (f.periodElapsed || f.steppedByHand) && (!f.resetTime || f.idleElapsed || f.steppedByHand);
}

int SurfTimerMs(int storedMs) {
    return std::max(storedMs, kShortestSurfTimerMs);
}

bool PointerMovedAway(QPoint from, QPoint to) {
    const QPoint moved = to - from;
    // Either axis beyond 10 pixels counts: a move of (10, 10) does not, but (11, 0) does.
    return std::abs(moved.x()) > kPointerSlack || std::abs(moved.y()) > kPointerSlack;
}

} // namespace cl
