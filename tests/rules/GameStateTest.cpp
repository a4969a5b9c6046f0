#include "rules/GameState.h"

#include <gtest/gtest.h>

#include "rules/Log.h"

namespace deskfish {
namespace {

class GameStateTest : public ::testing::Test {
protected:
    MemoryLog log;
    GameState state{log};
};

TEST_F(GameStateTest, NewEasyRunStartsWithItsNumbers) {
    state.reset_for_new_game("easy_7d");
    EXPECT_EQ(state.max_days, 5);
    EXPECT_EQ(state.stress, 40);
    EXPECT_EQ(state.happiness, 50);
    EXPECT_EQ(state.health, 80);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.suspicion, 0);
    EXPECT_EQ(state.coworker_affinity, 30);
    EXPECT_EQ(state.friend_affinity, 50);
    EXPECT_EQ(state.fish_proficiency, 0);
    EXPECT_EQ(state.unlocked_actions,
              (std::vector<std::string>{"work_hard", "fake_work", "chat_coworker", "browse_phone", "toilet"}));
    EXPECT_TRUE(log.contains(LogLevel::Info, "GameState: 新游戏开始，模式=easy_7d，共5天"));
}

TEST_F(GameStateTest, ModeTable) {
    struct Case {
        const char* mode;
        int days, step, per_day;
    };
    for (const Case c : {Case{"easy_7d", 5, 1, 8}, Case{"normal_15d", 15, 2, 4}, Case{"hard_30d", 30, 1, 8},
                         Case{"weird", 7, 1, 8}}) {
        state.reset_for_new_game(c.mode);
        EXPECT_EQ(state.max_days, c.days) << c.mode;
        EXPECT_EQ(state.hour_step(), c.step) << c.mode;
        EXPECT_EQ(state.actions_per_day(), c.per_day) << c.mode;
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "GameState: 未知模式 'weird'，使用默认值"));
}

TEST_F(GameStateTest, NewGameClearsThePreviousRun) {
    state.reset_for_new_game("normal_15d");
    state.flags.ending_type = "fired";
    state.push_recent_action("toilet");
    state.set_state("tense");
    state.reset_for_new_game("easy_7d");
    EXPECT_EQ(state.flags, RunFlags{});
    EXPECT_TRUE(state.recent_actions.empty());
    EXPECT_TRUE(state.states.empty());
}

TEST_F(GameStateTest, RecentActionsKeepTwentyButCountAll) {
    for (int i = 0; i < 21; ++i) state.push_recent_action(i == 0 ? "work_hard" : "toilet");
    EXPECT_EQ(state.recent_actions.size(), 20u);
    EXPECT_EQ(state.recent_actions.front(), "toilet");
    EXPECT_EQ(state.action_total_counts["toilet"] + state.action_total_counts["work_hard"], 21);
}

TEST_F(GameStateTest, StreakCounts) {
    for (const char* a : {"toilet", "toilet", "fake_work", "toilet"}) state.push_recent_action(a);
    EXPECT_EQ(state.action_streak_counts["toilet"], 1);
    EXPECT_EQ(state.action_streak_counts["fake_work"], 1);
    state.clear_for_new_run();
    for (int i = 0; i < 3; ++i) state.push_recent_action("toilet");
    EXPECT_EQ(state.action_streak_counts["toilet"], 3);
}

TEST_F(GameStateTest, ConsecutiveShopNights) {
    for (int day : {2, 3, 4}) {
        state.current_day = day;
        state.record_shop_purchase("bubble_tea", 10);
    }
    EXPECT_EQ(state.flags.shop_consecutive_nights.value_or(0), 3);
    state.record_shop_purchase("bubble_tea", 10);
    EXPECT_EQ(state.flags.shop_consecutive_nights.value_or(0), 3);
    EXPECT_EQ(state.flags.shop_total_spent.value_or(0), 40);
    EXPECT_EQ(state.shop_purchase_counts["bubble_tea"], 4);

    state.clear_for_new_run();
    state.current_day = 6;
    state.record_shop_purchase("x", 1);
    state.current_day = 8;
    state.record_shop_purchase("x", 1);
    EXPECT_EQ(state.flags.shop_consecutive_nights.value_or(0), 1);
}

