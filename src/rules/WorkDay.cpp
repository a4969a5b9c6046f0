/*
 * Moves a run through its work days by changing the GameState in place. end_run_if_over() tests
 * for a lost run and pay_salary_if_day_over() tells whether the clock has run out.
 * close_work_day() must come before open_work_day(), since it clears the old day's modifiers and
 * advances the counter that the new day stands on.
 */
#include "rules/WorkDay.h"

#include <fmt/format.h>

#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {

namespace {

// Conditions that make a closed day count as one survived under strain.
constexpr const char* SURVIVOR_STATES[] = {"overheated", "burnout", "breakdown", "anxious"};

}  // namespace

int qte_fail_limit(std::string_view mode) {
    if (mode == "normal_15d") return 10;
    if (mode == "hard_30d") return 20;
    return 5;
}

std::string end_run_if_over(GameState& state) {
    // The first match returns: with money at -10 and health at 0 the run ends as "fired" and
    // health is left alone.
    if (state.money < 0) {
        state.money = 0;
        state.flags.ending_type = "fired";
        return "你被老板请去喝茶——这个月工资没了。";
    }
    if (state.qte_fail_count >= qte_fail_limit(state.mode)) {
        state.flags.ending_type = "fired";
        return fmt::format("老板已经第 {} 次抓到你摸鱼，他从抽屉里抽出一份解雇通知，递给了你。", state.qte_fail_count);
    }
    if (state.health <= 0) {
        state.health = 0;
        state.flags.ending_type = "collapsed";
        return "你的身体终于撑不住了，眼前一黑倒在了工位上。";
    }
    return {};
}

bool pay_salary_if_day_over(GameState& state) {
    // A turn that ends at 16 leaves the day open; 17 pays.
    if (state.current_hour <= WORK_END_HOUR) return false;
    state.money += DAILY_SALARY;
    return true;
}

void close_work_day(GameState& state) {
    for (const char* id : SURVIVOR_STATES) {
        if (state.has_state(id)) {
            state.flags.status_survivor = true;
            break;
        }
    }
    state.reset_daily_flags();
    state.active_day_mods.clear();
    state.day_buffs.clear();
    state.current_day += 1;
}

int open_work_day(GameState& state, EventResolver& events) {
    state.current_hour = WORK_START_HOUR;
    const Effects start_effects = state.prepare_workday_mods();
    if (!start_effects.empty()) events.apply_effects(start_effects);
    if (!state.night_shop_next_day_bonus.empty()) {
        // Copied out and emptied first, so the bonus is applied to one day only.
        const Effects bonus = state.night_shop_next_day_bonus;
        state.night_shop_next_day_bonus.clear();
        events.apply_effects(bonus);
    }
    // Taken after both sets of effects, so it includes them; a suspicion of 4 then decays to 0,
    // not -2.
    const int suspicion_before = state.suspicion;
    state.suspicion = GameState::clamp_stat(state.suspicion - SUSPICION_DECAY);
    return suspicion_before;
}

}  // namespace deskfish
