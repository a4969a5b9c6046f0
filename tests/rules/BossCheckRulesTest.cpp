/*
 * Checks the rules around a boss check: whether one triggers, which mini-game it brings, which
 * excuses are offered and which line of text follows. An EventResolver works on the shared game
 * state and draws from a random source, so a test first arranges the state, then scripts the
 * draws, then makes the call. Scripted draws pin exact boundaries and table entries, while two
 * tests use a seeded StdRandom to check that the spread is even. Some text draws depend on lines
 * already shown, so those tests clear that record before each draw.
 */
#include "rules/EventResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "rules/EventTables.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"
#include "support/ScriptedRandom.h"

namespace deskfish {
namespace {

using Strings = std::vector<std::string>;
namespace tables = event_tables;

// Owns one state, log and scripted source, all wired into one resolver; tests that need another
// source build their own resolver on the same state.
class BossCheckRulesTest : public ::testing::Test {
protected:
    void SetUp() override { state.reset_for_new_game("easy_7d"); }

    // Pushes oldest first, so the last element ends up as the newest action.
    void history(const Strings& actions) {
        for (const auto& a : actions) state.push_recent_action(a);
    }

    MemoryLog log;
    GameState state{log};
    test::ScriptedRandom rnd;
    // Must stay below state, rnd and log, because it is constructed from all three.
    EventResolver events{state, rnd, log};
};

// ---------------------------------------------------------------- trigger chance

TEST_F(BossCheckRulesTest, ChanceAndTraceLine) {
    // suspicion, hemorrhoids and boss_check_mod are inputs; chance is the clamped probability that
    // is actually drawn against, while trace also shows the raw one.
    struct Case {
        const char* name;
        Strings history;  // ends with the current action
        int suspicion;
        bool hemorrhoids;
        double boss_check_mod;
        double chance;
        const char* trace;
    };
    // Pairs of rows isolate single terms. Toilet alone is -0.030 and toilet right after fake_work
    // is 0.070, so a streak of two adds 0.10. The -0.03 modifier turns 0.720 into 0.690. The final
    // value is held between 0.05 and 0.80: -0.030 is raised to 0.050 and 1.090 is cut to 0.800.
    const Case cases[] = {
        {"first browse", {"browse_phone"}, 0, false, 0, 0.15,
         "[BOSS CHECK] action=browse_phone  raw_prob=0.150  final_prob=0.150"},
        {"third browse in a row", {"browse_phone", "browse_phone", "browse_phone"}, 50, false, 0, 0.5,
         "[BOSS CHECK] action=browse_phone  raw_prob=0.500  final_prob=0.500"},
        {"two slacking then coworker", {"toilet", "fake_work", "chat_coworker"}, 30, false, 0, 0.16,
         "[BOSS CHECK] action=chat_coworker  raw_prob=0.160  final_prob=0.160"},
        {"two slacking in a row", {"work_hard", "fake_work", "toilet"}, 0, false, 0, 0.07,
         "[BOSS CHECK] action=toilet  raw_prob=0.070  final_prob=0.070"},
        {"one slacking after work", {"work_hard", "fake_work"}, 0, false, 0, 0.08,
         "[BOSS CHECK] action=fake_work  raw_prob=0.080  final_prob=0.080"},
        {"game, streak, full suspicion, hemorrhoids", {"toilet", "fake_work", "play_game"}, 100, true, 0, 0.72,
         "[BOSS CHECK] action=play_game  raw_prob=0.720  final_prob=0.720"},
        {"same with the desk-tidying buff", {"toilet", "fake_work", "play_game"}, 100, true, -0.03, 0.69,
         "[BOSS CHECK] action=play_game  raw_prob=0.690  final_prob=0.690"},
        {"first toilet clamps up", {"toilet"}, 0, false, 0, 0.05,
         "[BOSS CHECK] action=toilet  raw_prob=-0.030  final_prob=0.050"},
        {"big modifier clamps down", {"watch_video", "watch_video", "watch_video"}, 90, false, 0.5, 0.8,
         "[BOSS CHECK] action=watch_video  raw_prob=1.090  final_prob=0.800"},
        {"sick leave has no modifier", {"sick_leave"}, 10, false, 0, 0.08,
         "[BOSS CHECK] action=sick_leave  raw_prob=0.080  final_prob=0.080"},
        {"chat friend", {"chat_friend"}, 0, false, 0, 0.10,
         "[BOSS CHECK] action=chat_friend  raw_prob=0.100  final_prob=0.100"},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game("normal_15d");
        history(c.history);
        state.suspicion = c.suspicion;
        if (c.hemorrhoids) state.set_state("hemorrhoids");
        if (c.boss_check_mod != 0) state.active_day_mods["boss_check_mod"] = c.boss_check_mod;
        const std::string action = c.history.back();

        // The log is compared as a whole below, so lines from earlier rows and from the setup must
        // go first.
        log.clear();
        // Assigns into the existing object, which events was built with; this drops leftover
        // scripted draws and resets the call counters.
        rnd = test::ScriptedRandom{};
        // Zero lies below the lowest possible chance of 0.05, so each row triggers and reveals its
        // probability.
        rnd.then_uniform(0.0);
        const BossCheckResult hit = events.resolve_boss_check(action);
        ASSERT_TRUE(hit.triggered) << c.name;
        ASSERT_TRUE(hit.probability.has_value()) << c.name;
        EXPECT_NEAR(*hit.probability, c.chance, 1e-9) << c.name;
        EXPECT_EQ(log.lines(LogLevel::Info), Strings{c.trace}) << c.name;

        // A draw equal to the chance does not trigger, and a miss carries no probability.
        rnd = test::ScriptedRandom{};
        // Uses the returned value instead of c.chance, which may differ in the last bits and would
        // then miss the exact boundary.
        rnd.then_uniform(*hit.probability);
        // The draw sits on the boundary only if the first call left suspicion, history and
        // modifiers unchanged.
        const BossCheckResult miss = events.resolve_boss_check(action);
        EXPECT_FALSE(miss.triggered) << c.name;
        EXPECT_FALSE(miss.probability.has_value()) << c.name;
        EXPECT_EQ(rnd.uniform_calls, 1) << c.name;
    }
}

// Everything that raises the chance is set to a high value, so only the action itself can keep the
// check from happening.
TEST_F(BossCheckRulesTest, WorkHardNeverDrawsOrLogs) {
    state.suspicion = 100;
    state.set_state("hemorrhoids");
    state.active_day_mods["boss_check_mod"] = 0.9;
    history({"toilet", "toilet", "work_hard"});
    // Were a draw made after all, zero would turn it into a hit.
    rnd.default_uniform = 0.0;
    const BossCheckResult r = events.resolve_boss_check("work_hard");
    EXPECT_FALSE(r.triggered);
    EXPECT_EQ(rnd.uniform_calls, 0);
    // Looks through entries of every level for the trace prefix, since other messages are allowed
    // here.
    for (const auto& e : log.entries) EXPECT_EQ(e.line.find("[BOSS CHECK]"), std::string::npos);
}

// ---------------------------------------------------------------- mini-game type

// Remembers the bounds of every whole-number draw.
class RecordingRandom final : public Random {
public:
    double uniform() override { return 0.0; }
    // Returns next whatever the bounds are, so the test must choose a value inside the range it
    // expects to be asked for.
    int range(int lo, int hi) override {
        bounds.emplace_back(lo, hi);
        return next;
    }
    std::vector<std::pair<int, int>> bounds;
    int next = 0;
};

TEST_F(BossCheckRulesTest, TypeFollowsTheAccumulatedWeights) {
    RecordingRandom recorder;
    EventResolver picker{state, recorder, log};
    struct Case {
        int roll;
        const char* type;
    };
    // Each type owns 20 of the 100 rolls, and both ends of each block are tried. With running
    // totals 20, 40, 60, 80 and 100, roll 19 is still tap, while 20 is no longer below the first
    // total and gives choice.
    const Case cases[] = {{0, "tap"},      {19, "tap"},       {20, "choice"},    {39, "choice"}, {40, "excuse"},
                          {59, "excuse"},  {60, "drag_hide"}, {79, "drag_hide"}, {80, "rhythm"}, {99, "rhythm"}};
    // The last mode is not one of the three regular ones, and the same weights are expected for
    // it.
    for (const char* mode : {"easy_7d", "normal_15d", "hard_30d", "weekend_mode"}) {
        state.mode = mode;
        for (const Case& c : cases) {
            recorder.bounds.clear();
            recorder.next = c.roll;
            EXPECT_EQ(mini_game_id(picker.pick_qte_type()), c.type) << mode << " roll " << c.roll;
            // Guards the index below, and shows that one pick costs exactly one draw.
            ASSERT_EQ(recorder.bounds.size(), 1u);
            EXPECT_EQ(recorder.bounds[0], (std::pair<int, int>{0, 99})) << mode;
        }
    }
}

// With 50,000 draws and five types, about 10,000 of each are expected. The limits of 9,000 and
// 11,000 lie roughly eleven standard deviations away, so an even source stays well inside them.
TEST_F(BossCheckRulesTest, TypesComeUpEquallyOftenWithTheRealSource) {
    constexpr int draws = 50'000;
    for (const char* mode : {"easy_7d", "normal_15d", "hard_30d"}) {
        StdRandom real(20261230);
        EventResolver picker{state, real, log};
        state.mode = mode;
        std::map<std::string, int> seen;
        for (int i = 0; i < draws; ++i) ++seen[std::string(mini_game_id(picker.pick_qte_type()))];
        // A type that never came up would have no entry, and the loop below could not notice it.
        ASSERT_EQ(seen.size(), 5u) << mode;
        for (const auto& [type, n] : seen) {
            const double share = static_cast<double>(n) / draws;
            EXPECT_GT(share, 0.18) << mode << " " << type;
            EXPECT_LT(share, 0.22) << mode << " " << type;
        }
    }
}

// ---------------------------------------------------------------- excuse

TEST_F(BossCheckRulesTest, ExcusePayloadCorrectIndexFollowsTheShuffle) {
    // correct repeats the text of the right answer instead of its index, because the index moves
    // with the shuffle.
    struct Case {
        const char* action;
        std::array<const char*, 3> answers;  // stored order
        const char* correct;
    };
    // The right answer is stored first for the seven actions with their own list. The list shared
    // by sick_leave and the empty id has it second, so code that assumed the first entry would
    // fail there.
    const Case cases[] = {
        {"watch_video", {"我在看演示视频", "我在查资料", "同事刚找我确认事情"}, "我在看演示视频"},
        {"play_game", {"我在测操作反馈", "我在查资料", "我在回工作消息"}, "我在测操作反馈"},
        {"chat_coworker", {"同事刚找我对需求", "我在回朋友消息", "我在查资料"}, "同事刚找我对需求"},
        {"chat_friend", {"我在回客户消息", "我在看方案", "我在查资料"}, "我在回客户消息"},
        {"browse_phone", {"我在查工作群消息", "我在看文档", "我在整理思路"}, "我在查工作群消息"},
        {"fake_work", {"我在整理数据", "我在回工作消息", "我在核对事情"}, "我在整理数据"},
        {"toilet", {"我刚去上厕所了", "我刚出去拿了个东西", "我刚去打印东西了"}, "我刚去上厕所了"},
        {"sick_leave", {"我在整理数据", "我在查资料", "同事刚找我确认事情"}, "我在查资料"},
        {"", {"我在整理数据", "我在查资料", "同事刚找我确认事情"}, "我在查资料"},
    };
    // Position i shows stored answer order[i]. Under {2, 0, 1}, a right answer stored at 0 lands
    // at index 1, and one stored at 1 lands at index 2.
    const std::vector<std::vector<std::size_t>> orders = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0}};
    for (const Case& c : cases) {
        for (const auto& order : orders) {
            rnd = test::ScriptedRandom{};
            rnd.then_permutation(order);
            const ExcusePayload p = events.get_excuse_payload(c.action);
            const Strings expected{c.answers[order[0]], c.answers[order[1]], c.answers[order[2]]};
            EXPECT_EQ(p.options, expected) << c.action;
            // Both bounds are asserted first, since a negative index would become a huge one in
            // the cast below.
            ASSERT_GE(p.correct, 0);
            ASSERT_LT(p.correct, 3);
            EXPECT_EQ(p.options[static_cast<std::size_t>(p.correct)], c.correct) << c.action;
            EXPECT_EQ(p.action_id, c.action);
        }
    }
}