TEST_F(GameStateTest, StatStatesByMode) {
    struct Case {
        const char* mode;
        int stress;
        std::vector<std::string> expected;
    };
    for (const auto& c : {Case{"normal_15d", 50, {"tense"}},
                          Case{"normal_15d", 80, {"tense", "anxious", "breakdown"}},
                          Case{"easy_7d", 80, {"tense", "anxious"}},
                          Case{"easy_7d", 100, {"tense", "anxious", "breakdown", "burnout"}},
                          Case{"easy_7d", 59, {}}}) {
        state.reset_for_new_game(c.mode);
        state.stress = c.stress;
        state.refresh_stat_states();
        std::vector<std::string> got;
        for (const auto& [id, on] : state.states) got.push_back(id);
        EXPECT_EQ(got, c.expected) << c.mode << " stress " << c.stress;
    }
    state.happiness = 0;
    state.refresh_stat_states();
    EXPECT_TRUE(state.has_state("depressed"));
}

TEST_F(GameStateTest, RemovingAStateAlsoDropsItFromALoadedActiveList) {
    state.set_state("tense");
    state.set_state("guilty");
    state.active_states = {"tense", "guilty", "tense"};  // as an old save may hold it
    state.remove_state("tense");
    EXPECT_FALSE(state.has_state("tense"));
    EXPECT_TRUE(state.has_state("guilty"));
    EXPECT_EQ(state.active_states, std::vector<std::string>{"guilty"});

    // Listed but not set: the list still loses it.
    state.active_states = {"tired"};
    state.remove_state("tired");
    EXPECT_TRUE(state.active_states.empty());
    EXPECT_TRUE(state.has_state("guilty"));
}

TEST_F(GameStateTest, AdjustStatDeltaThroughDayMods) {
    EXPECT_EQ(state.adjust_stat_delta("stress", 9), 9);  // no mods: unchanged
    state.active_day_mods = {{"stress_gain_reduction", 3}, {"suspicion_gain_reduction", 2},
                             {"content_suspicion_reduction", 2}, {"health_loss_reduction", 3}};
    struct Case {
        const char* stat;
        int delta;
        const char* action;
        int expected;
    };
    for (const Case c : {Case{"stress", 2, "", 0}, Case{"stress", -5, "", -5}, Case{"suspicion", 5, "fake_work", 3},
                         Case{"suspicion", 5, "watch_video", 1}, Case{"suspicion", 5, "browse_phone", 1},
                         Case{"health", -2, "", 0}, Case{"health", -8, "", -5}, Case{"health", 4, "", 4},
                         Case{"money", -7, "", -7}}) {
        EXPECT_EQ(state.adjust_stat_delta(c.stat, c.delta, c.action), c.expected) << c.stat << c.delta << c.action;
    }
}

TEST_F(GameStateTest, TimedBuffActsOnItsWorkDays) {
    state.add_timed_buff("desk_kit", "桌面套装", 2, {{"boss_check_mod", -0.05}}, {{"stress", -4}});
    state.add_timed_buff("none", "无", 0, {});
    EXPECT_FALSE(state.timed_buffs.contains("none"));
    for (int day = 0; day < 2; ++day) {
        const Effects start = state.prepare_workday_mods();
        EXPECT_EQ(start.at("stress"), -4);
        EXPECT_DOUBLE_EQ(state.get_day_mod("boss_check_mod"), -0.05);
    }
    EXPECT_TRUE(state.timed_buffs.empty());
    EXPECT_TRUE(state.prepare_workday_mods().empty());
}

