#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rules/MiniGames.h"

namespace deskfish {

// The difficulty modes. Saves, the menu and logs name them by their id; the rules ask the
// mode's row.
enum class Mode : std::uint8_t { easy_7d, normal_15d, hard_30d, unknown };

// A mini-game's speed in the rhythm game.
struct RhythmSettings {
    int beats;
    double interval;
    double hit_window;
    double start_delay;
    double first_bonus;
};

// Every fact that differs by mode, one row per mode.
struct ModeRow {
    Mode mode;
    std::string_view id;
    std::string_view label;       // the HUD's name of the mode
    std::string_view title;       // the run summary's, with its length
    std::string_view mark;        // the gallery's one-character tag
    int days;                     // work days of a run (weekends included in normal_15d)
    int actions_per_day;
    int hour_step;                // hours one action takes
    bool weekends;                // days 6 and 11 are a weekend, with the night shop before
    int option_slots;             // action cards offered each turn
    int catch_limit;              // mini-games lost before the run ends fired
    std::array<int, 3> stress_lines;  // stress at which tense, anxious and breakdown start
    double action_mult;           // scales every action's effects
    double patrol_chance;         // of the boss's patrol after a high-risk action
    bool coworker_pressure;       // chatting with a coworker may add stress
    double fish_warning_chance;   // of a coworker's glance after two slacking actions in a row
    double check_time;            // seconds of a boss check before its modifiers
    int check_presses;            // presses of the tap game before its modifiers
    int caught_money;             // fine for a lost mini-game, before it escalates
    int caught_suspicion;         // suspicion a lost mini-game adds
    std::array<int, MINI_GAME_COUNT> qte_weights;  // of the mini-games, in MiniGame order
    std::array<double, MINI_GAME_COUNT> qte_extra_time;  // seconds each mini-game adds to the check, in MiniGame order
    RhythmSettings rhythm;
};

// clang-format off
// The last row answers for a mode id we do not know (a save from elsewhere): the run plays on
// with these numbers and shows the id itself.
inline constexpr std::array<ModeRow, 4> MODE_ROWS{{
    {.mode = Mode::easy_7d, .id = "easy_7d", .label = "初级摸鱼侠", .title = "初级摸鱼侠（5天）", .mark = "初",
     .days = 5, .actions_per_day = 8, .hour_step = 1, .weekends = false, .option_slots = 4, .catch_limit = 5,
     .stress_lines = {60, 75, 90}, .action_mult = 1.0, .patrol_chance = 0.3, .coworker_pressure = false, .fish_warning_chance = 0.5,
     .check_time = 2.8, .check_presses = 4, .caught_money = 30, .caught_suspicion = 10,
     .qte_weights = {20, 20, 20, 20, 20}, .qte_extra_time = {0.0, 1.5, 2.0, 1.2, 0.0},
     .rhythm = {.beats = 3, .interval = 1.15, .hit_window = 0.35, .start_delay = 1.4, .first_bonus = 0.15}},
    {.mode = Mode::normal_15d, .id = "normal_15d", .label = "中级摸鱼佬", .title = "中级摸鱼佬（15天）", .mark = "中",
     .days = 15, .actions_per_day = 4, .hour_step = 2, .weekends = true, .option_slots = 5, .catch_limit = 10,
     .stress_lines = {50, 65, 80}, .action_mult = 1.0, .patrol_chance = 0.5, .coworker_pressure = true, .fish_warning_chance = 0.75,
     .check_time = 2.2, .check_presses = 6, .caught_money = 35, .caught_suspicion = 15,
     .qte_weights = {20, 20, 20, 20, 20}, .qte_extra_time = {0.0, 1.0, 1.5, 0.5, 0.0},
     .rhythm = {.beats = 3, .interval = 1.0, .hit_window = 0.28, .start_delay = 1.2, .first_bonus = 0.12}},
    {.mode = Mode::hard_30d, .id = "hard_30d", .label = "摸鱼大王", .title = "摸鱼大王（30天）", .mark = "王",
     .days = 30, .actions_per_day = 8, .hour_step = 1, .weekends = false, .option_slots = 5, .catch_limit = 20,
     .stress_lines = {60, 75, 90}, .action_mult = 1.0, .patrol_chance = 0.3, .coworker_pressure = false, .fish_warning_chance = 0.5,
     .check_time = 2.0, .check_presses = 8, .caught_money = 30, .caught_suspicion = 10,
     .qte_weights = {20, 20, 20, 20, 20}, .qte_extra_time = {0.0, 1.0, 1.5, 0.3, 0.0},
     .rhythm = {.beats = 3, .interval = 0.85, .hit_window = 0.22, .start_delay = 1.0, .first_bonus = 0.08}},
    {.mode = Mode::unknown, .id = "", .label = "", .title = "", .mark = "",
     .days = 7, .actions_per_day = 8, .hour_step = 1, .weekends = false, .option_slots = 5, .catch_limit = 5,
     .stress_lines = {60, 75, 90}, .action_mult = 1.0, .patrol_chance = 0.3, .coworker_pressure = false, .fish_warning_chance = 0.5,
     .check_time = 2.0, .check_presses = 8, .caught_money = 30, .caught_suspicion = 10,
     .qte_weights = {20, 20, 20, 20, 20}, .qte_extra_time = {0.0, 1.0, 1.5, 0.3, 0.0},
     .rhythm = {.beats = 3, .interval = 1.0, .hit_window = 0.28, .start_delay = 1.2, .first_bonus = 0.12}},
}};
// clang-format on

// The modes a player can pick, in menu order.
inline constexpr std::array<Mode, 3> PLAYABLE_MODES{Mode::easy_7d, Mode::normal_15d, Mode::hard_30d};

constexpr bool rows_in_enum_order() {
    for (std::size_t i = 0; i < MODE_ROWS.size(); ++i)
        if (static_cast<std::size_t>(MODE_ROWS[i].mode) != i) return false;
    return true;
}
static_assert(rows_in_enum_order());

constexpr const ModeRow& mode_row(Mode mode) { return MODE_ROWS[static_cast<std::size_t>(mode)]; }

// The one place a mode id becomes a Mode.
constexpr Mode mode_of(std::string_view id) {
    for (Mode m : PLAYABLE_MODES)
        if (mode_row(m).id == id) return m;
    return Mode::unknown;
}

constexpr const ModeRow& mode_row(std::string_view id) { return mode_row(mode_of(id)); }

}  // namespace deskfish
