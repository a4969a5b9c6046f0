// The simulator's tension report: which turn counts as at ease or in danger, how hand-made runs
// add up in the report, and that a played run's money flow accounts for every yuan.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "HeadlessGame.h"
#include "Simulation.h"
#include "Tension.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/WorkDay.h"
#include "screens/GameScreen.h"
#include "support/TempDir.h"

namespace deskfish::sim {
namespace {

// The stats after one turn; what is not named is a calm, unremarkable middle.
struct Turn {
    int day = 2;
    int happiness = 60, stress = 40, health = 80, suspicion = 20, money = 300;
};

GameState state_after(const Turn& t, const char* mode = "easy_7d") {
    static MemoryLog log;
    GameState s(log);
    s.reset_for_new_game(mode);
    s.current_day = t.day;
    s.happiness = t.happiness;
    s.stress = t.stress;
    s.health = t.health;
    s.suspicion = t.suspicion;
    s.money = t.money;
    return s;
}

RunResult hand_made_run(std::initializer_list<Turn> turns) {
    RunResult run;
    run.mode = "easy_7d";
    run.ending_id = "balanced_drone";
    run.end_screens = 1;
    for (const Turn& t : turns) {
        run.tension.add_turn(state_after(t));
        ++run.turns;
    }
    return run;
}

struct EaseCase {
    int happiness, stress;
    bool at_ease;
};

TEST(Tension, AtEaseNeedsHappyAndCalmAtOnce) {
    for (const EaseCase c : {EaseCase{90, 10, true}, EaseCase{100, 0, true},
                             EaseCase{89, 10, false}, EaseCase{90, 11, false},
                             EaseCase{100, 40, false}, EaseCase{50, 0, false}}) {
        const GameState s = state_after({.happiness = c.happiness, .stress = c.stress});
        EXPECT_EQ(at_ease(s), c.at_ease) << c.happiness << "/" << c.stress;
    }
}

TEST(Tension, DangerIsWithinTenOfALosingBound) {
    struct Case {
        const char* what;
        Turn turn;
        bool health, stress, suspicion;
    };
    const Case cases[] = {
        {"health 10", {.health = 10}, true, false, false},
        {"health 11", {.health = 11}, false, false, false},
        {"stress 90", {.stress = 90}, false, true, false},
        {"stress 89", {.stress = 89}, false, false, false},
        {"suspicion 90", {.suspicion = 90}, false, false, true},
        {"suspicion 89", {.suspicion = 89}, false, false, false},
        {"all three", {.stress = 100, .health = 0, .suspicion = 100}, true, true, true},
    };
    for (const Case& c : cases) {
        const Danger d = danger(state_after(c.turn));
        EXPECT_EQ(d.health, c.health) << c.what;
        EXPECT_EQ(d.stress, c.stress) << c.what;
        EXPECT_EQ(d.suspicion, c.suspicion) << c.what;
        EXPECT_EQ(d.any(), c.health || c.stress || c.suspicion) << c.what;
    }
}

// Money is in danger when one more lost check would take more than the player has: the
// penalty grows by 20 per earlier one, the desk kit lowers it, and day 1 forgives the first.
TEST(Tension, MoneyIsInDangerBelowTheNextPenalty) {
    struct Case {
        const char* what;
        const char* mode;
        int day, money, penalties_before;
        bool grace_used;
        int fine_reduction;
        bool danger;
    };
    const Case cases[] = {
        {"first fine 30", "easy_7d", 2, 29, 0, true, 0, true},
        {"exactly the fine", "easy_7d", 2, 30, 0, true, 0, false},
        {"first fine 35 in normal", "normal_15d", 2, 34, 0, true, 0, true},
        {"third fine 75 in normal", "normal_15d", 8, 74, 2, true, 0, true},
        {"third fine paid", "normal_15d", 8, 75, 2, true, 0, false},
        {"desk kit takes 10 off", "normal_15d", 3, 25, 0, true, 10, false},
        {"day 1, grace unused", "easy_7d", 1, 0, 0, false, 0, false},
        {"day 1, grace used", "easy_7d", 1, 0, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        GameState s = state_after({.day = c.day, .money = c.money}, c.mode);
        s.flags.qte_money_penalty_count = c.penalties_before;
        if (c.grace_used) s.flags.day1_fail_used = true;
        if (c.fine_reduction > 0) s.active_day_mods["qte_fail_money_reduction"] = c.fine_reduction;
        EXPECT_EQ(danger(s).money, c.danger) << c.what;
    }
}

TEST(Tension, HandMadeRunsAddUpInTheReport) {
    SimulationReport report;
    // Shaky on day 1 (does not count for the shares), then at ease on every later turn.
    report.add(hand_made_run({{.day = 1, .stress = 95},
                              {.day = 2, .happiness = 95, .stress = 5},
                              {.day = 2, .happiness = 100, .stress = 0},
                              {.day = 3, .happiness = 90, .stress = 10}}));
    // Never at ease; nears collapse on day 3 and stays there, broke on the last turn.
    report.add(hand_made_run({{.day = 1},
                              {.day = 2, .happiness = 95, .stress = 20},
                              {.day = 3, .health = 9},
                              {.day = 3, .health = 5, .money = 10}}));
    // Calm all the way, never near an edge.
    report.add(hand_made_run({{.day = 1}, {.day = 2}}));

    const Json j = report_json(report);
    const Json& t = j["tension"];
    EXPECT_EQ(t["turns_from_day_2"], 7);
    EXPECT_DOUBLE_EQ(t["at_ease"].get<double>(), 3.0 / 7);
    EXPECT_DOUBLE_EQ(t["happiness_90"].get<double>(), 4.0 / 7);
    EXPECT_DOUBLE_EQ(t["stress_10"].get<double>(), 3.0 / 7);
    EXPECT_DOUBLE_EQ(t["in_danger"].get<double>(), 2.0 / 7);
    EXPECT_DOUBLE_EQ(t["danger_by_stat"]["health"].get<double>(), 2.0 / 7);
    EXPECT_DOUBLE_EQ(t["danger_by_stat"]["money"].get<double>(), 1.0 / 7);
    EXPECT_DOUBLE_EQ(t["danger_by_stat"]["stress"].get<double>(), 0.0);
    // Runs 1 (day 1) and 2 (day 3) were ever in danger; run 3 never.
    EXPECT_DOUBLE_EQ(t["runs_with_danger"].get<double>(), 2.0 / 3);
    EXPECT_DOUBLE_EQ(t["first_danger_day"].get<double>(), 2.0);

    const std::string table = report_table(report);
    EXPECT_NE(table.find("at ease 42.9%"), std::string::npos) << table;
    EXPECT_NE(table.find("in danger 28.6%"), std::string::npos) << table;
}

// Every yuan a played run ends with came in and went out through a named account.
TEST(Tension, PlayedRunsAccountForEveryYuan) {
    HeadlessGame game(test::source_dir());
    ASSERT_TRUE(game.ok()) << game.load_error();
    MoneyFlow seen;
    for (const char* mode : {"easy_7d", "normal_15d"}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            const RunResult run = game.play(mode, Policy::random, 0.5, seed);
            ASSERT_TRUE(run.error.empty()) << run.error;
            const MoneyFlow& m = run.tension.money;
            EXPECT_EQ(m.earned() - m.spent(), run.tension.money_at_end) << mode << " seed " << seed;
            EXPECT_EQ(m.salary, DAILY_SALARY * static_cast<long long>(run.days.size()))
                << mode << " seed " << seed;
            seen.merge(m);
        }
    }
    // The random player loses checks, shops, pays for weekends and takes the weekend job.
    EXPECT_GT(seen.boss_fines, 0);
    EXPECT_GT(seen.shop, 0);
    EXPECT_GT(seen.weekend_spent, 0);
    EXPECT_GT(seen.weekend_earned, 0);
}

}  // namespace
}  // namespace deskfish::sim