TEST_F(GameStateTest, QueuedNextDayModsAddUpForOneDay) {
    state.queue_next_day_mods({{"stress_gain_reduction", 3}});
    state.queue_next_day_mods({{"stress_gain_reduction", 3}});
    state.prepare_workday_mods();
    EXPECT_EQ(state.get_day_mod("stress_gain_reduction"), 6);
    state.prepare_workday_mods();
    EXPECT_EQ(state.get_day_mod("stress_gain_reduction"), 0);
}

TEST_F(GameStateTest, LostBossCheckStress) {
    state.stress = 0;
    for (int expected : {3, 6, 12}) {
        const int before = state.stress;
        ++state.qte_fail_count;
        state.apply_qte_fail_stress();
        EXPECT_EQ(state.stress - before, expected);
    }
    state.active_day_mods = {{"qte_fail_stress_reduction", 2}};
    const int before = state.stress;
    ++state.qte_fail_count;
    state.apply_qte_fail_stress();
    EXPECT_EQ(state.stress - before, 10);
}

TEST_F(GameStateTest, FifteenDayCalendar) {
    state.reset_for_new_game("normal_15d");
    for (int day = 1; day <= 15; ++day) {
        const bool weekend = day == 6 || day == 11;
        EXPECT_EQ(state.is_15d_work_day(day), !weekend) << day;
        EXPECT_EQ(state.is_15d_weekend_start(day), weekend) << day;
    }
    state.reset_for_new_game("easy_7d");
    for (int day = 1; day <= 15; ++day) {
        EXPECT_FALSE(state.is_15d_work_day(day));
        EXPECT_FALSE(state.is_15d_weekend_start(day));
    }
}

TEST_F(GameStateTest, MapFormRoundTripsThroughJsonText) {
    state.reset_for_new_game("normal_15d");
    state.current_day = 7;
    state.current_hour = 13;
    state.money = 345;
    state.stress = 77;
    state.push_recent_action("toilet");
    state.push_recent_action("toilet");
    state.set_state("tense");
    state.set_state("guilty");
    state.achievements = {"a", "b"};
    state.flags.shop_last_shown_day = Json{{"bubble_tea", 3}};
    state.flags.ending_type = "fired";
    state.queue_next_day_effects({{"stress", -3}});
    state.queue_next_day_mods({{"qte_time_bonus", 0.3}});
    state.active_day_mods = {{"qte_time_bonus", 0.5}, {"boss_check_mod", -0.1}};
    state.add_timed_buff("desk_kit", "桌面套装", 3, {{"qte_time_bonus", 0.3}}, {{"happiness", 2}});
    state.shop_purchase_counts["bubble_tea"] = 2;
    state.week_qte_fail_count = 2;

    const Json before = state.to_dict();
    GameState restored(log);
    restored.from_dict(Json::parse(dump_sorted(before)));
    const Json after = restored.to_dict();
    // The file sorts keys, so compare as unordered JSON: same fields, same values.
    EXPECT_EQ(nlohmann::json::parse(before.dump()), nlohmann::json::parse(after.dump()));
    EXPECT_EQ(after.begin().key(), "mode");  // top-level fields keep the table's order
    EXPECT_DOUBLE_EQ(restored.timed_buffs.at("desk_kit").mods.at("qte_time_bonus"), 0.3);
    EXPECT_TRUE(log.contains(LogLevel::Info, "GameState: 状态已从存档恢复，模式=normal_15d，第7天"));
}

