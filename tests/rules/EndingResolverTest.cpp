/*
 * Runs the ending rules over a table of finished runs and checks the catalogue of endings behind
 * them. Each table row becomes a GameState through set_up(), resolve_ending() turns that state
 * into a record, and the record's id is compared with the row. Where several rules fit, a fixed
 * order decides, so a row must miss the rules ahead of the one it aims at. The remaining tests
 * cover the record's other fields, the art lookup with its fallbacks, the thresholds per mode and
 * the form of the catalogue texts.
 */
#include "rules/EndingResolver.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "rules/GameState.h"
#include "rules/Log.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

using Counts = std::vector<std::pair<const char*, int>>;

// One finished run. Unset stats sit where no rule of their own fires.
struct Case {
    // Rows use designated initializers, which C++ accepts only in declaration order, so moving a
    // field here can break the rows. The name appears in the failure message alone and never
    // reaches the state.
    const char* name;
    const char* expected;
    Counts counts;
    // Selects the threshold column as well as the default day. A SPREAD run with 8 health is a
    // crisis in normal_15d, while easy_7d draws that line between 5 and 6.
    const char* mode = "normal_15d";
    // Fits normal_15d: above 799, which still counts as paying_to_work, and below the 1750 that
    // paid_artist needs. It is too poor for hard_30d, whose line is 2200, and rich enough for
    // paid_artist in easy_7d, so rows in those modes set money themselves unless an earlier rule
    // decides.
    int money = 1000;
    int happiness = 60;
    int health = 70;
    int stress = 40;
    // 30 is too much for fish_master_silent, which ends at 20, and for fake_busy_master, which is
    // already lost at 26, yet it stays below the 50 where watched_employee begins. A row aiming at
    // one of those sets its own value.
    int suspicion = 30;
    int won = 0;
    int lost = 0;
    // Null leaves the flag as the fresh state has it. fired and collapsed skip the stat rules; a
    // word the resolver does not know, such as quit, falls through to them.
    const char* ending_type = nullptr;
    int day = 0;  // 0: the mode's last day
};

// The easy mode ends on day 5 in spite of the 7 in its key. A mode not named here, such as weird,
// gets 15 like normal_15d, in line with the resolver's fallback for unknown modes.
int last_day(const std::string& mode) {
    if (mode == "easy_7d") return 5;
    if (mode == "hard_30d") return 30;
    return 15;
}

// 26 actions in which nothing dominates: work_hard has 8, about 0.31, under the 0.35 it would have
// to exceed, and fake_work has 6, about 0.23, under its 0.30. With the default stats the result is
// balanced_drone, so a row can change one stat and see what that rule does. A changed count here
// can tip many rows at once.
const Counts SPREAD = {{"work_hard", 8}, {"fake_work", 6}, {"chat_coworker", 4}, {"browse_phone", 4}, {"toilet", 4}};
// browse_phone and watch_video make 20 of 42 actions, about 0.48, so content dominates. work_hard
// at 10 of 42, about 0.24, is above the 0.15 that stealth_master must stay under, which is why low
// suspicion here yields fish_master_silent.
const Counts CONTENT_HEAVY = {
    {"browse_phone", 14}, {"watch_video", 6}, {"fake_work", 8}, {"work_hard", 10}, {"toilet", 4}};

