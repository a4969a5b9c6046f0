/*
 * Pins which ids the catalogue takes for achievements and which for game-over endings, and how
 * SaveManager's meta progress follows those answers once set_catalog has given it the catalogue.
 */
#include "rules/ProgressCatalogImpl.h"

#include <gtest/gtest.h>

#include "rules/Clock.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

TEST(ProgressCatalogImplTest, AnswersFromBothCatalogues) {
    const ProgressCatalogImpl catalog;
    EXPECT_TRUE(catalog.is_achievement_id("legend_shop_completionist"));
    EXPECT_FALSE(catalog.is_achievement_id("balanced_drone"));
    EXPECT_FALSE(catalog.is_achievement_id(""));
    EXPECT_TRUE(catalog.is_game_over_ending("speedrun_fired"));
    EXPECT_FALSE(catalog.is_game_over_ending("balanced_drone"));
}

TEST(ProgressCatalogImplTest, MetaProgressIgnoresIdsOutsideTheCatalogue) {
    MemoryLog log;
    GameState state(log);
    test::MemoryFiles files;
    ManualClock clock;
    SaveManager saves(state, files, clock, log);
    const ProgressCatalogImpl catalog;
    // Set before the first unlock, so that both unlocks below are judged against the catalogue.
    saves.set_catalog(&catalog);
    saves.meta_unlock_achievement("balanced_drone");
    saves.meta_unlock_achievement("rare_hemorrhoids");
    EXPECT_FALSE(saves.meta_has_achievement("balanced_drone"));
    EXPECT_TRUE(saves.meta_has_achievement("rare_hemorrhoids"));
    // The fired ending leaves easy_7d uncleared, while balanced_drone, refused above as an
    // achievement, is no game-over ending and clears normal_15d.
    saves.meta_record_ending("easy_7d", "fired");
    saves.meta_record_ending("normal_15d", "balanced_drone");
    EXPECT_FALSE(saves.meta_has_cleared_mode("easy_7d"));
    EXPECT_TRUE(saves.meta_has_cleared_mode("normal_15d"));
}

}  // namespace
}  // namespace deskfish
