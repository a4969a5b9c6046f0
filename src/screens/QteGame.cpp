/*
 * Creates the game for a mini-game value, tied to the host it draws into; a value outside the
 * listed cases gets the tap game, so the caller always receives an object.
 */
#include "screens/QteGame.h"

#include "screens/QteDragHide.h"
#include "screens/QtePressGames.h"
#include "screens/QteRhythm.h"

namespace deskfish {

std::unique_ptr<QteGame> make_qte_game(MiniGame game, QteHost& host) {
    switch (game) {
    case MiniGame::tap: return std::make_unique<QteTap>(host);
    case MiniGame::choice: return std::make_unique<QteChoice>(host);
    case MiniGame::excuse: return std::make_unique<QteExcuse>(host);
    case MiniGame::drag_hide: return std::make_unique<QteDragHideGame>(host);
    case MiniGame::rhythm: return std::make_unique<QteRhythmGame>(host);
    }
    return std::make_unique<QteTap>(host);
}

}  // namespace deskfish