// Many rows probe a limit from both sides. With the same counts, money 1800 gives paid_artist and
// 1749 gives steady_trusted, because work_hard then leads with 24 of 56, about 0.43. Other rows
// satisfy two rules at once to pin which comes first: a toilet count of 25 beats the 1950 money
// that earns paid_artist at 24. When a threshold moves, the rows around it must move too.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // Early ends win over every stat.
        {.name = "fired_on_day_1", .expected = "speedrun_fired", .counts = {}, .ending_type = "fired", .day = 1},
        {.name = "fired_on_day_1_easy", .expected = "speedrun_fired", .counts = {}, .mode = "easy_7d",
         .ending_type = "fired", .day = 1},
        {.name = "fired_later", .expected = "fired", .counts = {}, .ending_type = "fired", .day = 15},
        {.name = "fired_on_day_2", .expected = "fired", .counts = {}, .ending_type = "fired", .day = 2},
        {.name = "collapsed_with_perfect_stats", .expected = "collapsed", .counts = {{"toilet", 40}},
         .happiness = 100, .health = 100, .stress = 0, .ending_type = "collapsed", .day = 1},
        {.name = "unknown_ending_type_runs_the_rules", .expected = "office_missing", .counts = {{"toilet", 30}},
         .ending_type = "quit"},

        // Legendary endings and their order.
        {.name = "office_missing_beats_paid_artist", .expected = "office_missing",
         .counts = {{"toilet", 25}, {"work_hard", 10}, {"browse_phone", 8}, {"fake_work", 4}}, .money = 1950,
         .stress = 50},
        {.name = "one_toilet_short_gives_paid_artist", .expected = "paid_artist",
         .counts = {{"toilet", 24}, {"work_hard", 10}, {"browse_phone", 8}, {"fake_work", 4}}, .money = 1950,
         .stress = 50},
        {.name = "stealth_master", .expected = "stealth_master",
         .counts = {{"browse_phone", 12}, {"watch_video", 14}, {"work_hard", 2}, {"chat_coworker", 4},
                    {"toilet", 8}, {"fake_work", 12}},
         .happiness = 70, .health = 75, .stress = 30, .suspicion = 10},
        {.name = "stealth_needs_suspicion_15", .expected = "fish_master_silent",
         .counts = {{"browse_phone", 12}, {"watch_video", 14}, {"work_hard", 2}, {"chat_coworker", 4},
                    {"toilet", 8}, {"fake_work", 12}},
         .happiness = 70, .health = 75, .stress = 30, .suspicion = 16},
        {.name = "transcendent_at_slack_24", .expected = "transcendent_fish",
         .counts = {{"browse_phone", 6}, {"watch_video", 4}, {"fake_work", 6}, {"toilet", 4}, {"chat_coworker", 4},
                    {"work_hard", 12}},
         .happiness = 88, .health = 96, .stress = 18},
        {.name = "slack_23_is_not_transcendent", .expected = "happy_clockout",
         .counts = {{"browse_phone", 6}, {"watch_video", 4}, {"fake_work", 6}, {"toilet", 3}, {"chat_coworker", 4},
                    {"work_hard", 12}},
         .happiness = 88, .health = 96, .stress = 18},
        {.name = "stress_21_is_not_transcendent", .expected = "happy_clockout",
         .counts = {{"browse_phone", 6}, {"watch_video", 4}, {"fake_work", 6}, {"toilet", 4}, {"chat_coworker", 4},
                    {"work_hard", 12}},
         .happiness = 88, .health = 96, .stress = 21},
        {.name = "perfect_condition", .expected = "perfect_condition",
         .counts = {{"fake_work", 4}, {"chat_coworker", 4}, {"toilet", 4}, {"work_hard", 20}}, .happiness = 85,
         .health = 98, .stress = 18},
        {.name = "health_97_is_not_perfect", .expected = "steady_trusted",
         .counts = {{"fake_work", 4}, {"chat_coworker", 4}, {"toilet", 4}, {"work_hard", 20}}, .happiness = 85,
         .health = 97, .stress = 18},
        {.name = "flawless_record", .expected = "flawless_record",
         .counts = {{"work_hard", 10}, {"fake_work", 6}, {"browse_phone", 6}, {"chat_coworker", 4}, {"toilet", 4}},
         .suspicion = 35, .won = 9},
        {.name = "eight_checks_are_not_flawless", .expected = "balanced_drone",
         .counts = {{"work_hard", 10}, {"fake_work", 6}, {"browse_phone", 6}, {"chat_coworker", 4}, {"toilet", 4}},
         .suspicion = 35, .won = 8},
        {.name = "one_loss_breaks_flawless", .expected = "balanced_drone",
         .counts = {{"work_hard", 10}, {"fake_work", 6}, {"browse_phone", 6}, {"chat_coworker", 4}, {"toilet", 4}},
         .suspicion = 35, .won = 9, .lost = 1},
        {.name = "paid_artist", .expected = "paid_artist",
         .counts = {{"browse_phone", 10}, {"fake_work", 8}, {"chat_coworker", 4}, {"toilet", 10}, {"work_hard", 24}},
         .money = 1800, .stress = 50},
        {.name = "paid_artist_needs_1750", .expected = "steady_trusted",
         .counts = {{"browse_phone", 10}, {"fake_work", 8}, {"chat_coworker", 4}, {"toilet", 10}, {"work_hard", 24}},
         .money = 1749, .stress = 50},

        // Strained endings, in their order.
        {.name = "crisis_health_8", .expected = "crisis_finisher", .counts = SPREAD, .health = 8},
        {.name = "health_9_is_fragile", .expected = "fragile_survivor", .counts = SPREAD, .health = 9},
        {.name = "health_0_at_the_end_is_fragile", .expected = "fragile_survivor", .counts = SPREAD, .health = 0},
        {.name = "fragile_at_30", .expected = "fragile_survivor", .counts = SPREAD, .health = 30},
        {.name = "health_31_is_fine", .expected = "balanced_drone", .counts = SPREAD, .health = 31},
        {.name = "empty_battery", .expected = "empty_battery", .counts = SPREAD, .happiness = 15},
        {.name = "empty_battery_at_20", .expected = "empty_battery", .counts = SPREAD, .happiness = 20},
        {.name = "pressure_cooker", .expected = "pressure_cooker", .counts = SPREAD, .stress = 85},
        {.name = "pressure_at_80", .expected = "pressure_cooker", .counts = SPREAD, .stress = 80},
        {.name = "stress_79", .expected = "balanced_drone", .counts = SPREAD, .stress = 79},
        {.name = "low_health_beats_the_rest", .expected = "fragile_survivor", .counts = SPREAD, .happiness = 15,
         .health = 25, .stress = 85},
        {.name = "low_happiness_beats_stress", .expected = "empty_battery", .counts = SPREAD, .happiness = 15,
         .stress = 85},
        {.name = "overworked", .expected = "overworked_survivor",
         .counts = {{"work_hard", 22}, {"fake_work", 8}, {"chat_coworker", 6}, {"toilet", 4}, {"browse_phone", 4}},
         .stress = 75},
        {.name = "overworked_by_low_happiness", .expected = "overworked_survivor",
         .counts = {{"work_hard", 22}, {"fake_work", 8}, {"chat_coworker", 6}, {"toilet", 4}, {"browse_phone", 4}},
         .happiness = 25},
        {.name = "stress_69_is_just_trusted", .expected = "steady_trusted",
         .counts = {{"work_hard", 22}, {"fake_work", 8}, {"chat_coworker", 6}, {"toilet", 4}, {"browse_phone", 4}},
         .stress = 69},

        // Suspicion and dominance.
        {.name = "adrenaline", .expected = "adrenaline_runner", .counts = CONTENT_HEAVY, .money = 800,
         .happiness = 70, .suspicion = 65, .won = 8, .lost = 2},
        {.name = "seven_wins_are_not_adrenaline", .expected = "fish_master_loud", .counts = CONTENT_HEAVY,
         .money = 800, .happiness = 70, .suspicion = 65, .won = 7, .lost = 2},
        {.name = "fish_master_loud", .expected = "fish_master_loud", .counts = CONTENT_HEAVY, .money = 800,
         .happiness = 70, .suspicion = 30},
        {.name = "fish_master_silent_not_stealth", .expected = "fish_master_silent", .counts = CONTENT_HEAVY,
         .money = 800, .happiness = 70, .suspicion = 15},
        {.name = "silent_up_to_20", .expected = "fish_master_silent", .counts = CONTENT_HEAVY, .money = 800,
         .happiness = 70, .suspicion = 20},
        {.name = "loud_from_21", .expected = "fish_master_loud", .counts = CONTENT_HEAVY, .money = 800,
         .happiness = 70, .suspicion = 21},
        {.name = "watched", .expected = "watched_employee",
         .counts = {{"work_hard", 12}, {"fake_work", 10}, {"chat_coworker", 8}, {"browse_phone", 4}, {"toilet", 4}},
         .suspicion = 55, .won = 2},
        {.name = "watched_from_50", .expected = "watched_employee",
         .counts = {{"work_hard", 12}, {"fake_work", 10}, {"chat_coworker", 8}, {"browse_phone", 4}, {"toilet", 4}},
         .suspicion = 50, .won = 3},
        {.name = "four_wins_are_not_watched", .expected = "balanced_drone",
         .counts = {{"work_hard", 12}, {"fake_work", 10}, {"chat_coworker", 8}, {"browse_phone", 4}, {"toilet", 4}},
         .suspicion = 55, .won = 4},
        {.name = "steady_trusted", .expected = "steady_trusted",
         .counts = {{"work_hard", 22}, {"fake_work", 10}, {"chat_coworker", 6}, {"toilet", 4}, {"browse_phone", 6}},
         .suspicion = 25},
        {.name = "steady_trusted_low_suspicion", .expected = "steady_trusted",
         .counts = {{"work_hard", 22}, {"fake_work", 8}, {"chat_coworker", 6}, {"toilet", 4}, {"browse_phone", 6}},
         .suspicion = 10},
        {.name = "work_and_content_tied_is_trusted", .expected = "steady_trusted",
         .counts = {{"work_hard", 8}, {"browse_phone", 8}, {"toilet", 4}}},
        {.name = "fake_busy", .expected = "fake_busy_master",
         .counts = {{"fake_work", 18}, {"work_hard", 10}, {"browse_phone", 4}, {"chat_coworker", 4}, {"toilet", 4}},
         .suspicion = 15},
        {.name = "fake_busy_needs_suspicion_25", .expected = "balanced_drone",
         .counts = {{"fake_work", 18}, {"work_hard", 10}, {"browse_phone", 4}, {"chat_coworker", 4}, {"toilet", 4}},
         .suspicion = 26},
        {.name = "fake_busy_needs_stress_below_65", .expected = "balanced_drone",
         .counts = {{"fake_work", 18}, {"work_hard", 10}, {"browse_phone", 4}, {"chat_coworker", 4}, {"toilet", 4}},
         .stress = 65, .suspicion = 15},
        {.name = "fake_tied_with_work_is_trusted", .expected = "steady_trusted",
         .counts = {{"fake_work", 10}, {"work_hard", 10}, {"toilet", 5}}, .suspicion = 20},
        {.name = "fake_level_with_work_below_dominance", .expected = "balanced_drone",
         .counts = {{"fake_work", 8}, {"work_hard", 8}, {"toilet", 9}}, .suspicion = 20},
        {.name = "fake_just_above_work", .expected = "fake_busy_master",
         .counts = {{"fake_work", 10}, {"work_hard", 9}, {"toilet", 6}}, .suspicion = 20},
        {.name = "work_share_of_exactly_035_is_not_dominant", .expected = "balanced_drone",
         .counts = {{"work_hard", 7}, {"toilet", 7}, {"fake_work", 6}}},
        {.name = "content_share_of_exactly_035_is_not_dominant", .expected = "balanced_drone",
         .counts = {{"browse_phone", 7}, {"toilet", 7}, {"fake_work", 6}}},
        {.name = "content_share_of_exactly_040_is_not_stealth", .expected = "fish_master_silent",
         .counts = {{"browse_phone", 8}, {"toilet", 12}}, .suspicion = 10},
        {.name = "work_share_of_exactly_015_is_not_stealth", .expected = "fish_master_silent",
         .counts = {{"work_hard", 3}, {"browse_phone", 9}, {"toilet", 8}}, .suspicion = 10},
        {.name = "fake_share_of_exactly_030_is_not_dominant", .expected = "balanced_drone",
         .counts = {{"fake_work", 6}, {"toilet", 10}, {"work_hard", 4}}, .suspicion = 20},
        {.name = "fake_level_with_social_is_dominant", .expected = "fake_busy_master",
         .counts = {{"fake_work", 8}, {"chat_coworker", 8}, {"toilet", 4}}, .suspicion = 20},
        {.name = "sick_leave_counts_in_the_total", .expected = "balanced_drone",
         .counts = {{"work_hard", 8}, {"browse_phone", 4}, {"fake_work", 4}, {"sick_leave", 8}}},

        // Money and mood.
        {.name = "happy_clockout", .expected = "happy_clockout", .counts = SPREAD, .money = 900, .happiness = 85,
         .stress = 45},
        {.name = "happy_needs_stress_below_60", .expected = "balanced_drone", .counts = SPREAD, .money = 900,
         .happiness = 85, .stress = 60},
        {.name = "balanced_at_800", .expected = "balanced_drone",
         .counts = {{"browse_phone", 4}, {"watch_video", 2}, {"fake_work", 6}, {"chat_coworker", 4}, {"toilet", 4},
                    {"work_hard", 8}},
         .money = 800},
        {.name = "paying_at_799", .expected = "paying_to_work",
         .counts = {{"browse_phone", 4}, {"watch_video", 2}, {"fake_work", 6}, {"chat_coworker", 4}, {"toilet", 4},
                    {"work_hard", 8}},
         .money = 799},
        {.name = "paying_at_500", .expected = "paying_to_work",
         .counts = {{"browse_phone", 4}, {"watch_video", 2}, {"fake_work", 6}, {"chat_coworker", 4}, {"toilet", 4},
                    {"work_hard", 8}},
         .money = 500},
        {.name = "paying_beats_happy", .expected = "paying_to_work", .counts = SPREAD, .money = 100,
         .happiness = 90, .stress = 10},
        {.name = "empty_history_uses_only_stats", .expected = "happy_clockout", .counts = {}, .happiness = 85},
        {.name = "empty_history_poor", .expected = "paying_to_work", .counts = {}, .money = 100},

        // easy_7d column.
        {.name = "easy_transcendent_at_stress_25", .expected = "transcendent_fish",
         .counts = {{"fake_work", 4}, {"chat_coworker", 4}, {"toilet", 4}, {"work_hard", 18}}, .mode = "easy_7d",
         .money = 500, .happiness = 85, .health = 96, .stress = 25},
        {.name = "easy_stress_26_is_not_transcendent", .expected = "steady_trusted",
         .counts = {{"fake_work", 4}, {"chat_coworker", 4}, {"toilet", 4}, {"work_hard", 18}}, .mode = "easy_7d",
         .money = 500, .happiness = 85, .health = 96, .stress = 26},
        {.name = "easy_paying_at_350", .expected = "paying_to_work", .counts = SPREAD, .mode = "easy_7d",
         .money = 350},
        {.name = "easy_400_is_enough", .expected = "balanced_drone", .counts = SPREAD, .mode = "easy_7d",
         .money = 400},
        {.name = "easy_crisis_5", .expected = "crisis_finisher", .counts = SPREAD, .mode = "easy_7d", .money = 500,
         .health = 5},
        {.name = "easy_health_6_is_fragile", .expected = "fragile_survivor", .counts = SPREAD, .mode = "easy_7d",
         .money = 500, .health = 6},
        {.name = "easy_office_missing_at_10", .expected = "office_missing", .counts = {{"toilet", 10}, {"work_hard", 10}},
         .mode = "easy_7d"},
        {.name = "easy_paid_needs_slack_above_work", .expected = "steady_trusted",
         .counts = {{"work_hard", 12}, {"fake_work", 6}, {"toilet", 3}, {"chat_coworker", 3}}, .mode = "easy_7d",
         .money = 650},
        {.name = "easy_paid_artist", .expected = "paid_artist",
         .counts = {{"work_hard", 12}, {"fake_work", 6}, {"toilet", 4}, {"chat_coworker", 3}}, .mode = "easy_7d",
         .money = 650},
        {.name = "easy_flawless_at_8", .expected = "flawless_record", .counts = SPREAD, .mode = "easy_7d", .won = 8},
        {.name = "easy_adrenaline_at_5", .expected = "adrenaline_runner", .counts = SPREAD, .mode = "easy_7d",
         .money = 500, .suspicion = 60, .won = 5, .lost = 1},

        // hard_30d column.
        {.name = "hard_toilet_59", .expected = "balanced_drone", .counts = {{"toilet", 59}}, .mode = "hard_30d",
         .money = 3000},
        {.name = "hard_toilet_60", .expected = "office_missing", .counts = {{"toilet", 60}},
         .mode = "hard_30d", .money = 3000},
        {.name = "hard_crisis_10", .expected = "crisis_finisher", .counts = SPREAD, .mode = "hard_30d",
         .money = 3000, .health = 10},
        {.name = "hard_paying_at_2199", .expected = "paying_to_work", .counts = SPREAD, .mode = "hard_30d",
         .money = 2199},
        {.name = "hard_2200_is_enough", .expected = "balanced_drone", .counts = SPREAD, .mode = "hard_30d",
         .money = 2200},
        {.name = "hard_fifteen_checks_are_not_flawless", .expected = "balanced_drone", .counts = SPREAD,
         .mode = "hard_30d", .money = 3000, .won = 15},
        {.name = "hard_flawless_at_16", .expected = "flawless_record", .counts = SPREAD, .mode = "hard_30d",
         .money = 3000, .won = 16},
        {.name = "hard_transcendent_needs_slack_50", .expected = "steady_trusted",
         .counts = {{"toilet", 20}, {"fake_work", 29}, {"work_hard", 30}}, .mode = "hard_30d", .money = 3000,
         .happiness = 85, .health = 96, .stress = 20},
        {.name = "hard_transcendent", .expected = "transcendent_fish",
         .counts = {{"toilet", 20}, {"fake_work", 30}, {"work_hard", 30}}, .mode = "hard_30d", .money = 3000,
         .happiness = 85, .health = 96, .stress = 20},

        // An unknown mode takes the normal_15d column.
        {.name = "unknown_mode_toilet_24", .expected = "balanced_drone", .counts = {{"toilet", 24}}, .mode = "weird"},
        {.name = "unknown_mode_toilet_25", .expected = "office_missing", .counts = {{"toilet", 25}}, .mode = "weird"},
        {.name = "unknown_mode_crisis_8", .expected = "crisis_finisher", .counts = SPREAD, .mode = "weird",
         .health = 8},
    };
    // The share rows keep their totals small so that a ratio lands exactly on its limit: 7 of 20
    // is 0.35 and does not dominate, 3 of 20 is 0.15 and is too much work for stealth_master.
    // sick_leave belongs to the divisor: 8 work_hard of 24 is 0.33 and gives balanced_drone, while
    // leaving those days out would make it 8 of 16 and dominant.
    return all;
}

