/*
 * Runs single actions against a game state and checks the deltas, the description text, the
 * history and the warnings that come out. Tests built on Fixture give it a small JSON action
 * table, set the starting stats directly on its state, then call apply. Result and state are
 * checked apart because they can differ: the result lists deltas, while the state shows what
 * remains after clamping and sick-leave relief. The shipped-data test reads the source tree
 * instead, and the closing test compares the overload that writes into a kept result with the one
 * that returns a new one.
 */
#include "rules/ActionResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rules/DataLoader.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "support/MemoryFiles.h"
#include "support/TempDir.h"

namespace deskfish {
namespace {

// A run in `mode` whose action table is the given `actions` list (JSON text).
struct Fixture {
    // The order of these members matters: state is constructed from log, so log has to come first.
    // Destruction runs backwards, so the resolver goes before the loader, state and log it was
    // given.
    MemoryLog log;
    test::MemoryFiles files;
    GameState state{log};
    std::unique_ptr<DataLoader> data;
    std::unique_ptr<ActionResolver> resolver;

    explicit Fixture(const std::string& actions, const std::string& mode = "easy_7d") {
        // The table must be in files before the loader is created, so that it is there whenever
        // the loader reads it.
        files.files[DataLoader::ACTIONS_PATH] = "{\"actions\": " + actions + "}";
        data = std::make_unique<DataLoader>(files, log);
        resolver = std::make_unique<ActionResolver>(state, *data, log);
        state.reset_for_new_game(mode);
        // Clearing comes last so that anything logged while loading or resetting stays out of the
        // warning lists, which tests compare in full.
        log.clear();
    }
    ActionResult apply(const std::string& id) { return resolver->apply_action(id); }
};

TEST(ActionResolverTest, UnknownActionFailsAndLeavesTheRunUntouched) {
    Fixture fx(R"([{"id": "work_hard", "effects": {"stress": 3}}])");
    // With breakdown set, a known action would unlock sick_leave. Setting it here makes the
    // comparison with before catch an unlock that happens ahead of the id check.
    fx.state.states["breakdown"] = true;
    const Json before = fx.state.to_dict();

    const ActionResult r = fx.apply("nap");

    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.effects.empty());
    EXPECT_EQ(r.desc, "未知行为");
    // The exact list also fixes the order: the loader reports the failed lookup first, then the
    // resolver reports it in its own words.
    EXPECT_EQ(fx.log.lines(LogLevel::Warning),
              (std::vector<std::string>{"DataLoader: 找不到 action id='nap'",
                                        "ActionResolver: 找不到行为配置 id=nap"}));
    // Not recorded, and no sick-leave unlock either.
    EXPECT_EQ(fx.state.to_dict(), before);
}

TEST(ActionResolverTest, AppliesEffectsInOrderAndDescribesThem) {
    Fixture fx(R"([
        {"id": "work_hard", "effects": {"happiness": -2, "suspicion": -3}},
        {"id": "toilet", "effects": {"stress": 0, "health": 0}},
        {"id": "chat_coworker", "effects": {"coworker_affinity": 4, "money": 0, "happiness": 5}}
    ])");
    // Raised to 10 so that -3 lands on 7. From a value below 3 the floor at 0 would hide part of
    // the change.
    fx.state.suspicion = 10;

    ActionResult r = fx.apply("work_hard");
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.effects, (Effects{{"happiness", -2}, {"suspicion", -3}}));
    EXPECT_EQ(r.desc, "快乐 -2、警觉 -3");
    // Happiness is not set by this test, so 48 also relies on the easy_7d reset starting it at 50.
    EXPECT_EQ(fx.state.happiness, 48);
    EXPECT_EQ(fx.state.suspicion, 7);

    r = fx.apply("toilet");
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.effects, (Effects{{"stress", 0}, {"health", 0}}));
    // Zero deltas stay in the map but are left out of the text. When nothing remains to describe,
    // a fixed phrase takes the place of an empty string.
    EXPECT_EQ(r.desc, "无效果");

    r = fx.apply("chat_coworker");
    EXPECT_EQ(r.desc, "同事好感 +4、快乐 +5");
    // Keys are compared as a list because the map must keep the order of the JSON, and money stays
    // in it although its delta of 0 is missing from the description.
    EXPECT_EQ(r.effects.keys(),
              (std::vector<std::string>{"coworker_affinity", "money", "happiness"}));
    EXPECT_TRUE(fx.log.lines(LogLevel::Warning).empty());
}