TEST_F(BossCheckRulesTest, ExcuseShuffleIsUniformWithTheRealSource) {
    constexpr int draws = 30'000;
    StdRandom real(7);
    EventResolver shuffler{state, real, log};
    // One action stores its right answer first and the other second, so both starting places are
    // covered.
    for (const char* action : {"toilet", "sick_leave"}) {
        std::array<int, 3> at{};
        std::map<Strings, int> orders;
        for (int i = 0; i < draws; ++i) {
            const ExcusePayload p = shuffler.get_excuse_payload(action);
            ++at[static_cast<std::size_t>(p.correct)];
            ++orders[p.options];
        }
        // Each position should hold the right answer about 10,000 times; 9,000 to 11,100 is
        // accepted.
        for (int n : at) {
            EXPECT_GT(n, draws * 0.30) << action;
            EXPECT_LT(n, draws * 0.37) << action;
        }
        // Even positions alone are not enough: a shuffle that merely rotated the list would pass
        // the check above, yet produce three orders instead of six. Each order is expected about
        // 5,000 times.
        ASSERT_EQ(orders.size(), 6u) << action;
        for (const auto& [order, n] : orders) {
            EXPECT_GT(n, draws * 0.15) << action;
            EXPECT_LT(n, draws * 0.185) << action;
        }
    }
}

