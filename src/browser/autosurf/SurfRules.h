#pragma once
// The decisions of Auto Surf that need no browser and no window: which web addresses a link page
// holds, where a channel's collections lie, and whether a step may advance now.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace cl {

// Every "http://" in the text up to the first control character or space, or to the end.
QStringList ExtractLinks(const QString& text);

// The folders (with a trailing "/") of a channel's collections, in the order of their keys. Names
// that would lead outside the collections root are left out.
QStringList ChannelFolders(const std::vector<std::string>& collections, const QString& collectionsRoot);

// The cardlinker files of a folder, sorted by name as a preview window first shows them.
QStringList SurfFolderNames(const QString& folder);

// What the step timer looks at before it moves on to the next site.
struct StepFacts {
    bool on = false;
    bool mp3Playing = false;
    bool userWorking = false; // a menu, a dialog, the editor opening, a preview being made
    bool currentIsMp3 = false;
    bool periodElapsed = false;
    bool steppedByHand = false;
    bool resetTime = false; // autoShowResetTime: wait for the user to be idle
    bool idleElapsed = false;
};

bool MayAdvance(const StepFacts& facts);

// A time per cardlinker or set-back period as a timer takes it: the preferences offer a second at
// least, and a timer refuses a negative length outright, which would hold the surf for ever.
int SurfTimerMs(int storedMs);

// The pointer moved far enough from where it was at the last step to count as the user's doing.
bool PointerMovedAway(QPoint from, QPoint to);

} // namespace cl