// googletest builds a new fixture object for every test, so log, state and resolver start afresh
// each time. Within one test they are shared, and a second set_up() or a direct change to state
// works on what came before.
class EndingResolverTest : public ::testing::Test {
protected:
    // Not googletest's SetUp hook: a test calls this itself. It overwrites the plain stats but
    // sets only the action counts a row names and never clears ending_type, so it expects a fresh
    // state. name and expected are not read here, which is why some tests leave them empty.
    void set_up(const Case& c) {
        state.mode = c.mode;
        state.current_day = c.day > 0 ? c.day : last_day(c.mode);
        state.money = c.money;
        state.happiness = c.happiness;
        state.health = c.health;
        state.stress = c.stress;
        state.suspicion = c.suspicion;
        state.qte_success_count = c.won;
        state.qte_fail_count = c.lost;
        for (const auto& [action, n] : c.counts) state.action_total_counts[action] = n;
        if (c.ending_type != nullptr) state.flags.ending_type = c.ending_type;
    }

    // Must stay ahead of state and resolver: members are initialised in declaration order, and
    // both take the log in their constructors.
    MemoryLog log;
    GameState state{log};
    EndingResolver resolver{log};
};

TEST_F(EndingResolverTest, CaseTable) {
    for (const Case& c : cases()) {
        // Without this reset the counts of one row would leak into the next wherever the next does
        // not name the action, and so would ending_type. A leftover fired would end a later row
        // early, before its stats are looked at.
        GameState fresh(log);
        state = fresh;
        set_up(c);
        const EndingRecord record = resolver.resolve_ending(state);
        EXPECT_EQ(record.id, c.expected) << c.name;
    }
}