TEST_F(BossCheckRulesTest, ExcuseReasonPicksTheRightPool) {
    struct Case {
        const char* action;
        bool success;
        tables::Lines pool;
    };
    // Reads the pool from the action table itself, so rewording a line needs no change here.
    const auto fail_pool = [](const char* action) { return action_row(action).excuse_fail; };
    // A win uses one common pool for all actions. A loss uses the action's own pool, and
    // sick_leave and the empty id fall back to the common losing lines.
    const Case cases[] = {
        {"watch_video", true, mini_game_lines::EXCUSE_WIN},
        {"sick_leave", true, mini_game_lines::EXCUSE_WIN},
        {"watch_video", false, fail_pool("watch_video")},
        {"toilet", false, fail_pool("toilet")},
        {"fake_work", false, fail_pool("fake_work")},
        {"sick_leave", false, mini_game_lines::EXCUSE_LOSE},
        {"", false, mini_game_lines::EXCUSE_LOSE},
    };
    for (const Case& c : cases) {
        // Tries the first and last line of the pool; an empty pool would make size() - 1 wrap
        // around, so each pool needs at least one line.
        for (std::size_t i : {std::size_t{0}, c.pool.size() - 1}) {
            rnd = test::ScriptedRandom{};
            rnd.then_range(static_cast<int>(i));
            state.lines_shown.clear();  // every line left, as on a new day
            EXPECT_EQ(events.get_excuse_reason(c.action, c.success), c.pool[i]) << c.action << " " << c.success;
        }
    }
}

TEST_F(BossCheckRulesTest, ResultTextDrawsFromTheGamesOwnPool) {
    for (const MiniGameRow& row : MINI_GAME_ROWS) {
        for (const bool success : {true, false}) {
            const tables::Lines pool = success ? row.win_lines : row.lose_lines;
            for (std::size_t i : {std::size_t{0}, pool.size() - 1}) {
                rnd = test::ScriptedRandom{};
                rnd.then_range(static_cast<int>(i));
                // Lines already shown would shorten the choice, and roll i would no longer mean
                // pool[i].
                state.lines_shown.clear();
                EXPECT_EQ(events.get_result_text(row.game, success), pool[i]) << row.id << " " << success;
                EXPECT_EQ(rnd.range_calls, 1) << row.id;
            }
        }
    }
}

// Despite the name, no filtering takes place: work_hard is returned when it is newest, and an
// empty history gives an empty string.
TEST_F(BossCheckRulesTest, LastSlackActionIsTheNewestRecentAction) {
    EXPECT_EQ(events.get_last_slack_action(), "");
    history({"toilet", "work_hard"});
    EXPECT_EQ(events.get_last_slack_action(), "work_hard");
}

}  // namespace
}  // namespace deskfish