// Every field set, with values that depend on `n`, so two states differ everywhere.
GameState filled(Log& log, int n) {
    GameState s(log);
    s.reset_for_new_game(n % 2 ? "normal_15d" : "easy_7d");
    s.current_day = 2 + n;
    s.current_hour = 9 + n;
    s.is_weekend = n % 2 == 1;
    s.money = 100 * n;
    s.happiness = 10 + n;
    s.health = 20 + n;
    s.suspicion = 30 + n;
    s.stress = 40 + n;
    s.coworker_affinity = 50 + n;
    s.friend_affinity = 60 + n;
    s.fish_proficiency = 70 + n;
    s.active_states.assign(static_cast<std::size_t>(n + 1), "tense");
    s.inventory = Json{{"bubble_tea", n}, {n % 2 ? "cushion" : "desk_kit", Json::array({1, n})}};
    s.achievements.assign(static_cast<std::size_t>(n), "common_toilet_1");
    for (int i = 0; i < n + 2; ++i) s.push_recent_action(i % 2 ? "toilet" : "browse_phone_and_more");
    s.recent_option_history = Json::array({Json::array({"work_hard", std::to_string(n)})});
    s.qte_success_count = n + 1;
    s.qte_fail_count = n + 2;
    s.near_miss_count = n + 3;
    s.flags.route_work_hard_done = n % 2 == 0;
    const Json shown{{"small_snack", n}, {"long key of a flag", "值"}};
    if (n % 2)
        s.flags.shop_last_shown_day = shown;
    else
        s.flags.other["other"] = shown;
    for (int i = 0; i < n; ++i) s.flags.other["extra_" + std::to_string(i)] = Json::array({i, "文字 long enough"});
    s.queue_next_day_effects({{"stress", -n}});
    s.queue_next_day_mods({{"qte_time_bonus", 0.25 * n}});
    s.active_day_mods = {{"boss_check_mod", -0.1 * n}};
    s.add_timed_buff("desk_kit", "桌面套装", n + 1, {{"qte_time_bonus", 0.3}}, {{"happiness", n}});
    s.week_qte_fail_count = n + 4;
    s.shop_purchase_counts["bubble_tea"] = n + 5;
    s.set_state(n % 2 ? "guilty" : "tired");
    for (int i = 0; i < n; ++i) s.other_fields["future_" + std::to_string(i)] = Json{{"n", i}};
    return s;
}

// Whatever the target held before, a copy is the source exactly, key order included.
TEST_F(GameStateTest, CopyAssignmentGivesTheSourceWhateverTheTargetHeld) {
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{1, 4}, {4, 1}, {3, 3}, {0, 5}, {2, 0}}) {
        SCOPED_TRACE(std::to_string(from) + " over " + std::to_string(to));
        const GameState source = filled(log, from);
        GameState target = filled(log, to);
        target = source;
        EXPECT_EQ(target.to_dict().dump(), source.to_dict().dump());
        EXPECT_EQ(target.to_dict().dump(), GameState(source).to_dict().dump());
        // Later changes to the copy leave the source alone.
        target.flags.route_work_hard_done = !target.flags.route_work_hard_done;
        target.inventory.clear();
        EXPECT_EQ(source.to_dict().dump(), filled(log, from).to_dict().dump());
    }
}

TEST_F(GameStateTest, FromEmptyMapUsesRestoreDefaults) {
    state.reset_for_new_game("easy_7d");
    state.from_dict(Json::object());
    EXPECT_EQ(state.mode, "");
    EXPECT_EQ(state.max_days, 7);
    EXPECT_EQ(state.stress, 20);
    EXPECT_TRUE(state.unlocked_actions.empty());
}

TEST_F(GameStateTest, FromDictToleratesWrongTypes) {
    state.from_dict(Json::parse(R"({"mode": 5, "money": "lots", "stress": 1e300, "health": -0.0,
        "states": [1], "flags": "x", "timed_buffs": {"a": 3, "b": {"days": "2"}}})"));
    EXPECT_EQ(state.mode, "");
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.stress, std::numeric_limits<int>::max());
    EXPECT_EQ(state.health, 0);
    EXPECT_TRUE(state.states.empty());
    EXPECT_EQ(state.flags, RunFlags{});
    EXPECT_EQ(state.timed_buffs.size(), 1u);
}

}  // namespace
}  // namespace deskfish
