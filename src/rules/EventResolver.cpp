#include "rules/EventResolver.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "rules/EventTables.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"
#include "rules/SameText.h"

namespace deskfish {

using namespace event_tables;

namespace {

template <std::size_t N>
bool in_set(const std::array<std::string_view, N>& set, std::string_view id) {
    return std::any_of(set.begin(), set.end(), [id](std::string_view e) { return same_text(e, id); });
}

bool is_work_hard(std::string_view id) { return id == "work_hard"; }

void bump_flag(GameState& state, const std::string& key) { state.set_flag(key, state.flag_int(key, 0) + 1); }

}  // namespace

EventResolver::EventResolver(GameState& state, Random& random, Log& log)
    : _state(state), _random(random), _log(log) {}

bool EventResolver::is_fish_action(std::string_view action_id) { return in_set(FISH_ACTIONS, action_id); }
bool EventResolver::is_content_action(std::string_view action_id) { return in_set(CONTENT_ACTIONS, action_id); }
bool EventResolver::is_high_risk_action(std::string_view action_id) { return in_set(HIGH_RISK_ACTIONS, action_id); }

std::string EventResolver::state_label(std::string_view state_id) {
    const StateDef* def = find_state(state_id);
    return std::string(def ? def->label : state_id);
}

bool EventResolver::newest_all(std::size_t n, bool (*pred)(std::string_view)) const {
    const auto& recent = _state.recent_actions;
    if (recent.size() < n) return false;
    return std::all_of(recent.end() - static_cast<std::ptrdiff_t>(n), recent.end(),
                       [pred](const std::string& id) { return pred(id); });
}

std::string EventResolver::pick_line(std::span<const std::string_view> pool) {
    return std::string(pick_view(pool));
}

std::string_view EventResolver::pick_view(std::span<const std::string_view> pool) {
    if (pool.empty()) return {};
    const int i = _random.range(0, static_cast<int>(pool.size()) - 1);
    return pool[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(pool.size()) - 1))];
}

// ---------------------------------------------------------------- events