TEST(ActionResolverTest, StatsStayInTheirBounds) {
    struct Case {
        const char* stat;
        int start;
        int delta;
        int expected;
    };
    // Money has a floor of 0 but no ceiling of 100; its upper limit is INT_MAX. The third row adds
    // INT_MAX to INT_MAX - 1, which overflows a plain int addition, so the sum has to saturate.
    // The percentage-like stats stop at both ends: 98 + 5 gives 100, and 2 - 5 gives 0.
    const std::vector<Case> cases = {
        {"money", 5, -20, 0},
        {"money", 100, -20, 80},
        {"money", INT_MAX - 1, INT_MAX, INT_MAX},
        {"happiness", 98, 5, 100},
        {"suspicion", 2, -5, 0},
        {"fish_proficiency", 10, INT_MIN, 0},
        {"friend_affinity", 50, 7, 57},
    };
    for (const Case& c : cases) {
        // Doubled braces are fmt's escape for literal JSON braces; the two single pairs take the
        // stat name and the delta. A new fixture per row keeps one case from leaking into the
        // next.
        Fixture fx(fmt::format(R"([{{"id": "fake_work", "effects": {{"{}": {}}}}}])", c.stat, c.delta));
        *fx.state.stat_ref(c.stat) = c.start;
        const ActionResult r = fx.apply("fake_work");
        EXPECT_EQ(*fx.state.stat_ref(c.stat), c.expected)
            << c.stat << " " << c.start << " " << c.delta;
        // The applied map keeps the delta even where the stat could not follow it.
        EXPECT_EQ(r.effects.get(c.stat), c.delta) << c.stat;
    }
}

TEST(ActionResolverTest, UnknownKeyIsReportedButStillListed) {
    // The unknown keys surround a known one, so the test also shows that processing continues
    // after the first warning.
    Fixture fx(R"([{"id": "fake_work", "effects": {"charisma": 3, "happiness": 1, "luck": 0}}])");
    const Json before = fx.state.to_dict();

    const ActionResult r = fx.apply("fake_work");

    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.effects, (Effects{{"charisma", 3}, {"happiness", 1}, {"luck", 0}}));
    // An unknown key has no display name and appears under its raw key. The unknown luck is
    // missing here because its delta is 0, yet it still causes a warning.
    EXPECT_EQ(r.desc, "charisma +3、快乐 +1");
    EXPECT_EQ(fx.log.lines(LogLevel::Warning),
              (std::vector<std::string>{"ActionResolver: 未知数值字段 'charisma'，已跳过",
                                        "ActionResolver: 未知数值字段 'luck'，已跳过"}));
    EXPECT_EQ(fx.state.happiness, json_int(before, "happiness", 0) + 1);
}

TEST(ActionResolverTest, DayModifiersShapeTheAppliedDeltas) {
    Fixture fx(R"([
        {"id": "browse_phone", "effects": {"suspicion": 5, "stress": 4, "health": -3, "happiness": 5}},
        {"id": "fake_work", "effects": {"suspicion": 5}}
    ])");
    // Reductions move a delta towards zero and add up where several apply. For browse_phone,
    // suspicion is 5 - 1 - 2 = 2, stress is 4 - 3 = 1 and health is -3 + 1 = -2. Happiness has no
    // modifier here and stays 5.
    fx.state.active_day_mods = {{"suspicion_gain_reduction", 1},
                                {"content_suspicion_reduction", 2},
                                {"stress_gain_reduction", 3},
                                {"health_loss_reduction", 1}};
    fx.state.suspicion = 10;
    fx.state.stress = 40;
    fx.state.health = 80;

    ActionResult r = fx.apply("browse_phone");
    EXPECT_EQ(r.effects,
              (Effects{{"suspicion", 2}, {"stress", 1}, {"health", -2}, {"happiness", 5}}));
    EXPECT_EQ(r.desc, "警觉 +2、压力 +1、健康 -2、快乐 +5");
    // Unlike clamping, modifiers change the reported delta too, so state and result agree: 10 + 2
    // = 12.
    EXPECT_EQ(fx.state.suspicion, 12);
    EXPECT_EQ(fx.state.stress, 41);
    EXPECT_EQ(fx.state.health, 78);

    // The content reduction belongs to content actions only.
    r = fx.apply("fake_work");
    // Only the general reduction applies here: 5 - 1 = 4.
    EXPECT_EQ(r.effects.get("suspicion"), 4);
}