TEST_F(EndingResolverTest, RecordCarriesCatalogueFieldsAndArtKey) {
    set_up({.name = "", .expected = "", .counts = SPREAD});
    const EndingRecord drone = resolver.resolve_ending(state);
    EXPECT_EQ(drone.id, "balanced_drone");
    EXPECT_EQ(drone.title, "普通打工人");
    EXPECT_EQ(drone.rarity, "normal");
    EXPECT_EQ(drone.art_id, "balanced_drone");
    // Compared with the catalogue rather than a literal, so new wording needs no change here,
    // unlike the titles.
    EXPECT_EQ(drone.description, EndingResolver::find_ending("balanced_drone")->description);

    state.current_day = 1;
    state.flags.ending_type = "fired";
    const EndingRecord speedrun = resolver.resolve_ending(state);
    EXPECT_EQ(speedrun.id, "speedrun_fired");
    EXPECT_EQ(speedrun.title, "开局即终局");
    EXPECT_EQ(speedrun.rarity, "game_over");
    // The art key need not be the id: balanced_drone uses its own id, speedrun_fired uses rare_4.
    // Code that wants the picture has to pass art_id to get_ending_art(), not id.
    EXPECT_EQ(speedrun.art_id, "rare_4");
}

TEST_F(EndingResolverTest, ResolvingReadsOnlyAndRepeats) {
    set_up({.name = "", .expected = "", .counts = CONTENT_HEAVY, .suspicion = 30});
    // The serialised form serves as the snapshot, so the last check covers whatever to_dict()
    // writes out. Resolving must neither change it nor give another answer on the second call.
    const Json before = state.to_dict();
    const EndingRecord first = resolver.resolve_ending(state);
    const EndingRecord second = resolver.resolve_ending(state);
    EXPECT_EQ(first.id, "fish_master_loud");
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.description, first.description);
    EXPECT_EQ(state.to_dict(), before);
}

