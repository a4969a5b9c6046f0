/*
 * Applies weekend choices to a real game state with scripted random numbers and checks what they
 * leave behind: a cleared weekly count of lost checks, the price taken from the money, and a timed
 * buff.
 */
#include "rules/WeekendChoices.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "support/ScriptedRandom.h"

namespace deskfish {
namespace {

class WeekendChoicesTest : public ::testing::Test {
protected:
    void SetUp() override { state.reset_for_new_game("normal_15d"); }

    MemoryLog log;
    // Members are built in declaration order: state takes log, and events takes state, rnd and
    // log, so those must come first.
    GameState state{log};
    test::ScriptedRandom rnd;
    EventResolver events{state, rnd, log};
};

TEST_F(WeekendChoicesTest, ChoosingStartsTheWeeksLostChecksAfresh) {
    state.week_qte_fail_count = 4;
    take_weekend_choice(state, events, *find_weekend_choice("rest_at_home"));
    EXPECT_EQ(state.week_qte_fail_count, 0);
}

// The weekend names a buff without an id after the choice's name (the shop after the item's id).
TEST_F(WeekendChoicesTest, ABuffWithoutIdIsNamedAfterTheChoice) {
    const WeekendChoice choice{.id = "yoga", .name = "瑜伽课", .cost = 40, .buff = {.days = 2}};
    state.money = 100;
    take_weekend_choice(state, events, choice);
    ASSERT_TRUE(state.timed_buffs.contains("瑜伽课"));
    // The key is the displayed name and not "yoga"; the price leaves 100 - 40 = 60.
    EXPECT_EQ(state.timed_buffs.at("瑜伽课").days, 2);
    EXPECT_EQ(state.money, 60);
}

}  // namespace
}  // namespace deskfish
