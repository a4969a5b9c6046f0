/*
 * Checks which events one game action sets off, what they do to the run's state, and how many
 * random draws that uses. An event test first records the action in the state and then asks the
 * resolver for its events, because the rules read the recorded history and not only the id passed
 * in. A scripted random source hands out prepared draws in order, so each test decides which rule
 * meets which number. Route checks and direct effect application are separate calls that read or
 * change the same state. Two longer runs use seeded generators and compare properties instead of
 * single outcomes.
 */
#include "rules/EventResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rules/EventTables.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "support/ScriptedRandom.h"

namespace deskfish {
namespace {

using Strings = std::vector<std::string>;

// The framework builds a new fixture object for each test, so no script, log line or state value
// carries over from one test to the next. Tables with several rows have to do that clearing
// themselves between rows.
class EventResolverTest : public ::testing::Test {
protected:
    // Starting in easy_7d matters for the draw order: a chat with a coworker makes no pressure
    // draw there. Tests about another mode reset again with that mode's id.
    void SetUp() override { state.reset_for_new_game("easy_7d"); }

    // The action applier records the action before the events are resolved.
    void take(const std::string& action) { state.push_recent_action(action); }

    // Keeps the firing order and any repeats, so comparing the result with a list checks sequence
    // and number as well as presence.
    static Strings ids(const std::vector<EventRecord>& records) {
        Strings out;
        for (const auto& r : records) out.push_back(r.id);
        return out;
    }

