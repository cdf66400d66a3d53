/*
 * Fills a menu for one cardlinker from the items `PlayMp3MenuItems` builds, turning each into a
 * separator or an action tied to the player. A player without MP3 capability leaves the menu
 * empty. Each action's lambda captures the player pointer and its own copy of the cardlinker path,
 * so the actions do not depend on the caller's path. With the player as context object, Qt drops
 * the connections when the player is destroyed.
 */
#include "Mp3Menu.h"

#include "Mp3MenuItems.h"
#include "Mp3Player.h"

#include <QMenu>

namespace cl {

void FillPlayMp3Menu(QMenu& menu, Mp3Player& player, const std::filesystem::path& cardlinker) {
    menu.clear();
    if (!player.mp3Capability()) return;
    using Kind = Mp3MenuItem::Kind;
    Mp3Player* p = &player;
    const AttachmentIndex index = player.attachmentIndexOf(cardlinker);
    // Track and Loop items are checkable, so the check marks show the playing track and the loop
    // setting at the moment the menu is filled.
    for (const Mp3MenuItem& item : PlayMp3MenuItems(index, player.playingMp3(), player.loop())) {
        // A "&" in a file name is a letter, not a shortcut mark.
        const QString caption = QString(item.caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
        switch (item.kind) {
        case Kind::Separator:
            menu.addSeparator();
            break;
        case Kind::WholeAlbum:
            QObject::connect(menu.addAction(caption), &QAction::triggered, p,
                             [p, cardlinker] { p->PlayWholeAlbum(cardlinker); });
            break;
        case Kind::Track: {
            QAction* action = menu.addAction(caption);
            action->setCheckable(true);
            action->setChecked(item.checked);
            QObject::connect(action, &QAction::triggered, p,
                             [p, cardlinker, place = item.place] { p->PlayMenuTrack(cardlinker, place); });
            break;
        }
        case Kind::Loop: {
            QAction* action = menu.addAction(caption);
            action->setCheckable(true);
            action->setChecked(item.checked);
            QObject::connect(action, &QAction::triggered, p, [p] { p->ToggleLoop(); });
            break;
        }
        }
    }
}

} // namespace cl
