#include "rules/Modes.h"

#include <gtest/gtest.h>

#include "rules/MiniGames.h"

namespace deskfish {
namespace {

TEST(Modes, EveryModeIdComesBackToItsRowAndNearMissesAreUnknown) {
    for (const Mode m : PLAYABLE_MODES) EXPECT_EQ(mode_of(mode_row(m).id), m) << mode_row(m).id;
    for (const char* id : {"", "easy", "normal", "EASY_7D", "normal_15d ", "hard_30", "endless_99d"})
        EXPECT_EQ(mode_of(id), Mode::unknown) << id;
}

TEST(MiniGames, EveryIdComesBackToItsGameAndOthersToNone) {
    for (const MiniGameRow& row : MINI_GAME_ROWS) EXPECT_EQ(mini_game_of(row.id), row.game) << row.id;
    for (const char* id : {"", "Tap", "drag", "drag_hide2"}) EXPECT_FALSE(mini_game_of(id).has_value()) << id;
}

}  // namespace
}  // namespace deskfish