// quit is not an early end, so the run resolves like plain SPREAD to balanced_drone, but it must
// not pass silently. The check asks for some warning and leaves number and wording open.
TEST_F(EndingResolverTest, UnknownEndingTypeIsLogged) {
    set_up({.name = "", .expected = "", .counts = SPREAD, .ending_type = "quit"});
    EXPECT_EQ(resolver.resolve_ending(state).id, "balanced_drone");
    EXPECT_FALSE(log.lines(LogLevel::Warning).empty());
}

// The loop ties is_game_over() to the rarity in the catalogue without counting; that there are
// three is checked in OrderAndRaritiesOfTheCatalogue. A new early end needs both to agree.
TEST_F(EndingResolverTest, GameOverIsExactlyTheThreeEarlyEnds) {
    for (const EndingDef& e : EndingResolver::ALL_ENDINGS) {
        EXPECT_EQ(EndingResolver::is_game_over(e.id), e.rarity == "game_over") << e.id;
    }
    // Strings that are no catalogue id are not game over either: an empty one, the art key of
    // speedrun_fired, and a wrong capital, since the match is case-sensitive.
    EXPECT_FALSE(EndingResolver::is_game_over(""));
    EXPECT_FALSE(EndingResolver::is_game_over("rare_4"));
    EXPECT_FALSE(EndingResolver::is_game_over("Fired"));
}

