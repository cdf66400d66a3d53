/*
 * Turns the selected names and what plays into button states and a double-click plan, with no
 * widgets involved.
 */
#include "ListButtons.h"

#include "AttachmentKinds.h"
#include "ViewerMessages.h"

#include <algorithm>

namespace cl {

namespace {

// An MP3 without the module is a file like any other.
AttachmentKind kindFor(const QString& name, const PlayingSounds& playing) {
    const AttachmentKind kind = KindOfAttachment(name);
    return kind == AttachmentKind::Mp3 && !playing.mp3Available ? AttachmentKind::Other : kind;
}

QString hintFor(const QString& caption) {
    if (caption == kPlayCaption) return viewertext::kPlayHint;
    if (caption == kStopCaption) return viewertext::kStopHint;
    return viewertext::kViewHint;
}

} // namespace

ListButtons DecideListButtons(const QStringList& selectedNames, const PlayingSounds& playing) {
    ListButtons b;
    // Each name overwrites the caption, so with several rows the last one decides it. For [a.jpg,
    // b.mp3] the caption is "Play" from b.mp3, but View is disabled because the kinds differ.
    for (const QString& name : selectedNames) {
        b.typeShownFor = name;
        switch (kindFor(name, playing)) {
        case AttachmentKind::Picture:
            b.viewCaption = kViewCaption;
            b.viewEnabled = true;
            break;
        case AttachmentKind::Mp3:
            // "Stop" only for the very name that plays.
            b.viewCaption = name == playing.mp3 ? kStopCaption : kPlayCaption;
            b.viewEnabled = true;
            break;
        case AttachmentKind::Wav:
            b.viewCaption = name == playing.wav ? kStopCaption : kPlayCaption;
            b.viewEnabled = true;
            break;
        default:
            b.viewCaption = kViewCaption;
            b.viewEnabled = false;
        }
    }
    // Save As, Run and Get Info need exactly one row; an empty selection keeps the defaults, with
    // View disabled and no type shown.
    if (selectedNames.size() == 1) {
        b.saveAsEnabled = b.runEnabled = b.getInfoEnabled = true;
        b.proposedName = selectedNames.front();
    } else if (selectedNames.size() > 1) {
        const auto all = [&](AttachmentKind kind) {
            return std::all_of(selectedNames.begin(), selectedNames.end(),
                               [&](const QString& n) { return kindFor(n, playing) == kind; });
        };
        // Several WAVs are not among the cases allowed, so they leave View disabled.
        b.viewEnabled = all(AttachmentKind::Picture) || all(AttachmentKind::Mp3);
        if (!b.viewEnabled) b.typeShownFor.clear();
    }
    b.viewHint = hintFor(b.viewCaption);
    return b;
}

DoubleClickPlan PlanDoubleClick(const QStringList& selectedNames, const PlayingSounds& playing) {
    DoubleClickPlan plan;
    // The walk ends at the first picture or sound, so other rows after it are not run: [doc.txt,
    // a.jpg, b.txt] gives runRows [0] and view true.
    for (int i = 0; i < selectedNames.size(); ++i) {
        const AttachmentKind kind = kindFor(selectedNames[i], playing);
        if (kind == AttachmentKind::Picture || isSound(kind)) {
            plan.view = true;
            break;
        }
        plan.runRows.push_back(i);
    }
    return plan;
}

} // namespace cl
