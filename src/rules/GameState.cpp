/*
 * Keeps the state of one run and applies the rules that need nothing else: counters, shop streaks,
 * stat-driven states and day modifiers. Modifiers flow from the shop or a buff into queues,
 * `prepare_workday_mods` moves them into `active_day_mods` when a work day opens, and
 * `get_day_mod` and `adjust_stat_delta` read them from there during the day. Limits that differ by
 * difficulty come from the mode's row, so `mode` has to be set before those methods are used.
 */
#include "rules/GameState.h"

#include <algorithm>
#include <utility>

#include "rules/Actions.h"
#include "rules/Log.h"

namespace deskfish {

void merge_number_dict(NumberMap& target, const NumberMap& source) {
    for (const auto& [key, v] : source) {
        auto it = target.find(key);
        if (it == target.end()) target[key] = v;
        else it->second += v;
    }
}

void merge_number_dict(Effects& target, const Effects& source) {
    for (const auto& [key, v] : source) {
        auto it = target.find(key);
        if (it == target.end()) target[key] = v;
        else it->second += v;
    }
}

// Assigning a freshly built object returns every field to its initializer in the class, unsaved
// ones included, so a new field needs no line here. Only the logger is carried over.
void GameState::clear_for_new_run() {
    Log* log = _log;
    *this = GameState(*log);
}

void GameState::reset_for_new_game(const std::string& selected_mode) {
    clear_for_new_run();
    mode = selected_mode;
    money = 0;
    happiness = 50;
    health = 80;
    stress = 40;
    // Looked up only after `mode` is assigned, since the row is found by that field. An unknown
    // mode still yields a usable row, so the run starts after the warning.
    const ModeRow& row = mode_row();
    if (row.mode == Mode::unknown) _log->warnf("GameState: 未知模式 '%s'，使用默认值", selected_mode.c_str());
    max_days = row.days;
    unlocked_actions.clear();
    for (Action a : START_ACTIONS) unlocked_actions.emplace_back(action_id(a));
    _log->infof("GameState: 新游戏开始，模式=%s，共%d天", mode.c_str(), max_days);
}

void GameState::record_shop_purchase(const std::string& item_id, int cost) {
    shop_purchase_counts[item_id] += 1;
    flags.shop_total_spent = flags.shop_total_spent.value_or(0) + cost;
    // The fallback lies far from any real day. With 0 instead, a first purchase on day 1 would
    // look like the second night in a row.
    const int last = flags.shop_last_buy_day.value_or(-99);
    if (last == current_day - 1) {
        flags.shop_consecutive_nights = flags.shop_consecutive_nights.value_or(1) + 1;
    } else if (last != current_day) {
        // Reached on a first purchase or after a gap; another purchase on the same day leaves the
        // streak alone. Buying on days 2, 3, 3 and 5 gives streaks of 1, 2, 2 and 1.
        flags.shop_consecutive_nights = 1;
    }
    flags.shop_last_buy_day = current_day;
}

void GameState::push_recent_action(const std::string& action_id) {
    recent_actions.push_back(action_id);
    if (static_cast<int>(recent_actions.size()) > RECENT_ACTION_LIMIT)
        recent_actions.erase(recent_actions.begin());
    action_total_counts[action_id] += 1;
    daily_action_counts[action_id] += 1;
    const std::size_t n = recent_actions.size();
    // The action was already appended above, so the one before it is at `n - 2`. For A, A, B, A
    // the streak of A goes 1, 2, and then back to 1, because B came between.
    const bool repeated = n >= 2 && recent_actions[n - 2] == action_id;
    // A repeat with no count yet counts the one before it too.
    const auto it = action_streak_counts.find(action_id);
    if (it == action_streak_counts.end()) action_streak_counts[action_id] = repeated ? 2 : 1;
    else it->second = repeated ? it->second + 1 : 1;
    record_stat_point();
}

void GameState::record_stat_point() {
    // The values follow the member order of `StatPoint`. All are ints, so a swapped pair would
    // compile and quietly mix up the chart.
    stat_history.push_back(
        {current_day, current_hour, money, happiness, health, suspicion, stress});
    if (static_cast<int>(stat_history.size()) > STAT_HISTORY_LIMIT)
        stat_history.erase(stat_history.begin());
}

void GameState::reset_daily_flags() {
    daily_action_counts.clear();
    for (const char* id : {"overheated", "reliable_plus", "toilet_slack"}) states.erase(id);
}

void GameState::remove_state(std::string_view state_id) {
    states.erase(state_id);
    // Only a loaded save fills this list; with it empty, as on nearly every call, skip it.
    if (active_states.empty()) return;
    active_states.erase(std::remove(active_states.begin(), active_states.end(), state_id),
                        active_states.end());
}

void GameState::remove_states(const std::vector<std::string>& state_ids) {
    for (const auto& id : state_ids) remove_state(id);
}

// Each state is set or cleared from the current numbers, so it also goes away when the stat
// recovers. The tests are independent and several can hold at once: if the lines were 50, 70 and
// 90, a stress of 75 would set the first two.
void GameState::refresh_stat_states() {
    const auto [t1, t2, t3] = mode_row().stress_lines;
    const auto toggle = [this](const char* id, bool on) {
        if (on) set_state(id);
        else remove_state(id);
    };
    toggle("tense", stress >= t1);
    toggle("anxious", stress >= t2);
    toggle("breakdown", stress >= t3);
    toggle("depressed", happiness <= 0);
    toggle("burnout", stress >= 100);
}

void GameState::queue_next_day_effects(const Effects& effects) {
    merge_number_dict(night_shop_next_day_bonus, effects);
}

// Repeated purchases add up, but the name is listed once: two offers of 5 on the same key queue 10
// under a single entry.
void GameState::queue_next_day_mods(const NumberMap& mods, std::string_view name) {
    merge_number_dict(night_shop_next_day_mods, mods);
    if (!name.empty() && std::find(next_day_names.begin(), next_day_names.end(), name) == next_day_names.end())
        next_day_names.emplace_back(name);
}

void GameState::add_timed_buff(const std::string& buff_id, const std::string& display_name,
                               int workdays, const NumberMap& mods, const Effects& start_effects) {
    if (workdays <= 0) return;
    // Replaces a buff already running under this id: its days start again from `workdays` and are
    // not added to what was left.
    timed_buffs[buff_id] = TimedBuff{display_name, workdays, mods, start_effects};
}

// Call once per work day, as each call uses up a day of every timed buff. The returned start
// effects are not applied here; that is left to the caller, and a buff contributes them on each
// day it acts.
Effects GameState::prepare_workday_mods() {
    active_day_mods.clear();
    day_buffs.clear();
    if (!night_shop_next_day_mods.empty()) {
        merge_number_dict(active_day_mods, night_shop_next_day_mods);
        night_shop_next_day_mods.clear();
        for (const std::string& name : next_day_names) day_buffs.push_back({.name = name, .days_left = 1});
    }
    // Cleared even when no modifiers were queued, so a name cannot linger and appear on a later
    // day.
    next_day_names.clear();
    Effects start;
    std::vector<std::string> expired;
    for (auto& [id, buff] : timed_buffs) {
        if (buff.days <= 0) {
            expired.push_back(id);
            continue;
        }
        merge_number_dict(active_day_mods, buff.mods);
        merge_number_dict(start, buff.start_effects);
        // Recorded before the countdown, so today is included. A buff of 2 days shows 2 on the
        // first call and 1 on the second, which also removes it.
        day_buffs.push_back({.name = buff.name, .days_left = buff.days});
        buff.days -= 1;
        if (buff.days <= 0) expired.push_back(id);
    }
    // Ids are gathered first and erased here, because erasing inside the loop would disturb the
    // iteration.
    for (const auto& id : expired) timed_buffs.erase(id);
    return start;
}

void GameState::restore_day_buffs() {
    day_buffs.clear();
    next_day_names.clear();
    NumberMap explained;
    for (const auto& [id, buff] : timed_buffs) {
        if (buff.days <= 0) continue;
        // The save is taken after the day opened: the buff acts today and on its days to come.
        day_buffs.push_back({.name = buff.name, .days_left = buff.days + 1});
        merge_number_dict(explained, buff.mods);
    }
    for (const auto& [key, value] : active_day_mods) {
        const auto it = explained.find(key);
        // Any non-zero modifier that the remaining timed buffs do not fully explain came from a
        // bought item or a buff on its last day, which is already gone from `timed_buffs`. If the
        // day has 8 on a key and the buffs explain 5, one generic entry is added, and the loop
        // stops because the source's name is unknown.
        if (value != 0 && (it == explained.end() || it->second != value)) {
            day_buffs.push_back({.name = "今日加成", .days_left = 1});
            break;
        }
    }
}

double GameState::get_day_mod(std::string_view key, double fallback) const {
    const auto it = active_day_mods.find(key);
    return it == active_day_mods.end() ? fallback : it->second;
}

// Softens only harmful changes: stress or suspicion going up, health going down. Clamping at 0
// keeps a reduction from turning into a gain, so stress +3 with a reduction of 5 gives 0, not -2.
// For content actions the two suspicion reductions stack: +10 with 3 and 4 becomes 3.
int GameState::adjust_stat_delta(std::string_view stat, int delta, std::string_view action_id) const {
    if (delta == 0 || active_day_mods.empty()) return delta;
    const auto whole = [this](const char* key) { return as_whole(get_day_mod(key)); };
    if (stat == "stress" && delta > 0) return std::max(0, delta - whole("stress_gain_reduction"));
    if (stat == "suspicion" && delta > 0) {
        int d = std::max(0, delta - whole("suspicion_gain_reduction"));
        if (action_kinds(action_id) & kind::CONTENT)
            d = std::max(0, d - whole("content_suspicion_reduction"));
        return d;
    }
    if (stat == "health" && delta < 0) return std::min(0, delta + whole("health_loss_reduction"));
    return delta;
}

int GameState::actions_per_day() const { return mode_row().actions_per_day; }

int GameState::hour_step() const { return mode_row().hour_step; }

bool GameState::is_15d_weekend_start(int day) const {
    return mode_row().weekends && (day == 6 || day == 11);
}

// False on every day in a mode without weekends, so a false result does not by itself mean a day
// off. Where weekends apply, days 1 to 15 count except 6 and 11.
bool GameState::is_15d_work_day(int day) const {
    return mode_row().weekends && day >= 1 && day <= 15 && day != 6 && day != 11;
}

void GameState::apply_qte_fail_stress() {
    const int n = qte_fail_count;
    // The count is only read here, never raised. Up to one failure costs 3, the second 6 and later
    // ones 12; with a reduction of 4 these become 0, 2 and 8.
    int amount = n <= 1 ? 3 : n == 2 ? 6 : 12;
    amount = std::max(0, amount - as_whole(get_day_mod("qte_fail_stress_reduction")));
    stress = clamp_stat(stress + amount);
}

int GameState::clamp_stat(int value) { return std::clamp(value, STAT_MIN, STAT_MAX); }

int* GameState::stat_ref(std::string_view stat) { return stat_field(stat_id(stat)); }

const int* GameState::stat_ref(std::string_view stat) const {
    // Dropping const is harmless because `stat_field` only takes an address, and the result is
    // const again for the caller.
    return const_cast<GameState*>(this)->stat_field(stat_id(stat));
}

// Writes through the returned pointer bypass `clamp_stat`, so the caller keeps the range. With no
// default case, compilers that check enum switches can point out a newly added stat.
int* GameState::stat_field(StatId stat) {
    switch (stat) {
        case StatId::money: return &money;
        case StatId::happiness: return &happiness;
        case StatId::health: return &health;
        case StatId::suspicion: return &suspicion;
        case StatId::stress: return &stress;
        case StatId::coworker_affinity: return &coworker_affinity;
        case StatId::friend_affinity: return &friend_affinity;
        case StatId::fish_proficiency: return &fish_proficiency;
        case StatId::unknown: break;
    }
    return nullptr;
}

// Without an underscore, `find` gives npos and `substr` returns the whole id.
std::string GameState::short_mode() const { return mode.substr(0, mode.find('_')); }

}  // namespace deskfish