// Files are added from the last fallback up to the exact match, and none is taken away. Each step
// thus shows the newcomer beating all that came before: own picture, default.webp, darkmain.png,
// main.png, then nullopt. Added in the opposite order, fired.webp would win from the start and the
// steps would prove nothing.
TEST_F(EndingResolverTest, ArtFallsBackInOrder) {
    test::MemoryFiles res;
    EXPECT_EQ(resolver.get_ending_art(res, "fired"), std::nullopt);
    res.files["assets/ui/background/main.png"] = "x";
    EXPECT_EQ(resolver.get_ending_art(res, "fired"), "assets/ui/background/main.png");
    res.files["assets/ui/background/darkmain.png"] = "x";
    EXPECT_EQ(resolver.get_ending_art(res, "fired"), "assets/ui/background/darkmain.png");
    res.files["assets/ending_art/default.webp"] = "x";
    EXPECT_EQ(resolver.get_ending_art(res, "fired"), "assets/ending_art/default.webp");
    res.files["assets/ending_art/fired.webp"] = "x";
    EXPECT_EQ(resolver.get_ending_art(res, "fired"), "assets/ending_art/fired.webp");
}

// get_ending_art() expects an art key and does not translate an ending id. Passing speedrun_fired
// yields default.webp, although rare_4.webp is there.
TEST_F(EndingResolverTest, SpeedrunArtAndItsEndingIdAreSeparateLookups) {
    test::MemoryFiles res;
    res.files["assets/ending_art/default.webp"] = "x";
    res.files["assets/ending_art/rare_4.webp"] = "x";
    EXPECT_EQ(resolver.get_ending_art(res, "rare_4"), "assets/ending_art/rare_4.webp");
    EXPECT_EQ(resolver.get_ending_art(res, "speedrun_fired"), "assets/ending_art/default.webp");
}

