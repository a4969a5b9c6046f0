// Byte-for-byte checks of what the game produces over seeded runs: the simulator's report,
// every call the screens make to their views (log lines included) and the run-save text.
// Each compares with a committed file; tests/golden/README.md says when to rewrite them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GoldenFile.h"
#include "HeadlessGame.h"
#include "Simulation.h"
#include "Transcript.h"
#include "rules/Clock.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

// Every mode and policy, with the run's time left out (it is the only thing that may move).
TEST(Golden, SimulatorOutput) {
    std::string text;
    for (const std::string_view mode : sim::MODES) {
        for (const sim::Policy policy : sim::POLICIES) {
            sim::SimulateOptions options;
            options.mode = std::string(mode);
            options.runs = 150;
            options.policy = policy;
            options.qte_win = 0.6;
            options.jobs = 4;
            options.seed = 3;
            options.resources = DESKFISH_SOURCE_DIR;
            std::string error;
            const sim::SimulationReport report = sim::simulate(options, error);
            ASSERT_TRUE(error.empty()) << error;
            Json json = sim::report_json(report);
            json.erase("seconds");
            json.erase("turns_per_second");
            text += "== " + options.mode + " " + sim::policy_name(policy) + "\n";
            text += json.dump(2) + "\n";
        }
    }
    EXPECT_TRUE(golden::matches_golden("simulator.txt", text));
}

// Seeded runs of every mode through the real screens: the options, HUD, result panels,
// evenings, mini-games, popups and endings, exactly as the views are handed them.
TEST(Golden, ScreenTranscript) {
    sim::HeadlessGame game(DESKFISH_SOURCE_DIR);
    ASSERT_TRUE(game.ok()) << game.load_error();
    sim::Transcript transcript;
    game.set_transcript(&transcript);
    const sim::Policy policies[] = {sim::Policy::random, sim::Policy::cautious,
                                    sim::Policy::slacker, sim::Policy::faker};
    // One file per mode and policy keeps each under a size git and a reviewer handle well.
    for (const std::string_view mode : sim::MODES) {
        for (const sim::Policy policy : policies) {
            std::string text;
            for (const std::uint64_t seed : {11u, 12u, 13u}) {
                transcript.clear();
                const sim::RunResult run =
                    game.play(std::string(mode), policy, 0.6, seed);
                ASSERT_TRUE(run.error.empty()) << run.error;
                text += "=== " + std::string(mode) + " " + sim::policy_name(policy) + " seed " +
                        std::to_string(seed) + " ending " + run.ending_id + "\n";
                text += transcript.text();
            }
            EXPECT_TRUE(golden::matches_golden("transcript/" + std::string(mode) + "_" +
                                                   sim::policy_name(policy) + ".txt",
                                               text));
        }
    }
    game.set_transcript(nullptr);
}

// The run-save text as SaveManager writes it: for `state`, under a fixed clock.
std::string save_text_of(const GameState& state) {
    NullLog log;
    GameState bound(log);
    bound = state;
    test::MemoryFiles files;
    ManualClock clock;
    SaveManager saves(bound, files, clock, log);
    if (!saves.save_run()) return "(save failed)\n";
    return files.files.at(SaveManager::RUN_FILE) + "\n";
}

// Save documents as a player's disk may hold them: each is loaded, and what loading said and
// what the next save writes are kept. These hold what the loader keeps, drops and bounds.
struct SaveDocument {
    const char* name;
    const char* text;
};

