#include "rules/GameState.h"

#include <algorithm>
#include <utility>

#include "rules/Log.h"

namespace deskfish {

namespace {

// Restored numbers stay far beyond anything a run reaches, and far enough from the int limits
// that the rules' sums and counters can never overflow.
constexpr int MAX_RESTORED_MONEY = 1'000'000'000;
constexpr int MAX_RESTORED_WHOLE = 1'000'000;

using Bound = GameState::Bound;
using Whole = GameState::Whole;
using Shape = GameState::Shape;

Json buff_to_json(const TimedBuff& buff) {
    return Json{{"name", buff.name},
                {"days", buff.days},
                {"mods", numbers_to_json(buff.mods)},
                {"start_effects", effects_to_json(buff.start_effects)}};
}

Json point_to_json(const StatPoint& p) {
    return Json{{"day", p.day},         {"hour", p.hour},
                {"money", p.money},     {"happiness", p.happiness},
                {"health", p.health},   {"suspicion", p.suspicion},
                {"stress", p.stress}};
}

// The map form of one field, by its type.
struct ToJson {
    Json operator()(const std::string& v) const { return v; }
    Json operator()(int v) const { return v; }
    Json operator()(bool v) const { return v; }
    Json operator()(const Json& v) const { return v; }
    Json operator()(const RunFlags& flags) const { return flags.to_json(); }
    Json operator()(const std::vector<std::string>& items) const {
        Json out = Json::array();
        for (const auto& id : items) out.push_back(id);
        return out;
    }
    Json operator()(const OrderedMap<int>& counts) const { return effects_to_json(counts); }
    Json operator()(const NumberMap& numbers) const { return numbers_to_json(numbers); }
    Json operator()(const OrderedMap<TimedBuff>& buffs) const {
        Json out = Json::object();
        for (const auto& [id, buff] : buffs) out[id] = buff_to_json(buff);
        return out;
    }
    Json operator()(const OrderedMap<bool>& states) const {
        Json out = Json::object();
        for (const auto& [id, on] : states) out[id] = on;
        return out;
    }
    Json operator()(const std::vector<StatPoint>& points) const {
        Json out = Json::array();
        out.get_ref<Json::array_t&>().reserve(points.size());
        for (const StatPoint& p : points) out.push_back(point_to_json(p));
        return out;
    }
};

const Json& object_or_empty(const Json* value) {
    static const Json empty = Json::object();
    return value && value->is_object() ? *value : empty;
}

// One field read back from its map form; a missing or mistyped value gives the default.
struct FromJson {
    const Json& data;

