#pragma once
// Where each button and indicator lies on the hub's sprite sheet. The generator that draws the sheet
// and the painter that copies from it share this table, so they cannot disagree.

#include <QRect>
#include <QSize>

namespace cl {

enum class Sprite {
    PasswordButton,
    AttachmentsButton,
    InformationButton,
    DescriptionButton,
    CommentsButton,
    LinkPageButton,
    RemoteButton,
    Mp3Button,
    TickerSwitch,
    RespondButton,
    AutoSurfPlay,
    AutoSurfStop,
    BackButton,
    ForwardButton,
    JumpButton,
    EditorButton,
    KindWww,
    KindMail,
    KindMp3,
    PasswordDefined,
    PasswordNone,
    PasswordInactive,
    AttachmentsPresent,
    AttachmentsAbsent,
    Connected,
    NotConnected,
    RemoteChannel,
    Count
};

// The three looks of every sprite: without content (nothing stored behind the button), available,
// and under the pointer or pressed. Indicators use only the available look.
enum class Look { Empty, Available, Hot };

inline constexpr QSize kSpriteSheetSize{740, 500};

QSize spriteSize(Sprite sprite);
QRect spriteRect(Sprite sprite, Look look);

} // namespace cl
