/*
 * Checks when an evening offer may be made and what taking it does to the run. may_offer is asked
 * about three offers while condition and health vary; take_offer then works on a real GameState,
 * and the tests read back money, stats, conditions and timed buffs. The fixture builds log, state,
 * random source and resolver anew for each test and starts a normal_15d game, whose stress
 * threshold the last test leans on.
 */
#include "rules/EveningOffer.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "support/ScriptedRandom.h"

namespace deskfish {
namespace {

class EveningOfferTest : public ::testing::Test {
protected:
    void SetUp() override { state.reset_for_new_game("normal_15d"); }

    // Members are built in this order: state needs log, and events needs state, rnd and log, so
    // the resolver stays last.
    MemoryLog log;
    GameState state{log};
    test::ScriptedRandom rnd;
    EventResolver events{state, rnd, log};
};

TEST_F(EveningOfferTest, OfferedByConditionOrLowHealth) {
    const EveningOffer always{.id = "always"};
    const EveningOffer by_state{.id = "by_state", .offered_with_states = {"hemorrhoids", "toilet_slack"}};
    const EveningOffer by_either{.id = "by_either", .offered_with_states = {"hemorrhoids"}, .offered_at_health = 45};
    struct Case {
        const char* condition;  // empty: none
        int health;
        bool always, by_state, by_either;
    };
    // The health limit is inclusive: by_either is refused at 46 and offered at 45. Either ground
    // is enough, so hemorrhoids at 80 passes too, while guilty at 10 gets in by health alone.
    const Case cases[] = {
        {"", 80, true, false, false},
        {"", 46, true, false, false},
        {"", 45, true, false, true},
        {"toilet_slack", 80, true, true, false},
        {"hemorrhoids", 80, true, true, true},
        {"guilty", 10, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.condition << "' health " << c.health);
        state.states.clear();
        if (*c.condition) state.set_state(c.condition);
        state.health = c.health;
        EXPECT_EQ(may_offer(always, state), c.always);
        EXPECT_EQ(may_offer(by_state, state), c.by_state);
        EXPECT_EQ(may_offer(by_either, state), c.by_either);
    }
}

// A buff without a name takes the offer's, one without days lasts one work day.
TEST_F(EveningOfferTest, ABuffWithoutIdNameOrDaysIsFilledIn) {
    const EveningOffer offer{.id = "thermos", .name = "保温杯", .cost = 15,
                             .buff = {.mods = {{"stress_gain_reduction", 1}}}};
    state.money = 100;
    take_offer(state, events, offer, offer.id);
    ASSERT_TRUE(state.timed_buffs.contains("thermos"));
    EXPECT_EQ(state.timed_buffs.at("thermos").name, "保温杯");
    EXPECT_EQ(state.timed_buffs.at("thermos").days, 1);
    EXPECT_EQ(state.money, 85);

}

// Taken after the finished day's modifiers are gone: the effects act unchanged, the clamped
// stats stay in range, the treated conditions go and the stat-driven ones follow the stats.
TEST_F(EveningOfferTest, EffectsClampAndConditionsFollow) {
    // 96 + 10 would be 106 and stops at 100; 55 - 10 is 45, under the 50 where normal_15d starts
    // tense. Only guilty is named in clear_states, so tense has to go through the stats.
    state.happiness = 96;
    state.stress = 55;
    state.set_state("tense");
    state.set_state("guilty");
    const EveningOffer offer{.effects = {{"happiness", 10}, {"stress", -10}}, .clear_states = {"guilty"}};
    take_offer(state, events, offer, "x");
    EXPECT_EQ(state.happiness, 100);
    EXPECT_EQ(state.stress, 45);
    EXPECT_FALSE(state.has_state("guilty"));
    EXPECT_FALSE(state.has_state("tense")) << "stress fell below the mode's threshold";
    EXPECT_TRUE(state.timed_buffs.empty());
}

}  // namespace
}  // namespace deskfish
