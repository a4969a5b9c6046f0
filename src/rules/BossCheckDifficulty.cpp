/*
 * Works out a boss check's countdown and press count from the mode's base values, then applies
 * conditions and day modifiers in a fixed order. for_state only reads the run, while begin_check
 * wraps it for a real check and updates the run's state around it. The same conditions also
 * produce the tags, which tag_for filters by mini-game.
 */
#include "rules/BossCheckDifficulty.h"

#include <algorithm>

#include "rules/GameState.h"
#include "rules/Modes.h"

namespace deskfish {

namespace {

struct ModeBase {
    double time;
    int presses;
};

// Any other mode string gets the last pair, the shortest time with the most presses.
ModeBase base_for(std::string_view mode) {
    if (mode == "easy_7d") return {2.8, 4};
    if (mode == "normal_15d") return {2.2, 6};
    return {2.0, 8};
}

double shorter(double time, double by) { return std::max(BossCheckDifficulty::MIN_TIME, time - by); }

}  // namespace

BossCheckDifficulty BossCheckDifficulty::for_state(const GameState& state) {
    const ModeBase base = base_for(state.mode);
    BossCheckDifficulty d;
    d.time = base.time;
    d.presses = base.presses;
    const auto has = [&state](const char* id) { return state.has_state(id); };

    if (has("guilty")) d.time = shorter(d.time, 0.5);
    if (has("tired")) d.presses += 2;
    if (has("hemorrhoids")) d.time = shorter(d.time, 0.3);
    if (has("overheated")) d.time = shorter(d.time, 0.3);
    if (has("depressed")) d.time = shorter(d.time, 0.3);
    // Tested after the other cuts and kept for the tag. From a base of 2.0, burnout alone cuts the
    // time to 1.5; with guilty and two 0.3 cuts only 0.9 is left, so it adds 2 presses instead.
    const bool burnout_time = has("burnout") && d.time > 1.0;
    if (has("burnout")) {
        if (burnout_time) d.time = shorter(d.time, 0.5);
        else d.presses += 2;
    }
    if (has("protected")) {
        d.time += 0.7;
        d.presses = std::max(MIN_PRESSES, d.presses - 2);
        d.protected_consumed = true;
    }

    const double bonus = state.get_day_mod("qte_time_bonus");
    const int reduction = as_whole(state.get_day_mod("qte_click_reduction"));
    // One positive value is enough to apply both, so the other may be negative; the floors below
    // cover that.
    if (bonus > 0 || reduction > 0) {
        d.tidy_desk = true;
        d.time += bonus;
        d.presses = std::max(MIN_PRESSES, d.presses - reduction);
    }
    d.time = std::max(MIN_TIME, d.time);
    d.presses = std::max(MIN_PRESSES, d.presses);

    // The tags name the conditions in an order of their own.
    const auto tag = [&d](std::string_view text, bool time, bool presses) {
        d.tags.push_back({.text = text, .time = time, .presses = presses});
    };
    // The amounts in these texts are literals and must change together with the steps above.
    if (d.protected_consumed) tag("被庇护 · +0.7s", true, true);
    if (d.tidy_desk) tag("工位整洁 · 难度↓", bonus > 0, reduction > 0);
    if (has("guilty")) tag("心虚 · -0.5s", true, false);
    if (has("tired")) tag("精神涣散 · +2击", false, true);
    if (has("overheated")) tag("上头 · -0.3s", true, false);
    if (has("hemorrhoids")) tag("痔疮 · -0.3s", true, false);
    if (has("burnout")) tag("崩溃 · 难度↑↑", burnout_time, !burnout_time);
    if (has("depressed")) tag("抑郁 · -0.3s", true, false);
    if (!d.tags.empty()) d.tag = d.tags.front().text;
    return d;
}

std::string BossCheckDifficulty::tag_for(MiniGame game) const {
    const MiniGameRow& row = mini_game_row(game);
    // With guilty and tired held, a timed game gets the guilty tag, while one that is only pressed
    // skips to tired.
    for (const Tag& t : tags)
        if ((t.time && row.timed) || (t.presses && row.pressed)) return std::string(t.text);
    return {};
}

BossCheckDifficulty BossCheckDifficulty::begin_check(GameState& state) {
    if (state.has_state("overheated")) state.flags.overheated_qte_triggered = true;
    // Must run before the removal, or `protected` would give no help.
    BossCheckDifficulty d = for_state(state);
    if (d.protected_consumed) state.remove_state("protected");
    return d;
}

double BossCheckDifficulty::extra_time(MiniGame game, std::string_view mode) {
    // for_state does not include this in `time`.
    return mode_row(mode).qte_extra_time[index_of(game)];
}

}  // namespace deskfish
