#pragma once
// What the hub says on its info line while the pointer rests on one of its areas, and what the
// hint panel of the information button shows.

#include "browser/window/HotSpots.h"

#include <QFont>
#include <QString>

namespace cl {

inline constexpr const char* kMakerSite = "https://www.bramblewick.example/cardlinker/";
inline constexpr const char* kMakerSiteShort = "www.bramblewick.example";
inline constexpr const char* kMakerMail = "cardlinker@bramblewick.example";

// The state of the current cardlinker and of the program that the face shows.
struct FaceFacts {
    QString kind = QStringLiteral("1"); // "0" www, "1" e-mail, "2" MP3
    bool empty = true;
    bool hasPasswords = false;
    bool masterPassword = false;
    bool hasAttachments = false;
    bool hasMp3Attachments = false;
    bool hasDescription = false;
    bool hasComments = false;
    bool hasLinkPage = false;
    bool connected = true;
    bool remoteOpen = false;
    int remoteChannel = 1;
    bool tickerShown = false;
    bool logoShown = true;
    bool mp3Available = false;
    bool autoSurfOn = false;

    bool operator==(const FaceFacts&) const = default;
};

QString HoverText(HotSpot spot, const FaceFacts& facts);

struct HintPanelTexts {
    QString siteName;
    QString siteAddress;
    QString description;
    bool anything() const { return !siteName.isEmpty() || !siteAddress.isEmpty() || !description.isEmpty(); }
};
// Name and address cut to the panel's width - 43 pixels in Arial 8, the description to 300 characters.
HintPanelTexts HintPanelFill(const QString& siteName, const QString& siteAddress, const QString& description,
                             int panelWidth);

} // namespace cl
