#include "rules/GameState.h"

#include <algorithm>
#include <utility>

#include "rules/Log.h"
#include "rules/SameText.h"

namespace deskfish {

namespace {

Json strings_to_json(const std::vector<std::string>& items) {
    Json out = Json::array();
    for (const auto& s : items) out.push_back(s);
    return out;
}

std::vector<std::string> strings_from_json(const Json* value) {
    std::vector<std::string> out;
    if (!value || !value->is_array()) return out;
    for (const auto& item : *value)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

Json counts_to_json(const OrderedMap<int>& counts) {
    Json out = Json::object();
    for (const auto& [key, n] : counts) out[key] = n;
    return out;
}

OrderedMap<int> counts_from_json(const Json* value) {
    OrderedMap<int> out;
    if (!value || !value->is_object()) return out;
    for (const auto& [key, v] : value->items()) out[key] = json_to_int(v, 0);
    return out;
}

Json object_or_empty(const Json* value) {
    return value && value->is_object() ? *value : Json::object();
}

}  // namespace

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

namespace {

// Copies a list of ids over another and leaves the entries that already agree alone.
void assign_ids(std::vector<std::string>& to, const std::vector<std::string>& from) {
    const std::size_t common = std::min(to.size(), from.size());
    for (std::size_t i = 0; i < common; ++i)
        if (!same_text(to[i], from[i])) to[i] = from[i];
    to.resize(common);
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(common), from.end());
}

}  // namespace

GameState& GameState::operator=(const GameState& other) {
    if (this == &other) return *this;
    mode = other.mode;
    max_days = other.max_days;
    current_day = other.current_day;
    current_hour = other.current_hour;
    is_weekend = other.is_weekend;
    money = other.money;
    happiness = other.happiness;
    health = other.health;
    suspicion = other.suspicion;
    stress = other.stress;
    coworker_affinity = other.coworker_affinity;
    friend_affinity = other.friend_affinity;
    fish_proficiency = other.fish_proficiency;
    assign_ids(active_states, other.active_states);
    assign_json(inventory, other.inventory);
    assign_ids(achievements, other.achievements);
    assign_ids(unlocked_actions, other.unlocked_actions);
    action_total_counts.assign(other.action_total_counts);
    action_streak_counts.assign(other.action_streak_counts);
    assign_ids(recent_actions, other.recent_actions);
    assign_json(recent_option_history, other.recent_option_history);
    daily_action_counts.assign(other.daily_action_counts);
    qte_success_count = other.qte_success_count;
    qte_fail_count = other.qte_fail_count;
    near_miss_count = other.near_miss_count;
    assign_json(flags, other.flags);
    night_shop_next_day_bonus.assign(other.night_shop_next_day_bonus);
    night_shop_next_day_mods.assign(other.night_shop_next_day_mods);
    active_day_mods.assign(other.active_day_mods);
    timed_buffs = other.timed_buffs;
    week_qte_fail_count = other.week_qte_fail_count;
    shop_purchase_counts.assign(other.shop_purchase_counts);
    states.assign(other.states);
    stat_history = other.stat_history;
    _log = other._log;
    return *this;
}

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
    if (selected_mode == "easy_7d") {
        max_days = 5;
    } else if (selected_mode == "normal_15d") {
        max_days = 15;
    } else if (selected_mode == "hard_30d") {
        max_days = 30;
    } else {
        _log->warnf("GameState: 未知模式 '%s'，使用默认值", selected_mode.c_str());
        max_days = 7;
    }
    unlocked_actions = {"work_hard", "fake_work", "chat_coworker", "browse_phone", "toilet"};
    _log->infof("GameState: 新游戏开始，模式=%s，共%d天", mode.c_str(), max_days);
}

