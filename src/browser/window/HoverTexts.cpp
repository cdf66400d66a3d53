/*
 * Produces the hover text for each hot spot from the cardlinker's facts, and the shortened texts
 * of the hint panel. Most spots pick one of two fixed messages by a single fact; the password
 * spots first check for a master password, and the kind indicator and banner choose among three
 * messages by the kind code. Text for the hint panel is fitted by width in 8-point Arial.
 */
#include "browser/window/HoverTexts.h"

#include "core/widgets/TextFit.h"

namespace cl {

namespace {

// Kind "1" gives the mail text, "2" the MP3 text, and every other value, empty included, the www
// text; the face painter picks its kind sprite by the same codes.
QString kindText(const QString& kind) {
    if (kind == QLatin1String("1")) return QStringLiteral("Type of Cardlinker. This is an e-mail Cardlinker");
    if (kind == QLatin1String("2")) return QStringLiteral("Type of Cardlinker. This is an MP3 Cardlinker");
    return QStringLiteral("Type of Cardlinker. This is a www Cardlinker");
}

// The same three-way choice by kind as kindText, giving what a banner click does.
QString bannerText(const QString& kind) {
    if (kind == QLatin1String("1"))
        return QStringLiteral("Click to generate an e-mail with your default e-mail program");
    if (kind == QLatin1String("2")) return QStringLiteral("Click to start playing this MP3 album");
    return QStringLiteral("Click to launch this site with Internet Explorer");
}

// Chooses between two Latin-1 literals by one fact, so each case below stays one expression.
QString either(bool first, const char* yes, const char* no) {
    return QString::fromLatin1(first ? yes : no);
}

} // namespace

QString HoverText(HotSpot spot, const FaceFacts& f) {
    switch (spot) {
    case HotSpot::None:
        return {};
    case HotSpot::LogoStrip:
        return QStringLiteral("Visit us at ") + QLatin1String(kMakerSiteShort);
    case HotSpot::KindIndicator:
        return kindText(f.kind);
    case HotSpot::PasswordIndicator:
        // Without a master password the text asks for one, whatever passwords the record holds.
        if (!f.masterPassword)
            return QStringLiteral("Password function not active. Please define a master password");
        return either(f.hasPasswords, "Password information has been defined for this Cardlinker",
                      "No password information has been defined for this Cardlinker");
    case HotSpot::AttachmentsIndicator:
        return either(f.hasAttachments, "This Cardlinker contains attachments",
                      "This Cardlinker does not contain attachments");
    case HotSpot::ConnectionIndicator:
        return either(f.connected, "You are connected to the Internet", "No connection to the Internet");
    case HotSpot::RemoteChannelIndicator:
        return QStringLiteral("Remote channel selected : ") + QString::number(f.remoteChannel);
    case HotSpot::Banner:
        return bannerText(f.kind);
    case HotSpot::TickerLine:
        return QStringLiteral("Ticker information. Right click to edit");
    case HotSpot::TickerSwitch:
        // The text names what a click would do, so it states the opposite of the current state.
        return either(f.tickerShown, "Click to hide ticker information",
                      "Click to display ticker information");
    case HotSpot::PasswordButton:
        if (!f.masterPassword)
            return QStringLiteral("Password function not active. Click to define a master password");
        return either(f.hasPasswords, "Password. Click to access password. Right click to edit",
                      "Password. No password defined. Right click to edit");
    case HotSpot::AttachmentsButton:
        return either(f.hasAttachments, "Attachments. Click to access attachments. Right click to edit",
                      "Attachments. No attachments defined. Right click to edit");
    case HotSpot::InformationButton:
        return QStringLiteral("Information. Get more extensive info by clicking button");
    case HotSpot::DescriptionButton:
        return either(f.hasDescription, "Description. Retrieve site information. Right click to edit",
                      "Description. No site information entered yet. Right click to edit");
    case HotSpot::CommentsButton:
        return either(f.hasComments, "Comments. Retrieve user comments. Right click to edit ",
                      "Comments. No user comments entered yet. Right click to edit ");
    case HotSpot::LinkPageButton:
        return either(f.hasLinkPage, "Link Page. Launch the local Link page. Right click to edit",
                      "Link Page. No links defined. Right click to edit");
    case HotSpot::RemoteButton:
        // Follows remoteOpen, a fact the painter does not read, so only the text shows whether the
        // remote control is open.
        return either(f.remoteOpen, "Remote, click to close the remote control. Right click to edit",
                      "Remote, click to open the remote control. Right click to edit");
    case HotSpot::Mp3Button:
        return either(f.hasMp3Attachments, "Click to select an MP3 file to play",
                      "There are no MP3 files in this Cardlinker");
    case HotSpot::RespondButton:
        return QStringLiteral("Respond. Click to answer this Cardlinker by e-mail. Right click to edit");
    case HotSpot::AutoSurfButton:
        return either(f.autoSurfOn, "Auto Surf. Click to stop surfing. Right click to change the channels",
                      "Auto Surf. Click to start surfing. Right click to change the channels");
    case HotSpot::BackButton:
        return QStringLiteral("Back. Show the previous Cardlinker of this Collection");
    case HotSpot::ForwardButton:
        return QStringLiteral("Forward. Show the next Cardlinker of this Collection");
    case HotSpot::JumpButton:
        return QStringLiteral("Jump to another Cardlinker or Collection");
    case HotSpot::EditorButton:
        return QStringLiteral("Editor. Switch to the Cardlinker Editor");
    }
    // Reached only for values outside the listed enumerators, giving an empty text as None does.
    return {};
}

HintPanelTexts HintPanelFill(const QString& siteName, const QString& siteAddress, const QString& description,
                             int panelWidth) {
    // Name and address are each cut to fit 43 pixels less than the panel width, e.g. 207 for a
    // 250-pixel panel; the description is cut to its first 300 characters, not by width.
    const QFont arial8(QStringLiteral("Arial"), 8);
    return {ShortenToWidth(siteName, panelWidth - 43, arial8),
            ShortenToWidth(siteAddress, panelWidth - 43, arial8), description.left(300)};
}

} // namespace cl