TEST(ActionResolverTest, ScaledEffectsKeepSignAndAtLeastOne) {
    struct Case {
        double value;
        double mult;
        int expected;
    };
    // A multiplier of 1.0 just drops the fraction, so 0.9 becomes 0 and the minimum of one does
    // not apply. Other multipliers round halves away from zero: 3 x 0.5 = 1.5 gives 2, and -5 x
    // 1.5 = -7.5 gives -8. A non-zero value that would round to 0 becomes one with its own sign,
    // as 1 x 0.2 = 0.2 gives 1.
    const std::vector<Case> cases = {
        {0, 1.0, 0},   {0.9, 1.0, 0}, {2.7, 1.0, 2}, {-2.7, 1.0, -2}, {-3, 1.0, -3},
        {1, 0.2, 1},   {-1, 0.2, -1}, {3, 0.5, 2},   {-3, 0.5, -2},   {5, 1.5, 8},
        {-5, 1.5, -8}, {4, 0.25, 1},  {10, 0.25, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionResolver::scale_effect(c.value, c.mult), c.expected)
            << c.value << " x " << c.mult;
}

TEST(ActionResolverTest, FractionalEffectsDropTheirFractionInEveryMode) {
    for (const char* mode : {"easy_7d", "normal_15d"}) {
        Fixture fx(
            R"([{"id": "fake_work", "effects": {"happiness": 2.9, "stress": -1.5, "health": 0.4}}])",
            mode);
        const ActionResult r = fx.apply("fake_work");
        // Truncation goes towards zero, so -1.5 becomes -1, not -2. Health stays in the map as 0
        // but drops out of the description.
        EXPECT_EQ(r.effects, (Effects{{"happiness", 2}, {"stress", -1}, {"health", 0}})) << mode;
        EXPECT_EQ(r.desc, "快乐 +2、压力 -1") << mode;
    }
}

TEST(ActionResolverTest, SickLeaveRescuesOutsideTheAppliedMap) {
    struct Case {
        int stress;
        int stress_effect;
        bool breakdown;
        bool breakdown_flag;
        int final_stress;
    };
    // Relief takes 30 off stress after the action's own effects, with a floor of 0, so 20 ends at
    // 0. The breakdown flag is set if the breakdown state is on or if stress has reached 90 before
    // the relief: 88 + 2 = 90 sets it and ends at 60, while 89 does not and ends at 59.
    const std::vector<Case> cases = {
        {95, 0, false, true, 65},  {50, 0, false, false, 20},
        {50, 0, true, true, 20},   {88, 2, false, true, 60},  // reaches 90 through its own effects
        {89, 0, false, false, 59}, {20, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        Fixture fx(fmt::format(R"([{{"id": "sick_leave", "effects": {{"stress": {}, "money": -30}}}}])",
                               c.stress_effect));
        fx.state.stress = c.stress;
        // Close enough to the top that the health relief of 10 has to stop at 100.
        fx.state.health = 95;
        fx.state.money = 100;
        if (c.breakdown) fx.state.states["breakdown"] = true;

        const ActionResult r = fx.apply("sick_leave");

        EXPECT_TRUE(fx.state.flags.sick_leave_used) << c.stress;
        EXPECT_EQ(fx.state.flags.breakdown_sick_leave_used, c.breakdown_flag) << c.stress;
        EXPECT_EQ(fx.state.flags.breakdown_sick_leave_used, c.breakdown_flag) << c.stress;
        EXPECT_EQ(fx.state.stress, c.final_stress) << c.stress;
        EXPECT_EQ(fx.state.health, 100) << c.stress;
        EXPECT_EQ(fx.state.money, 70);
        // The relief of stress and health is absent from the map, which holds just the configured
        // effects. Code that sums these maps will therefore not arrive at the final stats.
        EXPECT_EQ(r.effects, (Effects{{"stress", c.stress_effect}, {"money", -30}}));
    }
}

TEST(ActionResolverTest, SickLeaveReliefIgnoresDayModifiers) {
    // An action without an effects key is valid and counts as having none.
    Fixture fx(R"([{"id": "sick_leave"}])");
    // Reductions of 50 exceed both relief amounts, so any leak into the relief would show. The
    // full amounts still arrive: 70 - 30 = 40 stress and 30 + 10 = 40 health.
    fx.state.active_day_mods = {{"stress_gain_reduction", 50}, {"health_loss_reduction", 50}};
    fx.state.stress = 70;
    fx.state.health = 30;
    const ActionResult r = fx.apply("sick_leave");
    EXPECT_EQ(fx.state.stress, 40);
    EXPECT_EQ(fx.state.health, 40);
    EXPECT_EQ(r.desc, "无效果");
}

TEST(ActionResolverTest, OtherActionsSetNoSickLeaveFlags) {
    Fixture fx(R"([{"id": "work_hard"}])");
    // Stress is above the threshold of 90, so the action id is what keeps the flags off.
    fx.state.stress = 95;
    fx.apply("work_hard");
    EXPECT_FALSE(fx.state.flags.sick_leave_used);
    EXPECT_FALSE(fx.state.flags.breakdown_sick_leave_used);
    EXPECT_EQ(fx.state.stress, 95);
}

TEST(ActionResolverTest, RecordsTheActionInTheHistory) {
    Fixture fx(R"([{"id": "toilet"}, {"id": "work_hard"}])");
    fx.apply("toilet");
    fx.apply("toilet");
    fx.apply("work_hard");
    EXPECT_EQ(fx.state.recent_actions, (std::vector<std::string>{"toilet", "toilet", "work_hard"}));
    EXPECT_EQ(fx.state.action_total_counts, (OrderedMap<int>{{"toilet", 2}, {"work_hard", 1}}));
    EXPECT_EQ(fx.state.daily_action_counts, (OrderedMap<int>{{"toilet", 2}, {"work_hard", 1}}));
    // The streak stays at 2 although work_hard has since interrupted it; another action does not
    // reset it.
    EXPECT_EQ(fx.state.action_streak_counts.get("toilet"), 2);
}

TEST(ActionResolverTest, BreakdownFromLastTurnUnlocksSickLeaveOnce) {
    Fixture fx(R"([{"id": "work_hard"}, {"id": "toilet"}])");
    fx.apply("toilet");
    EXPECT_EQ(fx.state.unlocked_actions.back(), "toilet");

    // Set between actions, as if the previous turn had ended in a breakdown. Two more actions
    // follow with nothing here clearing it, so a missing duplicate check would add sick_leave
    // twice.
    fx.state.states["breakdown"] = true;
    fx.apply("work_hard");
    fx.apply("toilet");
    const auto& unlocked = fx.state.unlocked_actions;
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "sick_leave"), 1);
    EXPECT_EQ(unlocked.back(), "sick_leave");
}

