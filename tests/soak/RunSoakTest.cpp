// Random runs of each mode, played through the same screen logic the game uses, with the
// run's invariants checked after every turn. DESKFISH_SOAK_RUNS sets the runs per mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <fmt/format.h>

#include "HeadlessGame.h"
#include "rules/AchievementResolver.h"
#include "rules/EndingResolver.h"
#include "rules/GameState.h"
#include "rules/WorkDay.h"
#include "screens/GameScreen.h"
#include "support/TempDir.h"

namespace deskfish::sim {
namespace {

// Plays a batch of seeded runs for one mode on a single HeadlessGame and judges them at two
// points. During a run the game calls back after a turn, and turn_violation turns the state into a
// message or an empty string. After the run the test looks at the RunResult and at the state the
// game still holds, which has to be read before the next play. The first bad run ends the case,
// and its message carries the mode, seed, policy and luck needed to play it again.
int runs_per_mode() {
    const char* text = std::getenv("DESKFISH_SOAK_RUNS");
    // An unset variable, text that does not start with a number, zero and a negative count all end
    // at the default: "abc" reads as 0 and so gives 150 runs.
    const int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 150;
}

// The first broken invariant of a turn, or empty.
std::string turn_violation(const GameState& s, int turn) {
    struct Stat {
        const char* name;
        int value;
    };
    const Stat stats[] = {{"happiness", s.happiness},
                          {"stress", s.stress},
                          {"suspicion", s.suspicion},
                          {"health", s.health},
                          {"coworker_affinity", s.coworker_affinity},
                          {"friend_affinity", s.friend_affinity}};
    for (const Stat& stat : stats) {
        if (stat.value < GameState::STAT_MIN || stat.value > GameState::STAT_MAX)
            return fmt::format("turn {}: {} = {}", turn, stat.name, stat.value);
    }
    if (s.money < 0) return fmt::format("turn {}: money = {} after the finish step", turn, s.money);
    // A completed run ends on max_days + 1, yet that value counts as broken here, so the callback
    // has to see the state before the last day is closed.
    if (s.current_day < 1 || s.current_day > s.max_days)
        return fmt::format("turn {}: day {} outside 1..{}", turn, s.current_day, s.max_days);
    if (s.is_15d_weekend_start(s.current_day))
        return fmt::format("turn {}: a work turn on weekend day {}", turn, s.current_day);
    // A turn begun shortly before closing may run over by up to one step. The lower bound is
    // strict because a turn must have moved the clock on from the start hour.
    const int last_hour = WORK_END_HOUR + s.hour_step();
    if (s.current_hour <= WORK_START_HOUR || s.current_hour > last_hour)
        return fmt::format("turn {}: hour {} after a turn, outside {}..{}", turn, s.current_hour,
                           WORK_START_HOUR + 1, last_hour);
    std::set<std::string> seen;
    for (const std::string& id : s.achievements) {
        if (!seen.insert(id).second)
            return fmt::format("turn {}: achievement {} held twice", turn, id);
    }
    return {};
}

struct SoakCase {
    const char* mode;
    std::uint64_t seed_base;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.mode << " from seed " << c.seed_base; }

class RunSoak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(RunSoak, EveryTurnKeepsTheRunsInvariantsAndEveryRunEndsOnceWithACataloguedEnding) {
    const SoakCase& c = GetParam();
    HeadlessGame game(test::source_dir());
    ASSERT_TRUE(game.ok()) << game.load_error();
    const Policy policies[] = {Policy::random,   Policy::cautious, Policy::slacker,
                               Policy::greedy,   Policy::faker,    Policy::streamer,
                               Policy::wellness, Policy::diligent, Policy::loo};
    const int runs = runs_per_mode();
    std::set<std::string> endings_seen;

    for (int i = 0; i < runs; ++i) {
        const std::uint64_t seed = c.seed_base + static_cast<std::uint64_t>(i);
        // Nine policies and eleven luck steps share no factor, so runs 0 to 98 meet every pair
        // once and run 99 starts over. Run 9, for example, is the random policy again, now with
        // luck 0.9 instead of 0.0.
        const Policy policy = policies[i % std::size(policies)];
        // Mini-game luck spread from hopeless to flawless.
        const double qte_win = (i % 11) / 10.0;
        std::string violation;
        int turn = 0;
        // The callback only records, since an ASSERT inside it would leave the lambda and not the
        // test. Once a violation is held, later turns are counted but no longer checked, so the
        // message names the turn that broke first.
        const RunResult run = game.play(c.mode, policy, qte_win, seed, [&](const GameState& s) {
            ++turn;
            if (violation.empty()) violation = turn_violation(s, turn);
        });
        const std::string where =
            fmt::format("{} seed {} policy {} qte-win {:.1f}", c.mode, seed, policy_name(policy), qte_win);
        ASSERT_EQ(violation, "") << where;
        ASSERT_EQ(run.error, "") << where;
        ASSERT_EQ(run.end_screens, 1) << where;
        ASSERT_NE(EndingResolver::find_ending(run.ending_id), nullptr)
            << where << " ending '" << run.ending_id << "'";
        ASSERT_EQ(run.log_errors, 0) << where << ": " << run.first_log_error;

        // One popup per achievement the turns unlocked: none missed, none shown twice.
        ASSERT_EQ(run.popups_shown, run.achievements_before_ending) << where;
        std::set<std::string> unlocked;
        for (const std::string& id : run.achievements) {
            ASSERT_TRUE(unlocked.insert(id).second) << where << ": " << id << " unlocked twice";
            ASSERT_NE(AchievementResolver::find_achievement(id), nullptr) << where << ": " << id;
        }
        const GameState& end = *game.services().state;
        // An upper limit and not an exact count, because a run can be cut short.
        ASSERT_LE(run.turns, end.max_days * end.actions_per_day()) << where;
        // A run that was not cut short plays every work day.
        if (!EndingResolver::is_game_over(run.ending_id)) {
            // With max_days 5, a run played to its end stands on day 6.
            ASSERT_EQ(end.current_day, end.max_days + 1) << where;
        }
        endings_seen.insert(run.ending_id);
    }
    // Random play over this many runs reaches more than the game-over endings.
    if (runs >= 100) {
        // A smaller count set through the environment is not held to this.
        EXPECT_GE(endings_seen.size(), 4u) << c.mode;
    }
}

// At the default 150 runs the seeds are 1000 to 1149, 2000000 to 2000149 and 4000000 to 4000149,
// so no two modes share a seed.
INSTANTIATE_TEST_SUITE_P(Modes, RunSoak,
                         ::testing::Values(SoakCase{"easy_7d", 1000},
                                           SoakCase{"normal_15d", 2000000},
                                           SoakCase{"hard_30d", 4000000}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace deskfish::sim