    void operator()(const char* key, std::string& out) const { out = json_string(data, key, ""); }
    void operator()(const char* key, bool& out) const { out = json_bool(data, key, false); }
    void operator()(const char* key, int& out, Whole rule) const {
        out = json_int(data, key, rule.fallback);
    }
    void operator()(const char* key, RunFlags& out) const {
        out = RunFlags::from_json(object_or_empty(json_member(data, key)));
    }
    void operator()(const char* key, Json& out, Shape shape) const {
        const Json* v = json_member(data, key);
        if (shape == Shape::object)
            out = object_or_empty(v);
        else
            out = v && v->is_array() ? *v : Json::array();
    }
    // Entries that are not text can never match an id, so they are left out.
    void operator()(const char* key, std::vector<std::string>& out) const {
        out.clear();
        const Json* v = json_member(data, key);
        if (!v || !v->is_array()) return;
        for (const auto& item : *v)
            if (item.is_string()) out.push_back(item.get<std::string>());
    }
    void operator()(const char* key, OrderedMap<int>& out, Bound) const {
        out = effects_from_json(object_or_empty(json_member(data, key)));
    }
    void operator()(const char* key, NumberMap& out, Bound) const {
        out = numbers_from_json(object_or_empty(json_member(data, key)));
    }
    void operator()(const char* key, OrderedMap<TimedBuff>& out, Bound) const {
        out.clear();
        for (const auto& [id, b] : object_or_empty(json_member(data, key)).items()) {
            if (!b.is_object()) continue;
            TimedBuff buff;
            buff.name = json_string(b, "name", id);
            buff.days = json_int(b, "days", 0);
            buff.mods = numbers_from_json(object_or_empty(json_member(b, "mods")));
            buff.start_effects = effects_from_json(object_or_empty(json_member(b, "start_effects")));
            out[id] = std::move(buff);
        }
    }
    // Only the conditions that are on are kept.
    void operator()(const char* key, OrderedMap<bool>& out) const {
        out.clear();
        for (const auto& [id, on] : object_or_empty(json_member(data, key)).items())
            if (json_to_bool(on, true)) out[id] = true;
    }
    // Optional: older saves load with no points. Stats are clamped as the chart draws them.
    void operator()(const char* key, std::vector<StatPoint>& out) const {
        out.clear();
        const Json* points = json_member(data, key);
        if (!points || !points->is_array()) return;
        for (const Json& p : *points) {
            if (!p.is_object()) continue;
            out.push_back({json_int(p, "day", 1), json_int(p, "hour", 9), json_int(p, "money", 0),
                           GameState::clamp_stat(json_int(p, "happiness", 0)),
                           GameState::clamp_stat(json_int(p, "health", 0)),
                           GameState::clamp_stat(json_int(p, "suspicion", 0)),
                           GameState::clamp_stat(json_int(p, "stress", 0))});
        }
        const auto excess = static_cast<long>(out.size()) - GameState::STAT_HISTORY_LIMIT;
        if (excess > 0) out.erase(out.begin(), out.begin() + excess);
    }
};

int bounded(int value, int limit) { return std::clamp(value, -limit, limit); }

template <typename Map>
void bound_values(Map& map, int limit) {
    for (auto& entry : map)
        entry.second = std::clamp<decltype(entry.second)>(entry.second, -limit, limit);
}

void bound_numbers(Json& value, int depth = 0) {
    // SaveManager refuses files nested deeper than this, so only a state built in code gets here.
    constexpr int MAX_DEPTH = 64;
    if (value.is_number_integer()) {
        value = bounded(json_to_int(value, 0), MAX_RESTORED_MONEY);
    } else if (value.is_number_float()) {
        value = std::clamp(value.get<double>(), -1e9, 1e9);
    } else if ((value.is_object() || value.is_array()) && depth < MAX_DEPTH) {
        for (Json& child : value) bound_numbers(child, depth + 1);
    }
}

// The restore bounds of one field; fields without any are left alone.
struct Bounder {
    template <typename T>
    void operator()(const char*, T&) const {}
    void operator()(const char*, int& v, Whole rule) const {
        switch (rule.bound) {
            case Bound::stat: v = GameState::clamp_stat(v); break;
            case Bound::whole: v = bounded(v, MAX_RESTORED_WHOLE); break;
            case Bound::money: v = bounded(v, MAX_RESTORED_MONEY); break;
            case Bound::none: break;
        }
    }
    void operator()(const char*, Json& v, Shape) const { bound_numbers(v); }
    void operator()(const char*, RunFlags& flags) const { flags.bound_numbers(MAX_RESTORED_MONEY); }
    template <typename Map>
    void operator()(const char*, Map& map, Bound) const {
        bound_values(map, MAX_RESTORED_WHOLE);
    }
    void operator()(const char*, OrderedMap<TimedBuff>& buffs, Bound) const {
        for (auto& [id, buff] : buffs) {
            buff.days = bounded(buff.days, MAX_RESTORED_WHOLE);
            bound_values(buff.mods, MAX_RESTORED_WHOLE);
            bound_values(buff.start_effects, MAX_RESTORED_WHOLE);
        }
    }
};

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
    const ModeRow& row = mode_row();
    if (row.mode == Mode::unknown) _log->warnf("GameState: 未知模式 '%s'，使用默认值", selected_mode.c_str());
    max_days = row.days;
    unlocked_actions = {"work_hard", "fake_work", "chat_coworker", "browse_phone", "toilet"};
    _log->infof("GameState: 新游戏开始，模式=%s，共%d天", mode.c_str(), max_days);
}

void GameState::record_shop_purchase(const std::string& item_id, int cost) {
    shop_purchase_counts[item_id] += 1;
    flags.shop_total_spent = flags.shop_total_spent.value_or(0) + cost;
    const int last = flags.shop_last_buy_day.value_or(-99);
    if (last == current_day - 1) {
        flags.shop_consecutive_nights = flags.shop_consecutive_nights.value_or(1) + 1;
    } else if (last != current_day) {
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
    if (n >= 2 && recent_actions[n - 2] == action_id) {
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

int GameState::actions_per_day() const { return mode_row().actions_per_day; }

int GameState::hour_step() const { return mode_row().hour_step; }

bool GameState::is_15d_weekend_start(int day) const {
    return mode_row().weekends && (day == 6 || day == 11);
}

bool GameState::is_15d_work_day(int day) const {
    return mode_row().weekends && day >= 1 && day <= 15 && day != 6 && day != 11;
}

void GameState::apply_qte_fail_stress() {
    const int n = qte_fail_count;
    int amount = n <= 1 ? 3 : n == 2 ? 6 : 12;
    amount = std::max(0, amount - as_whole(get_day_mod("qte_fail_stress_reduction")));
    stress = clamp_stat(stress + amount);
}

int GameState::clamp_stat(int value) { return std::clamp(value, STAT_MIN, STAT_MAX); }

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
    // Every key is distinct, so members are appended without the by-key search of operator[].
    Json::object_t& members = d.get_ref<Json::object_t&>();
    for_each_field(*this, [&members](const char* key, const auto& value, auto...) {
        members.emplace_back(key, ToJson{}(value));
    });
    return d;
}

void GameState::from_dict(const Json& data) {
    for_each_field(*this, FromJson{data});
    _log->infof("GameState: 状态已从存档恢复，模式=%s，第%d天", mode.c_str(), current_day);
}

void GameState::bound_restored_fields() { for_each_field(*this, Bounder{}); }

}  // namespace deskfish