const SaveDocument SAVE_DOCUMENTS[] = {
    {"bare state", R"({"version": 1, "mode": "normal_15d", "day": 3, "state": {"mode": "normal_15d"}})"},
    {"no mode", R"({"version": 1, "state": {"current_day": 4}})"},
    {"state is no object", R"({"version": 1, "state": [1, 2]})"},
    {"newer version", R"({"version": 2, "state": {"mode": "easy_7d"}})"},
    {"unknown mode and ids", R"({"version": 1, "state": {
        "mode": "endless_99d", "max_days": 99, "current_day": 12, "current_hour": 13,
        "active_states": ["guilty", "no_such_state", 7, null],
        "achievements": ["first_fish", "no_such_achievement"],
        "unlocked_actions": ["toilet", "no_such_action", ""],
        "action_total_counts": {"toilet": 3, "no_such_action": 2, "work_hard": "x"},
        "action_streak_counts": {"toilet": 2.7},
        "daily_action_counts": {"fake_work": -4},
        "recent_actions": ["toilet", "no_such_action"],
        "recent_option_history": [["toilet", "work_hard"], "odd", 3],
        "states": {"guilty": true, "tired": false, "no_such_state": 1, "odd": "yes"},
        "shop_purchase_counts": {"coffee": 1, "no_such_item": 9}}})"},
    {"numbers past their bounds", R"({"version": 1, "state": {
        "mode": "hard_30d", "money": 99999999999, "happiness": 250, "health": -40,
        "suspicion": 101, "stress": -1, "coworker_affinity": 1000, "friend_affinity": -1000,
        "fish_proficiency": 5000, "current_day": -3, "current_hour": 9999999,
        "qte_success_count": 2e12, "qte_fail_count": -2e12, "near_miss_count": 1.9,
        "week_qte_fail_count": "7",
        "night_shop_next_day_bonus": {"happiness": 1e15, "money": -3.5},
        "night_shop_next_day_mods": {"qte_time_bonus": 0.3, "big": 1e300},
        "active_day_mods": {"salary_bonus": 20, "stress_mult": 0.75, "neg": -5e9},
        "stat_history": [{"day": 1, "hour": 9, "money": 5, "happiness": 500, "health": -5,
                          "suspicion": 50, "stress": 20}, "odd", {"day": 2}]}})"},
    {"flags and inventory of every kind", R"({"version": 1, "state": {
        "mode": "normal_15d", "is_weekend": true,
        "flags": {"route_gamer_stage": 2, "last_excuse": "开会", "boss_checks_today": "two",
                  "no_such_flag": {"nested": [1, 2.5, null, true]}, "big": 1e20,
                  "toilet_streak_peak": 3.5, "fired_warning": false},
        "inventory": {"coffee": 2, "note": "便签", "deep": {"a": {"b": [1e18]}}}}})"},
    {"timed buffs", R"({"version": 1, "state": {
        "mode": "normal_15d",
        "timed_buffs": {
            "gym": {"name": "健身卡", "days": 2, "mods": {"stress_mult": 0.75},
                    "start_effects": {"health": 3}},
            "no_name": {"days": 1},
            "odd": "not a buff",
            "long": {"name": "x", "days": 99999999, "mods": {"a": 5e9},
                     "start_effects": {"stress": 2.5, "bad": "x"}}}}})"},
    {"awkward text", R"({"version": 1, "state": {
        "mode": "easy_7d\n\"quoted\" \\ \u0001 🐟",
        "achievements": ["tab\there", "\u2028"],
        "flags": {"text": "\u0000nul", "\ud83d\udc1f": "fish key"}}})"},
    {"wrong types everywhere", R"({"version": 1, "state": {
        "mode": "normal_15d", "max_days": "15", "current_day": true, "is_weekend": "yes",
        "money": [1], "active_states": "guilty", "inventory": [1], "flags": [1],
        "action_total_counts": [1], "recent_option_history": {"a": 1},
        "timed_buffs": [1], "states": ["guilty"], "stat_history": {"day": 1}}})"},
};

TEST(Golden, SaveText) {
    std::string text;
    NullLog log;

    // A new run of each mode, before its first turn.
    for (const std::string_view mode : sim::MODES) {
        GameState fresh(log);
        fresh.reset_for_new_game(std::string(mode));
        text += "=== new " + std::string(mode) + "\n" + save_text_of(fresh);
    }

    // States taken from seeded runs every few turns, where the runs stand mid-way.
    sim::HeadlessGame game(DESKFISH_SOURCE_DIR);
    ASSERT_TRUE(game.ok()) << game.load_error();
    for (const std::string_view mode : sim::MODES) {
        for (const sim::Policy policy : {sim::Policy::random, sim::Policy::slacker,
                                         sim::Policy::wellness}) {
            int turn = 0;
            const auto after_turn = [&](const GameState& s) {
                if (++turn % 9 != 0) return;
                text += "=== " + std::string(mode) + " " + sim::policy_name(policy) + " turn " +
                        std::to_string(turn) + "\n" + save_text_of(s);
            };
            const sim::RunResult run = game.play(std::string(mode), policy, 0.6, 5, after_turn);
            ASSERT_TRUE(run.error.empty()) << run.error;
        }
    }

    // Documents a disk may hold, through a load and the save after it.
    for (const SaveDocument& doc : SAVE_DOCUMENTS) {
        std::vector<std::string> problems;
        const bool loaded = game.load_run_text(doc.text, problems);
        text += "=== load " + std::string(doc.name) + (loaded ? ": loaded\n" : ": refused\n");
        for (const std::string& line : problems) text += "problem: " + line + "\n";
        if (loaded) text += save_text_of(*game.services().state);
    }
    EXPECT_TRUE(golden::matches_golden("save_text.txt", text));
}

}  // namespace
}  // namespace deskfish