TEST(ActionResolverTest, ShippedActionsKeepTheirCharacter) {
    // Balance guards: hard work is safe, slacking is fun but draws notice, sick leave rescues.
    DiskFiles files(test::source_dir());
    MemoryLog log;
    DataLoader data(files, log);
    // Reads the configured effects without applying them, so no clamping or modifier affects the
    // comparisons. They test signs and order rather than exact numbers, which leaves room to tune
    // the data.
    auto effects = [&](const char* id) { return action_effects(data.get_action_config(id)); };

    const Effects work = effects("work_hard");
    EXPECT_LT(work.get("suspicion"), 0);
    EXPECT_LT(work.get("happiness"), 0);
    for (const char* id : {"fake_work", "chat_coworker", "chat_friend", "browse_phone", "toilet",
                           "watch_video", "play_game"}) {
        const Effects e = effects(id);
        EXPECT_GT(e.get("happiness"), 0) << id;
        EXPECT_GT(e.get("suspicion"), 0) << id;
    }
    EXPECT_GT(effects("play_game").get("suspicion"), effects("fake_work").get("suspicion"));

    GameState state(log);
    state.reset_for_new_game("easy_7d");
    state.stress = 92;
    state.health = 20;
    ActionResolver resolver(state, data, log);
    ASSERT_TRUE(resolver.apply_action("sick_leave").success);
    // Relief alone gives 92 - 30 = 62, so this bound leaves a little room for the shipped stress
    // effect.
    EXPECT_LT(state.stress, 70);
    EXPECT_GT(state.health, 20);
}

// The game screen keeps one result and has each turn's action written over it: whatever the
// last turn left there (a longer map, a description, a failure), the result is the fresh one.
TEST(ActionResolverTest, WritingOverAKeptResultGivesTheFreshResult) {
    const char* actions = R"([
        {"id": "work_hard", "effects": {"happiness": -2, "suspicion": -3, "stress": 4, "money": 5}},
        {"id": "toilet", "effects": {"stress": 0}},
        {"id": "chat_coworker", "effects": {"coworker_affinity": 4, "happiness": 5}}
    ])";
    // Each overload needs its own state, since applying an action changes stats and history. Both
    // get the same sequence, so their states must match after each step.
    Fixture fresh(actions);
    Fixture kept(actions);
    ActionResult result;
    // The order puts a shorter map after a longer one, a failure after both an empty description
    // and a full map, and a success after a failure. Any field that is not overwritten shows up as
    // a leftover.
    for (const char* id : {"work_hard", "toilet", "nap", "chat_coworker", "work_hard", "nap", "toilet"}) {
        const ActionResult expected = fresh.apply(id);
        kept.resolver->apply_action(id, result);
        EXPECT_EQ(result.success, expected.success) << id;
        EXPECT_EQ(result.effects, expected.effects) << id;
        EXPECT_EQ(result.desc, expected.desc) << id;
        EXPECT_EQ(kept.state.to_dict(), fresh.state.to_dict()) << id;
    }
}

}  // namespace
}  // namespace deskfish