void EventResolver::apply_one(std::string_view stat, int delta) {
    const int adjusted = _state.adjust_stat_delta(stat, delta);
    const StatId id = stat_id(stat);
    if (id == StatId::money) {
        // No lower bound here: the finish step turns a negative balance into a firing.
        const long long sum = static_cast<long long>(_state.money) + adjusted;
        _state.money = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
        return;
    }
    if (is_clampable(id)) {
        int* value = _state.stat_field(id);
        const long long sum = static_cast<long long>(*value) + adjusted;
        *value = GameState::clamp_stat(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
        return;
    }
    _log.warnf("EventResolver: 未知数值字段 '%s'，已跳过", std::string(stat).c_str());
}

void EventResolver::apply_effects(const Effects& effects) {
    for (const auto& [stat, delta] : effects) apply_one(stat, delta);
}

namespace {

// The next record of a list written over in place: one already there keeps its buffers.
EventRecord& next_record(std::vector<EventRecord>& out, std::size_t& count) {
    if (count == out.size()) out.emplace_back();
    return out[count++];
}

}  // namespace

void EventResolver::fire_event(std::string_view event_id, std::vector<EventRecord>& out, std::size_t& count) {
    const EventDef* def = find_event(event_id);
    if (!def) return;
    EventRecord& record = next_record(out, count);
    record.id.assign(def->id);
    record.text.assign(def->text);
    if (!record.effects) record.effects.emplace();
    write_effects(*record.effects, def->effects);
    apply_effects(*record.effects);
}

std::vector<EventRecord> EventResolver::resolve_after_action(std::string_view action_id) {
    std::vector<EventRecord> fired;
    resolve_after_action(action_id, fired);
    return fired;
}

void EventResolver::resolve_after_action(std::string_view action_id, std::vector<EventRecord>& fired) {
    std::size_t count = 0;
    const bool normal = same_text(_state.mode, "normal_15d");

    if (is_high_risk_action(action_id) && _random.uniform() < (normal ? 0.5 : 0.3)) fire_event("boss_patrol", fired, count);

    if (action_id == "chat_coworker" && _random.uniform() < 0.25) fire_event("coworker_snack", fired, count);

    if (normal && action_id == "chat_coworker" && _random.uniform() < 0.2) {
        apply_one("stress", COWORKER_PRESSURE_STRESS);
        EventRecord& record = next_record(fired, count);
        record.id.assign(COWORKER_PRESSURE_ID);
        record.text.assign(COWORKER_PRESSURE_TEXT);
        record.effects.reset();
    }

    if (newest_all(2, &EventResolver::is_fish_action) && _random.uniform() < (normal ? 0.75 : 0.5))
        fire_event("fish_warning", fired, count);

    const auto pair = std::find_if(EVENT_PAIRS.begin(), EVENT_PAIRS.end(),
                                   [action_id](const EventPair& p) { return p.action == action_id; });
    if (pair != EVENT_PAIRS.end()) {
        if (_random.uniform() < pair->first_chance) fire_event(pair->first, fired, count);
        else if (_random.uniform() < pair->second_chance) fire_event(pair->second, fired, count);
    }

    fired.resize(count);
    apply_condition_effects(action_id);
}

// Silent per-turn costs of the conditions left by the previous check; each change is applied
// on its own so the day-modifier reductions act on every one of them.
void EventResolver::apply_condition_effects(std::string_view action_id) {
    const bool fish = is_fish_action(action_id);
    const bool content = is_content_action(action_id);
    const bool toilet = action_id == "toilet";

    if (_state.has_state("hemorrhoids")) {
        apply_one("health", -1);
        if (toilet) {
            apply_one("happiness", -4);
            apply_one("stress", 5);
            bump_flag(_state, "hemorrhoids_toilet_count");
        }
    }
    if (_state.has_state("overheated")) {
        apply_one("suspicion", 3);
        if (content) {
            apply_one("happiness", 2);
            bump_flag(_state, "overheated_content_slack_count");
        }
    }
    if (_state.has_state("reliable_plus")) {
        apply_one("happiness", -2);
        apply_one("stress", 2);
    }
    if (_state.has_state("depressed")) apply_one("health", -2);
    if (_state.has_state("burnout")) {
        apply_one("health", -3);
        apply_one("happiness", -2);
    }
    if (_state.has_state("tense") && !_state.has_state("anxious") && fish) apply_one("happiness", -1);
    if (_state.has_state("anxious") && !_state.has_state("breakdown")) {
        if (fish) apply_one("happiness", -1);
        if (content) apply_one("suspicion", 1);
    }
    if (_state.has_state("breakdown")) {
        if (fish) apply_one("happiness", -2);
        if (!is_work_hard(action_id)) apply_one("suspicion", 1);
    }
    if (_state.has_state("toilet_slack") && toilet) {
        apply_one("happiness", -2);
        apply_one("suspicion", 2);
    }
}

std::vector<RouteEventRecord> EventResolver::check_route_events(std::string_view /*action_id*/) {
    std::vector<RouteEventRecord> fired;
    for (const RouteDef& route : ROUTE_EVENTS) {
        // Checked every turn and nearly always already fired: no string until it fires. The
        // count is the cheaper look-up (a dozen counters against every flag), so it goes first.
        if (_state.action_total_counts.get(route.trigger_action, 0) < route.threshold) continue;
        if (_state.flag_bool(route.flag, false)) continue;
        const std::string flag(route.flag);
        _state.set_flag(flag, true);
        Effects effects = to_effects(route.effects);
        if (!effects.empty()) apply_effects(effects);
        const std::string unlock(route.unlock);
        auto& unlocked = _state.unlocked_actions;
        if (!unlock.empty() && std::find(unlocked.begin(), unlocked.end(), unlock) == unlocked.end())
            unlocked.push_back(unlock);
        fired.push_back({flag, std::string(route.text), std::move(effects), unlock});
    }
    return fired;
}

// ---------------------------------------------------------------- conditions

void EventResolver::check_states() {
    GameState& s = _state;
    auto set_if = [&s](std::string_view id, bool on) {
        if (on) s.set_state(id);
        else s.remove_state(id);
    };

    set_if("guilty", newest_all(2, &EventResolver::is_fish_action));
    set_if("tired", s.happiness < 30);
    set_if("reliable", newest_all(2, &is_work_hard));

    if (s.action_total_counts.get("chat_coworker", 0) >= 4 && !s.flag_bool("protected_unlocked")) {
        s.set_state("protected");
        s.set_flag("protected_unlocked", true);
    }

    const int toilet_today = s.daily_action_counts.get("toilet", 0);
    if (toilet_today >= 3) {
        if (!s.has_state("toilet_slack")) bump_flag(s, "toilet_slack_count");
        s.set_state("toilet_slack");
    } else {
        s.remove_state("toilet_slack");
    }

    if ((toilet_today >= 4 || s.action_total_counts.get("toilet", 0) >= 10) && !s.flag_bool("hemorrhoids_unlocked")) {
        s.set_state("hemorrhoids");
        s.set_flag("hemorrhoids_unlocked", true);
    }

    if (newest_all(3, &EventResolver::is_content_action)) {
        if (!s.has_state("overheated")) bump_flag(s, "overheated_count");
        s.set_state("overheated");
    } else {
        s.remove_state("overheated");
    }

    set_if("reliable_plus", newest_all(3, &is_work_hard));
    s.refresh_stat_states();
}

std::vector<std::string> EventResolver::get_state_change_lines(const std::vector<std::string>& before,
                                                               const std::vector<std::string>& after) const {
    auto has = [](const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    std::vector<std::string> lines;
    for (const std::string& id : after) {
        const StateDef* def = find_state(id);
        if (!has(before, id) && def && !def->gained.empty()) lines.emplace_back(def->gained);
    }
    for (const std::string& id : before) {
        const StateDef* def = find_state(id);
        if (!has(after, id) && def && !def->lost.empty()) lines.emplace_back(def->lost);
    }
    return lines;
}

std::string EventResolver::get_states_label() const {
    if (_state.states.empty()) return "无";
    std::string out;
    for (const auto& [id, on] : _state.states) {
        (void)on;
        if (!out.empty()) out += "、";
        out += state_label(id);
    }
    return out;
}

std::string EventResolver::get_feedback_text(std::string_view action_id) {
    std::string line;
    write_feedback_text(line, action_id);
    return line;
}

void EventResolver::write_feedback_text(std::string& line, std::string_view action_id) {
    line.clear();
    const KeyedLines* pool = find_lines(FEEDBACK_POOL, action_id);
    if (!pool || pool->lines.empty()) return;
    line.assign(pick_view(pool->lines));
    // Most turns have no condition: then no aside is looked for.
    if (_state.states.empty()) return;
    for (std::string_view id : FLAVOR_PRIORITY) {
        if (!_state.has_state(id)) continue;
        const KeyedLines* flavor = find_lines(STATE_FLAVOR, id);
        if (!flavor || flavor->lines.empty()) continue;
        line += pick_view(flavor->lines);
        break;
    }
}

// ---------------------------------------------------------------- boss check

BossCheckResult EventResolver::resolve_boss_check(std::string_view action_id) {
    if (is_work_hard(action_id)) return {};

    double p = BOSS_CHECK_BASE;
    p += _state.suspicion * BOSS_CHECK_SUSP_SCALE;
    for (const ActionChance& mod : BOSS_CHECK_ACTION_MOD)
        if (mod.action == action_id) p += mod.value;
    if (newest_all(3, &EventResolver::is_fish_action)) p += BOSS_CHECK_FISH3_MOD;
    else if (newest_all(2, &EventResolver::is_fish_action)) p += BOSS_CHECK_FISH2_MOD;
    if (_state.has_state("hemorrhoids")) p += BOSS_CHECK_HEMORRHOIDS_MOD;
    p += _state.get_day_mod("boss_check_mod", 0.0);

    const double raw = p;
    // A NaN modifier from a damaged save must not leave the chance undefined.
    const double final_p = !std::isnan(raw) ? std::clamp(raw, BOSS_CHECK_BASE, BOSS_CHECK_MAX) : BOSS_CHECK_BASE;
    _log.infof("[BOSS CHECK] action=%.*s  raw_prob=%.3f  final_prob=%.3f", static_cast<int>(action_id.size()),
               action_id.data(), raw, final_p);

    if (_random.uniform() >= final_p) return {};
    return {true, final_p};
}

std::string EventResolver::pick_qte_type() {
    auto weights = std::find_if(QTE_WEIGHTS_BY_MODE.begin(), QTE_WEIGHTS_BY_MODE.end(),
                                [this](const QteWeights& w) { return w.mode == _state.mode; });
    if (weights == QTE_WEIGHTS_BY_MODE.end())
        weights = std::find_if(QTE_WEIGHTS_BY_MODE.begin(), QTE_WEIGHTS_BY_MODE.end(),
                               [](const QteWeights& w) { return w.mode == "normal_15d"; });

    int sum = 0;
    for (int w : weights->weights) sum += std::max(w, 0);
    if (sum <= 0) return "tap";
    const int roll = _random.range(0, sum - 1);
    int running = 0;
    for (std::size_t i = 0; i < QTE_TYPES.size(); ++i) {
        running += std::max(weights->weights[i], 0);
        if (running > roll) return std::string(QTE_TYPES[i]);
    }
    return "tap";
}

std::string EventResolver::get_last_slack_action() const {
    return _state.recent_actions.empty() ? std::string() : _state.recent_actions.back();
}

ExcusePayload EventResolver::get_excuse_payload(std::string_view action_id) {
    const auto row = std::find_if(EXCUSE_OPTIONS_BY_ACTION.begin(), EXCUSE_OPTIONS_BY_ACTION.end(),
                                  [action_id](const ExcuseOptions& e) { return e.action == action_id; });
    const ExcuseOptions& source = row != EXCUSE_OPTIONS_BY_ACTION.end() ? *row : EXCUSE_DEFAULT_PAYLOAD;
    const std::string_view right = source.options[static_cast<std::size_t>(source.correct)];

    ExcusePayload payload;
    payload.options.assign(source.options.begin(), source.options.end());
    _random.shuffle(payload.options);
    const auto at = std::find(payload.options.begin(), payload.options.end(), right);
    payload.correct = static_cast<int>(at - payload.options.begin());
    payload.action_id = std::string(action_id);
    return payload;
}

std::string EventResolver::get_excuse_reason(std::string_view action_id, bool success) {
    if (success) return pick_line(EXCUSE_SUCCESS_GENERIC);
    const KeyedLines* pool = find_lines(EXCUSE_FAIL_BY_ACTION, action_id);
    if (pool && !pool->lines.empty()) return pick_line(pool->lines);
    return pick_line(EXCUSE_FAIL_GENERIC);
}

std::string EventResolver::get_choice_result_text(bool success) {
    return success ? pick_line(CHOICE_SUCCESS_TEXTS) : pick_line(CHOICE_FAIL_TEXTS);
}

std::string EventResolver::get_tap_result_text(bool success) {
    return success ? pick_line(TAP_SUCCESS_TEXTS) : pick_line(TAP_FAIL_TEXTS);
}

std::string EventResolver::get_drag_hide_result_text(bool success) {
    return success ? pick_line(DRAG_HIDE_SUCCESS_TEXTS) : pick_line(DRAG_HIDE_FAIL_TEXTS);
}

std::string EventResolver::get_rhythm_result_text(bool success) {
    return success ? pick_line(RHYTHM_SUCCESS_TEXTS) : pick_line(RHYTHM_FAIL_TEXTS);
}

}  // namespace deskfish