    // Members are built in the order they are declared. The state takes the log and the resolver
    // takes the three others, so the log must come before the state and the resolver must stay
    // last.
    MemoryLog log;
    GameState state{log};
    // A draw beyond the scripted ones gets the default value, which misses unless a test changes
    // it. Tests therefore script only the leading draws that they care about.
    test::ScriptedRandom rnd;
    EventResolver events{state, rnd, log};
};

// ---------------------------------------------------------------- what an action counts as

// Every action of the game, and ids that differ from one only slightly, so that a look-up that
// tells ids apart by length or by a few letters would show here.
TEST(EventResolverKindsTest, ActionsBelongToTheirLists) {
    // `off_work` is the run's slack count of the achievements and the endings; unlike `fish`,
    // the slacking the office notices, it takes the chat with a coworker in.
    struct Row {
        // Passed as an id exactly as written, with its case and spaces; the look-up must not trim
        // or fold it.
        const char* action;
        // In the table `fish` and `off_work` differ for chat_coworker only, which is off work but
        // not fish. Both content actions, browse_phone and watch_video, are high risk as well,
        // while play_game and chat_friend are high risk without being content.
        bool fish, content, high_risk, off_work;
    };
    // The rows after sick_leave are ids that belong to no list: "play_gamf" has the length of
    // play_game and differs in its last letter, "toile" is a prefix of toilet, and "toilet " is
    // one character longer.
    const Row rows[] = {
        {"work_hard", false, false, false, false},    {"fake_work", true, false, false, true},
        {"chat_coworker", false, false, false, true}, {"chat_friend", true, false, true, true},
        {"browse_phone", true, true, true, true},     {"toilet", true, false, false, true},
        {"watch_video", true, true, true, true},      {"play_game", true, false, true, true},
        {"sick_leave", false, false, false, false},   {"", false, false, false, false},
        {"play_gamf", false, false, false, false},    {"fake_worh", false, false, false, false},
        {"Toilet", false, false, false, false},       {"toilet ", false, false, false, false},
        {"toile", false, false, false, false},        {"watch_videos", false, false, false, false},
        {"browse_phone_and_then_some_more", false, false, false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ((action_kinds(r.action) & kind::OFF_WORK) != 0, r.off_work) << r.action;
        // The same fact is held twice, as a bit in the action's kinds and as membership in a list.
        // Both are compared with the same column, so an action added to one and not to the other
        // fails here.
        const bool counted = std::find(OFF_WORK_ACTIONS.begin(), OFF_WORK_ACTIONS.end(),
                                       action_of(r.action)) != OFF_WORK_ACTIONS.end();
        EXPECT_EQ(counted, r.off_work) << r.action;
        EXPECT_EQ(EventResolver::is_fish_action(r.action), r.fish) << r.action;
        EXPECT_EQ(EventResolver::is_content_action(r.action), r.content) << r.action;
        EXPECT_EQ(EventResolver::is_high_risk_action(r.action), r.high_risk) << r.action;
    }
}

// ---------------------------------------------------------------- the action pair

struct PairRow {
    // The first event is tried before the second, and at most one of the two fires in a turn.
    const char* action;
    const char* first;
    // The chance is an exclusive upper bound: a draw fires the event when it is below this number,
    // so a draw of exactly 0.2 misses a chance of 0.2.
    double first_chance;
    const char* second;
    // Compared with a fresh draw of its own, not with what is left of the first one. With chances
    // of 0.2 and 0.2 the second event therefore fires in 0.8 * 0.2 = 0.16 of the turns.
    double second_chance;
    int prefix_draws;  // draws made before the pair (patrol, snack) on a run's first action in easy mode
};

// play_game and sick_leave have no row because no pair belongs to them. The chances are written
// out here instead of being read from the rule tables, so a changed table shows up as a failure.
const PairRow PAIRS[] = {
    {"browse_phone", "phone_notification", 0.2, "phone_deep_dive", 0.2, 1},
    {"work_hard", "work_flow", 0.2, "work_praised", 0.15, 0},
    {"fake_work", "fake_work_close_call", 0.2, "fake_work_master", 0.2, 0},
    {"chat_coworker", "coworker_gossip", 0.2, "coworker_complaint", 0.2, 1},
    {"chat_friend", "friend_meme", 0.25, "friend_bad_timing", 0.2, 1},
    {"watch_video", "video_almost_sound", 0.2, "video_binge", 0.25, 1},
    {"toilet", "toilet_long", 0.2, "toilet_refresh", 0.25, 0},
};

// The number of draws is checked along with the result, since one draw too many or too few would
// shift all later draws of a seeded run.
TEST_F(EventResolverTest, PairDrawsSecondOnlyWhenFirstMisses) {
    // Small enough to land just under a chance, so each boundary is tested from both sides: 0.2 -
    // 1e-9 fires and 0.2 misses.
    constexpr double below = 1e-9;
    for (const PairRow& row : PAIRS) {
        struct Case {
            // Holds the draws for the pair alone; the draws that come before it are scripted
            // separately from `prefix_draws`.
            std::vector<double> pair_draws;
            Strings fired;
            int pair_calls;
        };
        // For browse_phone the second case scripts 0.999 for the patrol, 0.2 for the notification
        // and just under 0.2 for the deep dive. The deep dive fires after 1 + 2 = 3 draws.
        const Case cases[] = {
            {{row.first_chance - below}, {row.first}, 1},
            {{row.first_chance, row.second_chance - below}, {row.second}, 2},
            {{row.first_chance, row.second_chance}, {}, 2},
            {{0.999, 0.999}, {}, 2},
        };
        for (const Case& c : cases) {
            // The reset also empties the action history. Without it the previous case's slacking
            // would count as the older of two slacking actions and add a fish-warning draw ahead
            // of the pair.
            state.reset_for_new_game("easy_7d");
            // The resolver was built with this very object, so assigning a new script to it
            // replaces the draws and sets the call counter back to zero without building a new
            // resolver.
            rnd = test::ScriptedRandom{};
            // 0.999 lies above the chances of the patrol and the snack, so these draws are used up
            // without firing anything.
            for (int i = 0; i < row.prefix_draws; ++i) rnd.then_uniform(0.999);
            for (double d : c.pair_draws) rnd.then_uniform(d);
            take(row.action);
            const auto fired = events.resolve_after_action(row.action);
            EXPECT_EQ(ids(fired), c.fired) << row.action << " first draw " << c.pair_draws[0];
            EXPECT_EQ(rnd.uniform_calls, row.prefix_draws + c.pair_calls) << row.action;
        }
    }
}

// The ids cover a real action without a pair, an unknown id and an empty one. With a single action
// in the history no fish warning is drawn either, so the call counter stays at zero even in
// normal_15d.
TEST_F(EventResolverTest, ActionsWithoutPairDrawNothingAfterTheirRules) {
    for (const char* action : {"sick_leave", "unknown_action", ""}) {
        rnd = test::ScriptedRandom{};
        state.reset_for_new_game("normal_15d");
        take(action);
        EXPECT_TRUE(events.resolve_after_action(action).empty()) << action;
        EXPECT_EQ(rnd.uniform_calls, 0) << action;
    }
}

// Two slacking actions in a row put the fish-warning draw in front of the pair, which is why the
// draw for fake_work_master is the third. The unchanged suspicion shows that the two events that
// missed left no trace.
TEST_F(EventResolverTest, FiredEventAppliesAndReportsItsDefinedEffects) {
    state.suspicion = 20;
    state.happiness = 50;
    take("toilet");
    take("fake_work");
    rnd.then_uniform(0.999).then_uniform(0.999).then_uniform(0.1);  // fish warning no, close call no, master yes
    const auto fired = events.resolve_after_action("fake_work");
    ASSERT_EQ(ids(fired), Strings{"fake_work_master"});
    EXPECT_EQ(fired[0].effects, (Effects{{"fish_proficiency", 3}}));
    EXPECT_FALSE(fired[0].text.empty());
    EXPECT_EQ(state.fish_proficiency, 3);
    EXPECT_EQ(state.suspicion, 20);
}

// The record reports the effect as the event defines it, while the state gets the reduced one:
// stress +3 under a reduction of 3 becomes 0, so stress stays at 40 although the record says 3.
TEST_F(EventResolverTest, RecordKeepsDefinedEffectsWhenDayModifiersShrinkThem) {
    state.active_day_mods["stress_gain_reduction"] = 3;
    state.stress = 40;
    take("browse_phone");
    rnd.then_uniform(0.999).then_uniform(0.0);  // no patrol, notification fires
    const auto fired = events.resolve_after_action("browse_phone");
    ASSERT_EQ(ids(fired), Strings{"phone_notification"});
    EXPECT_EQ(fired[0].effects, (Effects{{"stress", 3}}));
    EXPECT_EQ(state.stress, 40);
}

// ---------------------------------------------------------------- patrol, snack, pressure, fish warning

TEST_F(EventResolverTest, PatrolChanceByMode) {
    struct Case {
        const char* mode;
        const char* action;
        double draw;
        bool fires;
    };
    const Case cases[] = {
        {"easy_7d", "browse_phone", 0.299, true},  {"easy_7d", "browse_phone", 0.3, false},
        {"hard_30d", "play_game", 0.299, true},    {"hard_30d", "play_game", 0.3, false},
        {"normal_15d", "watch_video", 0.499, true}, {"normal_15d", "watch_video", 0.5, false},
        {"normal_15d", "chat_friend", 0.0, true},  {"normal_15d", "fake_work", 0.0, false},
        {"normal_15d", "toilet", 0.0, false},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game(c.mode);
        rnd = test::ScriptedRandom{};
        rnd.then_uniform(c.draw);
        take(c.action);
        const Strings fired = ids(events.resolve_after_action(c.action));
        // Checking the first id is enough because the patrol comes before all other events. An
        // empty list is not the only way to have no patrol: fake_work with 0.0 spends that draw on
        // its pair and fires fake_work_close_call.
        const bool patrol = !fired.empty() && fired.front() == "boss_patrol";
        EXPECT_EQ(patrol, c.fires) << c.mode << " " << c.action << " " << c.draw;
    }
}

// The warning looks at the current action and the one before it, and both must count as fish. Its
// chance is 0.5 in easy_7d and 0.75 in normal_15d, again with the chance itself as a miss.
TEST_F(EventResolverTest, FishWarningNeedsTheNewestTwoToBeSlacking) {
    struct Case {
        const char* mode;
        Strings history;  // the last one is the current action
        // In a row where no warning is drawn, this value goes to the next rule that draws. A lone
        // toilet with 0.0 fires toilet_long, for example.
        double draw;      // the fish-warning draw, when one is made
        bool fires;
    };
    const Case cases[] = {
        {"easy_7d", {"toilet"}, 0.0, false},                       // first action of the run
        {"easy_7d", {"toilet", "toilet"}, 0.499, true},
        {"easy_7d", {"toilet", "toilet"}, 0.5, false},
        {"normal_15d", {"fake_work", "toilet"}, 0.749, true},
        {"normal_15d", {"fake_work", "toilet"}, 0.75, false},
        {"easy_7d", {"browse_phone", "chat_coworker"}, 0.0, false},  // current is not slacking
        {"easy_7d", {"work_hard", "fake_work"}, 0.0, false},
        {"easy_7d", {"toilet", "sick_leave"}, 0.0, false},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game(c.mode);
        rnd = test::ScriptedRandom{};
        for (const auto& a : c.history) take(a);
        const std::string& action = c.history.back();
        // Only toilet and fake_work are used as the current slacking action: neither has a
        // patrol draw, so the fish-warning draw comes first.
        rnd.then_uniform(c.draw);
        const Strings fired = ids(events.resolve_after_action(action));
        // Searches the whole list for the id instead of comparing lists, since a draw meant for
        // the warning may have fired another event.
        const bool warned = std::find(fired.begin(), fired.end(), "fish_warning") != fired.end();
        EXPECT_EQ(warned, c.fires) << c.mode << " " << c.history.front() << "," << action << " " << c.draw;
    }
}

// With each draw at 0.0 every rule that is drawn fires, so the draw count equals the number of
// events. The second event of a pair never appears because the first one has already fired.
TEST_F(EventResolverTest, MostEventsInOneTurn) {
    struct Case {
        const char* mode;
        Strings history;
        Strings fired;
        int draws;
    };
    // The rows show the fixed order: patrol, then fish warning, then pair for slacking; snack,
    // then pressure, then pair for the coworker chat. play_game stops at two for want of a pair,
    // and easy_7d leaves out the pressure draw.
    const Case cases[] = {
        {"normal_15d", {"toilet", "browse_phone"}, {"boss_patrol", "fish_warning", "phone_notification"}, 3},
        {"easy_7d", {"toilet", "play_game"}, {"boss_patrol", "fish_warning"}, 2},
        {"normal_15d", {"toilet", "chat_coworker"}, {"coworker_snack", "coworker_pressure_15d", "coworker_gossip"}, 3},
        {"easy_7d", {"toilet", "chat_coworker"}, {"coworker_snack", "coworker_gossip"}, 2},
        {"easy_7d", {"toilet", "toilet"}, {"fish_warning", "toilet_long"}, 2},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game(c.mode);
        rnd = test::ScriptedRandom{};
        rnd.default_uniform = 0.0;  // every draw fires
        for (const auto& a : c.history) take(a);
        EXPECT_EQ(ids(events.resolve_after_action(c.history.back())), c.fired) << c.mode << " " << c.history.back();
        EXPECT_EQ(rnd.uniform_calls, c.draws) << c.mode << " " << c.history.back();
    }
}

// The pressure event changes stress by itself and leaves the record's effects unset, which is
// different from an empty map. Code that displays a record has to check for a value before reading
// it.
TEST_F(EventResolverTest, DepartmentPressureAppliesStressAndCarriesNoEffects) {
    state.reset_for_new_game("normal_15d");
    take("chat_coworker");
    rnd.then_uniform(0.999).then_uniform(0.19);  // no snack, pressure fires; pair misses
    const auto fired = events.resolve_after_action("chat_coworker");
    ASSERT_EQ(ids(fired), Strings{"coworker_pressure_15d"});
    EXPECT_FALSE(fired[0].effects.has_value());
    EXPECT_FALSE(fired[0].text.empty());
    EXPECT_EQ(state.stress, 43);

    // Through a stress reduction it changes nothing.
    state.active_day_mods["stress_gain_reduction"] = 3;
    // The history now holds two coworker chats, but these are not fish, so no warning draw comes
    // between: the first value still goes to the snack and the second to the pressure.
    rnd = test::ScriptedRandom{};
    rnd.then_uniform(0.999).then_uniform(0.0);
    take("chat_coworker");
    // The event is still reported when the reduction swallows its whole stress gain, so a record
    // does not prove that a number changed.
    ASSERT_EQ(ids(events.resolve_after_action("chat_coworker")), Strings{"coworker_pressure_15d"});
    EXPECT_EQ(state.stress, 43);
}

// Uses the fixture's state with a seeded generator and looks only at rules that must hold in every
// turn, whatever is drawn. The fixed seed makes a failing run repeatable.
TEST_F(EventResolverTest, LongRandomRunKeepsTheTurnShapeAndStatBounds) {
    const Strings actions{"work_hard", "fake_work", "chat_coworker", "chat_friend", "browse_phone",
                          "toilet",    "watch_video", "play_game",   "sick_leave"};
    // These two lists mirror the pair table, with its first events here and its second events in
    // the next list.
    const Strings pair_firsts{"phone_notification", "work_flow", "fake_work_close_call", "coworker_gossip",
                              "friend_meme", "video_almost_sound", "toilet_long"};
    const Strings pair_seconds{"phone_deep_dive", "work_praised", "fake_work_master", "coworker_complaint",
                               "friend_bad_timing", "video_binge", "toilet_refresh"};
    StdRandom real(99);
    EventResolver live{state, real, log};
    for (const char* mode : {"easy_7d", "normal_15d"}) {
        state.reset_for_new_game(mode);
        for (int turn = 0; turn < 5000; ++turn) {
            // The upper bound of the range is included, so 0 to 8 covers the nine actions. The
            // action and the event draws come from the same generator and share one sequence.
            const std::string& action = actions[static_cast<std::size_t>(real.range(0, 8))];
            take(action);
            const Strings fired = ids(live.resolve_after_action(action));
            live.check_route_events(action);
            live.check_states();
            // Three is the longest turn the rules allow: two events from the rules before the
            // pair, and one from the pair.
            EXPECT_LE(fired.size(), 3u) << action;
            // Counts hits from both lists together, so a turn with the first and the second event
            // of a pair gives 2 and fails.
            int pair_hits = 0;
            for (const auto& id : fired) {
                pair_hits += std::count(pair_firsts.begin(), pair_firsts.end(), id) +
                             std::count(pair_seconds.begin(), pair_seconds.end(), id);
            }
            EXPECT_LE(pair_hits, 1) << action;
            // Money is left out because it has no such bounds and may go below zero.
            for (const char* stat : {"happiness", "health", "suspicion", "stress", "coworker_affinity",
                                     "friend_affinity", "fish_proficiency"}) {
                const int v = *state.stat_ref(stat);
                ASSERT_TRUE(v >= 0 && v <= 100) << stat << "=" << v;
            }
            // Clears the daily flags after every eighth turn, at turn indexes 7, 15, 23 and so on,
            // so events run with flags both set and cleared.
            if (turn % 8 == 7) state.reset_daily_flags();
        }
    }
}

// The game screen keeps the list and has each turn's events written over it. Two runs from
// the same seed, one with fresh lists and one with a kept list, must fire the same records
// (ids, texts, maps, the pressure event's missing map) and end in the same state.
TEST(EventResolverKeptListTest, WritingOverAKeptListGivesTheFreshList) {
    const Strings actions{"work_hard", "fake_work", "chat_coworker", "chat_friend", "browse_phone",
                          "toilet",    "watch_video", "play_game"};
    MemoryLog log;
    GameState fresh_state{log};
    GameState kept_state{log};
    // Both generators start from the same seed and are used by one resolver each. A single
    // additional draw on either side would separate the two runs for good.
    StdRandom fresh_random(4242);
    StdRandom kept_random(4242);
    EventResolver fresh{fresh_state, fresh_random, log};
    EventResolver kept{kept_state, kept_random, log};
    // The actions come from a third generator, so picking one takes nothing from the sequences
    // under comparison and both runs get the same action.
    StdRandom player(7);
    // The list starts with four filled records, more than a turn can fire, so the first call
    // already has to shorten it. The stale effects would show up in a pressure record if writing
    // over a record did not clear them.
    std::vector<EventRecord> list(4, EventRecord{"stale", "a stale line", Effects{{"money", 9}}});
    std::size_t longest = 0;
    for (const char* mode : {"normal_15d", "easy_7d"}) {
        fresh_state.reset_for_new_game(mode);
        kept_state.reset_for_new_game(mode);
        for (int turn = 0; turn < 2000; ++turn) {
            const std::string& action = actions[static_cast<std::size_t>(player.range(0, 7))];
            fresh_state.push_recent_action(action);
            kept_state.push_recent_action(action);
            // One overload returns a new list and the other writes into the caller's list. Each
            // works on its own state, so both apply the events of the turn exactly once.
            const std::vector<EventRecord> expected = fresh.resolve_after_action(action);
            kept.resolve_after_action(action, list);
            // Stops the test on a different length, since the loop below indexes both lists by the
            // expected size.
            ASSERT_EQ(list.size(), expected.size()) << mode << " turn " << turn;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(list[i].id, expected[i].id);
                EXPECT_EQ(list[i].text, expected[i].text);
                EXPECT_EQ(list[i].effects, expected[i].effects) << expected[i].id;
            }
            longest = std::max(longest, expected.size());
            fresh.check_states();
            kept.check_states();
            // Conditions are compared after every turn, so a difference is caught in the turn
            // where it arises. The full dictionary is compared after every hundredth turn.
            ASSERT_EQ(kept_state.states, fresh_state.states) << mode << " turn " << turn;
            if (turn % 100 == 99) {
                ASSERT_EQ(kept_state.to_dict(), fresh_state.to_dict()) << mode;
            }
            if (turn % 8 == 7) {
                // Both states must be cleared in the same turn, or they would drift apart for a
                // reason that has nothing to do with the list.
                fresh_state.reset_daily_flags();
                kept_state.reset_daily_flags();
            }
        }
    }
    // Guards against a run that proves nothing: with at most one event per turn, the order of
    // several records in the kept list would never be tested.
    EXPECT_GE(longest, 2u) << "the runs should reach turns with several events";
}

// ---------------------------------------------------------------- silent condition effects

TEST_F(EventResolverTest, ConditionEffectsUnderDayModifiers) {
    struct Delta {
        // Differences from the starting values, in this order; the expected braces in the table
        // follow it.
        int happiness, health, suspicion, stress;
    };
    struct Case {
        const char* name;
        Strings conditions;
        const char* action;
        std::map<std::string, double> mods;
        Delta expected;
    };
    // Reductions apply to each change before the changes are added up. In the row with overheated,
    // tense and anxious, the suspicion gains 3 and 1 become 2 and 0 under a reduction of 1, giving
    // 2; reducing the sum would give 3. Of tense, anxious and breakdown only the strongest acts,
    // while burnout adds its own -2 happiness and -3 health on top.
    const Case cases[] = {
        {"hemorrhoids + toilet_slack on toilet", {"hemorrhoids", "toilet_slack"}, "toilet", {}, {-6, -1, 2, 5}},
        {"hemorrhoids toilet, stress reduced", {"hemorrhoids"}, "toilet", {{"stress_gain_reduction", 3}}, {-4, -1, 0, 2}},
        {"hemorrhoids off the toilet", {"hemorrhoids"}, "work_hard", {}, {0, -1, 0, 0}},
        {"hemorrhoids, health loss shrunk", {"hemorrhoids"}, "work_hard", {{"health_loss_reduction", 1}}, {0, 0, 0, 0}},
        {"overheated on content", {"overheated"}, "watch_video", {}, {2, 0, 3, 0}},
        {"overheated off content", {"overheated"}, "fake_work", {}, {0, 0, 3, 0}},
        {"reliable_plus", {"reliable", "reliable_plus"}, "work_hard", {}, {-2, 0, 0, 2}},
        {"depressed", {"depressed"}, "work_hard", {}, {0, -2, 0, 0}},
        {"burnout", {"burnout"}, "work_hard", {}, {-2, -3, 0, 0}},
        {"tense on slacking", {"tense"}, "toilet", {}, {-1, 0, 0, 0}},
        {"tense on work", {"tense"}, "chat_coworker", {}, {0, 0, 0, 0}},
        {"anxious hides tense", {"tense", "anxious"}, "browse_phone", {}, {-1, 0, 1, 0}},
        {"anxious on non-content slacking", {"tense", "anxious"}, "fake_work", {}, {-1, 0, 0, 0}},
        {"breakdown hides anxious", {"tense", "anxious", "breakdown"}, "browse_phone", {}, {-2, 0, 1, 0}},
        {"breakdown on chat_coworker", {"tense", "anxious", "breakdown"}, "chat_coworker", {}, {0, 0, 1, 0}},
        {"breakdown on work_hard", {"tense", "anxious", "breakdown"}, "work_hard", {}, {0, 0, 0, 0}},
        {"burnout on top of breakdown", {"tense", "anxious", "breakdown", "burnout"}, "toilet", {}, {-4, -3, 1, 0}},
        {"toilet_slack off the toilet", {"toilet_slack"}, "fake_work", {}, {0, 0, 0, 0}},
        {"each change reduced on its own", {"overheated", "tense", "anxious"}, "watch_video",
         {{"suspicion_gain_reduction", 1}}, {1, 0, 2, 0}},
        {"content reduction never applies", {"overheated"}, "browse_phone", {{"content_suspicion_reduction", 5}},
         {2, 0, 3, 0}},
        {"protected has no cost", {"protected", "guilty", "tired", "reliable"}, "toilet", {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game("easy_7d");
        rnd = test::ScriptedRandom{};  // every draw misses
        // These values lie far enough from 0 and 100 that no row reaches a limit; the largest
        // change is -6. Clamping would otherwise hide part of a difference.
        state.happiness = 50;
        state.health = 80;
        state.suspicion = 20;
        state.stress = 40;
        for (const auto& id : c.conditions) state.set_state(id);
        for (const auto& [k, v] : c.mods) state.active_day_mods[k] = v;
        take(c.action);
        EXPECT_TRUE(events.resolve_after_action(c.action).empty()) << c.name;
        EXPECT_EQ(state.happiness - 50, c.expected.happiness) << c.name;
        EXPECT_EQ(state.health - 80, c.expected.health) << c.name;
        EXPECT_EQ(state.suspicion - 20, c.expected.suspicion) << c.name;
        EXPECT_EQ(state.stress - 40, c.expected.stress) << c.name;
    }
}

// Each counter rises only when its condition meets a matching action: toilet occurs twice, and
// browse_phone and watch_video are the two content actions. fake_work raises neither.
TEST_F(EventResolverTest, ConditionEffectsCountTheirFlags) {
    state.set_state("hemorrhoids");
    state.set_state("overheated");
    for (const char* action : {"toilet", "browse_phone", "toilet", "watch_video", "fake_work"}) {
        take(action);
        events.resolve_after_action(action);
    }
    EXPECT_EQ(state.flags.hemorrhoids_toilet_count.value_or(0), 2);
    EXPECT_EQ(state.flags.overheated_content_slack_count.value_or(0), 2);
}

// ---------------------------------------------------------------- the applier

TEST_F(EventResolverTest, ApplyEffectsLetsMoneyGoNegative) {
    state.money = 30;
    events.apply_effects({{"money", -50}});
    EXPECT_EQ(state.money, -20);
}

TEST_F(EventResolverTest, ApplyEffectsClampsStatsAndPassesDayModifiers) {
    state.suspicion = 2;
    state.happiness = 98;
    state.health = 50;
    state.stress = 40;
    state.active_day_mods["health_loss_reduction"] = 3;
    state.active_day_mods["content_suspicion_reduction"] = 4;
    // Suspicion 2 - 5 stops at 0 and happiness 98 + 7 at 100. The health loss of 8 shrinks by 3 to
    // give 50 - 5 = 45, and stress has no modifier here and rises by 1.
    events.apply_effects({{"suspicion", -5}, {"happiness", 7}, {"health", -8}, {"stress", 1}});
    EXPECT_EQ(state.suspicion, 0);
    EXPECT_EQ(state.happiness, 100);
    EXPECT_EQ(state.health, 45);
    EXPECT_EQ(state.stress, 41);
    events.apply_effects({{"suspicion", 5}});  // no action id: the content reduction stays out
    // With the content reduction of 4 the gain would have been 1 instead of 5.
    EXPECT_EQ(state.suspicion, 5);
}

// An unknown key costs one warning and nothing else; the known key in the same map is still
// applied.
TEST_F(EventResolverTest, ApplyEffectsWarnsAndSkipsUnknownKeys) {
    state.happiness = 50;
    events.apply_effects({{"charm", 10}, {"happiness", 5}});
    EXPECT_EQ(state.happiness, 55);
    EXPECT_EQ(log.lines(LogLevel::Warning), Strings{"EventResolver: 未知数值字段 'charm'，已跳过"});
}

// Two billion plus two billion is beyond the int maximum of 2,147,483,647, and signed overflow is
// undefined in C++, so the sum has to be limited before it is stored. The happiness loss ends at
// the lower limit of 0.
TEST_F(EventResolverTest, ApplyEffectsSaturatesInsteadOfOverflowing) {
    state.money = 2'000'000'000;
    events.apply_effects({{"money", 2'000'000'000}});
    EXPECT_GT(state.money, 0);
    state.happiness = 50;
    events.apply_effects({{"happiness", -2'147'483'647}});
    EXPECT_EQ(state.happiness, 0);
}

// ---------------------------------------------------------------- routes

TEST_F(EventResolverTest, ThirdBrowseUnlocksVideoOnceAndSixthFiresAddiction) {
    Strings fired_at;
    for (int turn = 1; turn <= 7; ++turn) {
        take("browse_phone");
        // The turn number is put in front of the id, so one list records both what fired and when.
        // Turn 7 must add nothing.
        for (const auto& r : events.check_route_events("browse_phone")) fired_at.push_back(std::to_string(turn) + r.id);
    }
    EXPECT_EQ(fired_at, (Strings{"3route_browse_phone_done", "6route_browse_phone_addict"}));
    EXPECT_EQ(std::count(state.unlocked_actions.begin(), state.unlocked_actions.end(), "watch_video"), 1);
    EXPECT_EQ(state.unlocked_actions.back(), "watch_video");
    EXPECT_TRUE(state.flags.route_browse_phone_done);
    // The proficiency comes from the sixth browse, since the route of the third one carries an
    // empty effects map.
    EXPECT_EQ(state.fish_proficiency, 5);
    EXPECT_EQ(state.suspicion, 3);
}

// Totals are set directly, without a history, and the id passed in is always toilet: which routes
// fire depends on the totals alone. Thresholds count per action, so three actions at 2 each fire
// nothing although they add up to 6.
TEST_F(EventResolverTest, RoutesFireByTotalsInListOrder) {
    struct Case {
        std::map<std::string, int> totals;
        Strings preset_flags;
        Strings fired;
    };
    // A jump straight to 6 fires both fake_work routes in one call, the lower one first. A preset
    // flag silences its own route but does not hold back the next one.
    const Case cases[] = {
        {{{"work_hard", 2}, {"fake_work", 2}, {"chat_friend", 2}}, {}, {}},
        {{{"fake_work", 6}}, {}, {"route_fake_work_rookie", "route_fake_work_master"}},
        {{{"fake_work", 6}}, {"route_fake_work_rookie"}, {"route_fake_work_master"}},
        {{{"work_hard", 6}, {"browse_phone", 3}},
         {},
         {"route_browse_phone_done", "route_work_hard_done", "route_work_hard_trusted"}},
        {{{"chat_friend", 7}, {"chat_coworker", 3}},
         {},
         {"route_chat_coworker_done", "route_chat_friend_bond", "route_chat_friend_deep"}},
        {{{"toilet", 50}, {"sick_leave", 9}}, {}, {}},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game("easy_7d");
        for (const auto& [a, n] : c.totals) state.action_total_counts[a] = n;
        Json preset = Json::object();
        for (const auto& f : c.preset_flags) preset[f] = true;
        state.flags = RunFlags::from_json(preset);  // by the keys a save holds
        Strings fired;
        for (const auto& r : events.check_route_events("toilet")) fired.push_back(r.id);
        EXPECT_EQ(fired, c.fired);
        // The first call has set the flag of each route it fired, so a second call with unchanged
        // totals finds nothing left.
        EXPECT_TRUE(events.check_route_events("toilet").empty());  // never twice
    }
}

// The record names the unlock even if the action was available before, but the list of unlocked
// actions must not get a second entry.
TEST_F(EventResolverTest, RouteRecordCarriesUnlockEvenWhenAlreadyUnlocked) {
    state.unlocked_actions.push_back("chat_friend");
    state.action_total_counts["chat_coworker"] = 3;
    const auto fired = events.check_route_events("chat_coworker");
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].id, "route_chat_coworker_done");
    EXPECT_EQ(fired[0].unlock, "chat_friend");
    EXPECT_EQ(fired[0].effects, (Effects{{"happiness", 3}}));
    EXPECT_EQ(std::count(state.unlocked_actions.begin(), state.unlocked_actions.end(), "chat_friend"), 1);
    EXPECT_EQ(state.happiness, 53);
}

// A route without effects has an empty map, unlike the pressure event, whose map is missing. A
// route that unlocks nothing has an empty string as its unlock.
TEST_F(EventResolverTest, RouteEffectsClampAndEffectlessRouteHasEmptyMap) {
    state.suspicion = 2;
    state.action_total_counts["work_hard"] = 3;
    state.action_total_counts["browse_phone"] = 3;
    const auto fired = events.check_route_events("work_hard");
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_TRUE(fired[0].effects.empty());
    EXPECT_EQ(fired[0].unlock, "watch_video");
    EXPECT_EQ(fired[1].unlock, "");
    // The first route has no effects, so this drop comes from the second one, and it stops at 0.
    EXPECT_EQ(state.suspicion, 0);
}

}  // namespace
}  // namespace deskfish
