#pragma once
// What the editor's captions say for each kind of cardlinker.

#include <QString>

namespace cl {

struct KindCaptions {
    QString kind;        // "0", "1" or "2"
    QString groupTitle;  // the caption of the group around the name and address
    QString nameLabel;   // the label of the name field
    QString pictureHint; // the hint of the picture: what a click on it does
};

// An unknown kind reads as a web site, the kind every new cardlinker starts as.
KindCaptions CaptionsForKind(const QString& kind);

} // namespace cl