void GameState::record_shop_purchase(const std::string& item_id, int cost) {
    shop_purchase_counts[item_id] += 1;
    set_flag("shop_total_spent", flag_int("shop_total_spent", 0) + cost);
    const int last = flag_int("shop_last_buy_day", -99);
    if (last == current_day - 1) {
        set_flag("shop_consecutive_nights", flag_int("shop_consecutive_nights", 1) + 1);
    } else if (last != current_day) {
        set_flag("shop_consecutive_nights", 1);
    }
    set_flag("shop_last_buy_day", current_day);
}

void GameState::push_recent_action(const std::string& action_id) {
    recent_actions.push_back(action_id);
    if (static_cast<int>(recent_actions.size()) > RECENT_ACTION_LIMIT)
        recent_actions.erase(recent_actions.begin());
    action_total_counts[action_id] += 1;
    daily_action_counts[action_id] += 1;
    const std::size_t n = recent_actions.size();
    if (n >= 2 && same_text(recent_actions[n - 2], action_id)) {
        auto it = action_streak_counts.find(action_id);
        const int before = it == action_streak_counts.end() ? 1 : it->second;
        action_streak_counts[action_id] = before + 1;
    } else {
        action_streak_counts[action_id] = 1;
    }
    record_stat_point();
}

void GameState::record_stat_point() {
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

void GameState::refresh_stat_states() {
    const bool normal = same_text(mode, "normal_15d");
    const int t1 = normal ? 50 : 60;
    const int t2 = normal ? 65 : 75;
    const int t3 = normal ? 80 : 90;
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

void GameState::queue_next_day_mods(const NumberMap& mods) {
    merge_number_dict(night_shop_next_day_mods, mods);
}

void GameState::add_timed_buff(const std::string& buff_id, const std::string& display_name,
                               int workdays, const NumberMap& mods, const Effects& start_effects) {
    if (workdays <= 0) return;
    timed_buffs[buff_id] = TimedBuff{display_name, workdays, mods, start_effects};
}

Effects GameState::prepare_workday_mods() {
    active_day_mods.clear();
    if (!night_shop_next_day_mods.empty()) {
        merge_number_dict(active_day_mods, night_shop_next_day_mods);
        night_shop_next_day_mods.clear();
    }
    Effects start;
    std::vector<std::string> expired;
    for (auto& [id, buff] : timed_buffs) {
        if (buff.days <= 0) {
            expired.push_back(id);
            continue;
        }
        merge_number_dict(active_day_mods, buff.mods);
        merge_number_dict(start, buff.start_effects);
        buff.days -= 1;
        if (buff.days <= 0) expired.push_back(id);
    }
    for (const auto& id : expired) timed_buffs.erase(id);
    return start;
}

double GameState::get_day_mod(std::string_view key, double fallback) const {
    const auto it = active_day_mods.find(key);
    return it == active_day_mods.end() ? fallback : it->second;
}

int GameState::adjust_stat_delta(std::string_view stat, int delta, std::string_view action_id) const {
    if (delta == 0 || active_day_mods.empty()) return delta;
    const auto whole = [this](const char* key) { return as_whole(get_day_mod(key)); };
    if (stat == "stress" && delta > 0) return std::max(0, delta - whole("stress_gain_reduction"));
    if (stat == "suspicion" && delta > 0) {
        int d = std::max(0, delta - whole("suspicion_gain_reduction"));
        if (action_id == "browse_phone" || action_id == "watch_video")
            d = std::max(0, d - whole("content_suspicion_reduction"));
        return d;
    }
    if (stat == "health" && delta < 0) return std::min(0, delta + whole("health_loss_reduction"));
    return delta;
}

int GameState::actions_per_day() const { return same_text(mode, "normal_15d") ? 4 : 8; }

int GameState::hour_step() const { return same_text(mode, "normal_15d") ? 2 : 1; }

bool GameState::is_15d_weekend_start(int day) const {
    return same_text(mode, "normal_15d") && (day == 6 || day == 11);
}

bool GameState::is_15d_work_day(int day) const {
    return same_text(mode, "normal_15d") && day >= 1 && day <= 15 && day != 6 && day != 11;
}

void GameState::apply_qte_fail_stress() {
    const int n = qte_fail_count;
    int amount = n <= 1 ? 3 : n == 2 ? 6 : 12;
    amount = std::max(0, amount - as_whole(get_day_mod("qte_fail_stress_reduction")));
    stress = clamp_stat(stress + amount);
}

int GameState::clamp_stat(int value) { return std::clamp(value, STAT_MIN, STAT_MAX); }

int GameState::flag_int(std::string_view key, int fallback) const {
    return json_int(flags, key, fallback);
}

bool GameState::flag_bool(std::string_view key, bool fallback) const {
    return json_bool(flags, key, fallback);
}

std::string GameState::flag_string(std::string_view key, const std::string& fallback) const {
    return json_string(flags, key, fallback);
}

bool GameState::has_flag(std::string_view key) const { return json_member(flags, key) != nullptr; }

int* GameState::stat_ref(std::string_view stat) { return stat_field(stat_id(stat)); }

const int* GameState::stat_ref(std::string_view stat) const {
    return const_cast<GameState*>(this)->stat_field(stat_id(stat));
}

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

std::string GameState::short_mode() const { return mode.substr(0, mode.find('_')); }

Json GameState::to_dict() const {
    Json d = Json::object();
    // Every key below is distinct, so members are appended without the by-key search that
    // operator[] does for each one.
    Json::object_t& members = d.get_ref<Json::object_t&>();
    members.reserve(40);
    const auto put = [&members](const char* key, auto&& value) {
        members.emplace_back(key, std::forward<decltype(value)>(value));
    };
    put("mode", mode);
    put("max_days", max_days);
    put("current_day", current_day);
    put("current_hour", current_hour);
    put("is_weekend", is_weekend);
    put("money", money);
    put("happiness", happiness);
    put("health", health);
    put("suspicion", suspicion);
    put("stress", stress);
    put("coworker_affinity", coworker_affinity);
    put("friend_affinity", friend_affinity);
    put("fish_proficiency", fish_proficiency);
    put("active_states", strings_to_json(active_states));
    put("inventory", inventory);
    put("achievements", strings_to_json(achievements));
    put("unlocked_actions", strings_to_json(unlocked_actions));
    put("action_total_counts", counts_to_json(action_total_counts));
    put("action_streak_counts", counts_to_json(action_streak_counts));
    put("recent_actions", strings_to_json(recent_actions));
    put("recent_option_history", recent_option_history);
    put("daily_action_counts", counts_to_json(daily_action_counts));
    put("qte_success_count", qte_success_count);
    put("qte_fail_count", qte_fail_count);
    put("near_miss_count", near_miss_count);
    put("flags", flags);
    put("night_shop_next_day_bonus", effects_to_json(night_shop_next_day_bonus));
    put("night_shop_next_day_mods", numbers_to_json(night_shop_next_day_mods));
    put("active_day_mods", numbers_to_json(active_day_mods));
    Json buffs = Json::object();
    for (const auto& [id, buff] : timed_buffs) {
        buffs[id] = Json{{"name", buff.name},
                         {"days", buff.days},
                         {"mods", numbers_to_json(buff.mods)},
                         {"start_effects", effects_to_json(buff.start_effects)}};
    }
    put("timed_buffs", std::move(buffs));
    put("week_qte_fail_count", week_qte_fail_count);
    put("shop_purchase_counts", counts_to_json(shop_purchase_counts));
    Json st = Json::object();
    for (const auto& [id, on] : states) st[id] = on;
    put("states", std::move(st));
    Json points = Json::array();
    points.get_ref<Json::array_t&>().reserve(stat_history.size());
    for (const StatPoint& p : stat_history) {
        points.push_back(Json{{"day", p.day},
                              {"hour", p.hour},
                              {"money", p.money},
                              {"happiness", p.happiness},
                              {"health", p.health},
                              {"suspicion", p.suspicion},
                              {"stress", p.stress}});
    }
    put("stat_history", std::move(points));
    return d;
}

void GameState::from_dict(const Json& data) {
    const auto m = [&data](const char* key) { return json_member(data, key); };
    mode = json_string(data, "mode", "");
    max_days = json_int(data, "max_days", 7);
    current_day = json_int(data, "current_day", 1);
    current_hour = json_int(data, "current_hour", 9);
    is_weekend = json_bool(data, "is_weekend", false);
    money = json_int(data, "money", 0);
    happiness = json_int(data, "happiness", 50);
    health = json_int(data, "health", 80);
    suspicion = json_int(data, "suspicion", 0);
    stress = json_int(data, "stress", 20);
    coworker_affinity = json_int(data, "coworker_affinity", 30);
    friend_affinity = json_int(data, "friend_affinity", 50);
    fish_proficiency = json_int(data, "fish_proficiency", 0);
    active_states = strings_from_json(m("active_states"));
    inventory = object_or_empty(m("inventory"));
    achievements = strings_from_json(m("achievements"));
    unlocked_actions = strings_from_json(m("unlocked_actions"));
    action_total_counts = counts_from_json(m("action_total_counts"));
    action_streak_counts = counts_from_json(m("action_streak_counts"));
    recent_actions = strings_from_json(m("recent_actions"));
    const Json* history = m("recent_option_history");
    recent_option_history = history && history->is_array() ? *history : Json::array();
    daily_action_counts = counts_from_json(m("daily_action_counts"));
    qte_success_count = json_int(data, "qte_success_count", 0);
    qte_fail_count = json_int(data, "qte_fail_count", 0);
    near_miss_count = json_int(data, "near_miss_count", 0);
    flags = object_or_empty(m("flags"));
    night_shop_next_day_bonus = effects_from_json(object_or_empty(m("night_shop_next_day_bonus")));
    night_shop_next_day_mods = numbers_from_json(object_or_empty(m("night_shop_next_day_mods")));
    active_day_mods = numbers_from_json(object_or_empty(m("active_day_mods")));
    timed_buffs.clear();
    const Json buffs = object_or_empty(m("timed_buffs"));
    for (const auto& [id, b] : buffs.items()) {
        if (!b.is_object()) continue;
        TimedBuff buff;
        buff.name = json_string(b, "name", id);
        buff.days = json_int(b, "days", 0);
        buff.mods = numbers_from_json(object_or_empty(json_member(b, "mods")));
        buff.start_effects = effects_from_json(object_or_empty(json_member(b, "start_effects")));
        timed_buffs[id] = std::move(buff);
    }
    week_qte_fail_count = json_int(data, "week_qte_fail_count", 0);
    shop_purchase_counts = counts_from_json(m("shop_purchase_counts"));
    states.clear();
    const Json st = object_or_empty(m("states"));
    for (const auto& [id, on] : st.items())
        if (json_to_bool(on, true)) states[id] = true;
    stat_history.clear();
    const Json* points = m("stat_history");
    if (points && points->is_array()) {
        for (const Json& p : *points) {
            if (!p.is_object()) continue;
            stat_history.push_back(
                {json_int(p, "day", 1), json_int(p, "hour", 9), json_int(p, "money", 0),
                 clamp_stat(json_int(p, "happiness", 0)), clamp_stat(json_int(p, "health", 0)),
                 clamp_stat(json_int(p, "suspicion", 0)), clamp_stat(json_int(p, "stress", 0))});
        }
        const auto excess = static_cast<long>(stat_history.size()) - STAT_HISTORY_LIMIT;
        if (excess > 0) stat_history.erase(stat_history.begin(), stat_history.begin() + excess);
    }
    _log->infof("GameState: 状态已从存档恢复，模式=%s，第%d天", mode.c_str(), current_day);
}

}  // namespace deskfish