TEST_F(EndingResolverTest, ArtKeyCannotLeaveTheArtFolder) {
    test::MemoryFiles res;
    // Stored under exactly the path that folder, key and extension join to, so the file would be
    // there to find if the key were used as it is. The expected default.webp shows that the key is
    // turned down.
    res.files["assets/ending_art/../secret.webp"] = "x";
    res.files["assets/ending_art/default.webp"] = "x";
    EXPECT_EQ(resolver.get_ending_art(res, "../secret"), "assets/ending_art/default.webp");
    EXPECT_EQ(resolver.get_ending_art(res, ""), "assets/ending_art/default.webp");
}

TEST_F(EndingResolverTest, ThresholdsOfAnUnknownModeAreNormal) {
    EXPECT_EQ(EndingResolver::thresholds_for("weird").mode, "normal_15d");
    EXPECT_EQ(EndingResolver::thresholds_for("").mode, "normal_15d");
    // The figure behind two table rows: in hard_30d, 2199 is paying_to_work and 2200 is enough.
    // All three change together.
    EXPECT_EQ(EndingResolver::thresholds_for("hard_30d").t_money_paying, 2200);
}

// Characters as the player counts them: one per code point.
std::size_t chars(std::string_view s) {
    std::size_t n = 0;
    // In UTF-8 a continuation byte has the top bits 10, so masking with 0xC0 gives 0x80; other
    // bytes start a character and are counted. 普 takes the bytes E6 99 AE: E6 counts, the other
    // two do not, so 普通打工人 is 5 characters in 15 bytes.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Limits go through chars(), since size() would count a Chinese character three times. A short
// text has 4 to 15 characters, a description exactly two lines of 8 to 25 each, and no two endings
// may share a description.
TEST(EndingCatalogTest, TextsHaveTheirForm) {
    std::set<std::string_view> descriptions;
    for (const EndingDef& e : EndingResolver::ALL_ENDINGS) {
        const std::size_t s = chars(e.short_text);
        EXPECT_TRUE(s >= 4 && s <= 15) << e.id << " short has " << s;
        const auto nl = e.description.find('\n');
        // Has to be ASSERT: without a line break nl is npos, nl + 1 wraps round to 0, and second
        // would become the whole text. It also ends the test, so later endings go unchecked in
        // that run.
        ASSERT_NE(nl, std::string_view::npos) << e.id;
        const std::string_view first = e.description.substr(0, nl);
        const std::string_view second = e.description.substr(nl + 1);
        EXPECT_EQ(second.find('\n'), std::string_view::npos) << e.id << " has more than two lines";
        for (std::string_view line : {first, second}) {
            EXPECT_TRUE(chars(line) >= 8 && chars(line) <= 25) << e.id << " line has " << chars(line);
            // empty() comes first because front() and back() are undefined on an empty view, and a
            // failed length check above does not stop the loop.
            EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << e.id << " line padded";
        }
        // insert() reports false in its second member when an equal text is already in the set, so
        // the message names the later of the two endings.
        EXPECT_TRUE(descriptions.insert(e.description).second) << e.id << " repeats a description";
    }
}

TEST(EndingCatalogTest, OrderAndRaritiesOfTheCatalogue) {
    const auto& all = EndingResolver::ALL_ENDINGS;
    EXPECT_EQ(all.front().id, "speedrun_fired");
    // Index 3 equals the number of game_over endings, and index 9 that number plus the six
    // legendary ones. An ending inserted ahead of these positions shifts them and has to be
    // matched here.
    EXPECT_EQ(all[3].id, "transcendent_fish");
    EXPECT_EQ(all[9].id, "overworked_survivor");
    int game_over = 0, legendary = 0, normal = 0;
    for (const EndingDef& e : all) {
        EXPECT_EQ(e.category, e.rarity) << e.id;
        game_over += e.rarity == "game_over";
        legendary += e.rarity == "legendary";
        normal += e.rarity == "normal";
    }
    // A new ending of one of these rarities has to raise its total; at present they add up to 3 +
    // 6 + 14 = 23.
    EXPECT_EQ(game_over, 3);
    EXPECT_EQ(legendary, 6);
    EXPECT_EQ(normal, 14);
}

}  // namespace
}  // namespace deskfish
