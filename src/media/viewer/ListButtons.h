#pragma once
// What the buttons under an attachment list offer for the rows selected: captions, which are
// enabled, the type shown under the list and the name the save dialog proposes. Also what a double
// click does. Decided from the selected names and what plays, so tests can go through every mix.

#include <QString>
#include <QStringList>

#include <vector>

namespace cl {

inline const QString kViewCaption = QStringLiteral("View");
inline const QString kPlayCaption = QStringLiteral("Play");
inline const QString kStopCaption = QStringLiteral("Stop");

struct PlayingSounds {
    QString mp3 = QStringLiteral("x"); // the file name that plays, "x" when none
    QString wav = QStringLiteral("x");
    bool mp3Available = true; // the MP3 module is installed
};

struct ListButtons {
    QString viewCaption = kViewCaption;
    bool viewEnabled = false;
    bool saveAsEnabled = false;
    bool runEnabled = false;
    bool getInfoEnabled = false;
    // The selected file whose type is shown under the list; empty when nothing shows.
    QString typeShownFor;
    QString proposedName; // for "Save As", with exactly one row selected
    QString viewHint;
};

ListButtons DecideListButtons(const QStringList& selectedNames, const PlayingSounds& playing);

// A double click: "View" for the whole selection once a picture or sound is met, "Run" for each
// other row met before it.
struct DoubleClickPlan {
    std::vector<int> runRows; // positions in the selection
    bool view = false;
};
DoubleClickPlan PlanDoubleClick(const QStringList& selectedNames, const PlayingSounds& playing);

} // namespace cl
