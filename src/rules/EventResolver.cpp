#include "rules/EventResolver.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "rules/EventTables.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"

namespace deskfish {

using namespace event_tables;

namespace {

// The display name of a condition, or its id when it has none.
std::string_view label_view(std::string_view state_id) {
    const StateDef* def = find_state(state_id);
    return def ? def->label : state_id;
}

// The condition map through one check. What it holds is read once into bits, and a change is
// written to the state only where it changes something: most turns set conditions already
// held and clear ones already gone.
class ConditionWriter {
public:
    explicit ConditionWriter(GameState& state) : _state(state) {
        for (const auto& [id, on] : state.states) {
            if (const std::optional<Condition> c = find_condition(id)) {
                _held.add(*c);
                if (on) _held_true.add(*c);
            }
        }
    }

    bool has(Condition c) const { return _held.has(c); }

    void set(Condition c) {
        // One stored as false (only a hand-made map has one) is held, but is still set to true.
        if (_held_true.has(c)) return;
        _state.set_state(condition_id(c));
        _held.add(c);
        _held_true.add(c);
    }

    void remove(Condition c) {
        // remove_state also clears the active list of a loaded save, which may name it anyway.
        if (!_held.has(c) && _state.active_states.empty()) return;
        _state.remove_state(condition_id(c));
        _held.remove(c);
        _held_true.remove(c);
    }

    void set_to(Condition c, bool on) {
        if (on) set(c);
        else remove(c);
    }

private:
    GameState& _state;
    ConditionSet _held;       // has_state's answer
    ConditionSet _held_true;  // held with the value true
};

}  // namespace

EventResolver::EventResolver(GameState& state, Random& random, Log& log)
    : _state(state), _random(random), _log(log) {}

bool EventResolver::is_fish_action(std::string_view action_id) { return action_kinds(action_id) & kind::FISH; }
bool EventResolver::is_content_action(std::string_view action_id) { return action_kinds(action_id) & kind::CONTENT; }
bool EventResolver::is_high_risk_action(std::string_view action_id) {
    return action_kinds(action_id) & kind::HIGH_RISK;
}

std::string EventResolver::state_label(std::string_view state_id) {
    return std::string(label_view(state_id));
}

EventResolver::NewestKinds EventResolver::newest_kinds(unsigned wanted) const {
    const auto& recent = _state.recent_actions;
    const std::size_t n = recent.size();
    if (n < 2) return {};
    // An older action is looked up only while some wanted kind is still shared.
    unsigned shared = wanted & action_kinds(recent[n - 1]);
    if (shared) shared &= action_kinds(recent[n - 2]);
    const unsigned two = shared;
    if (shared && n >= 3) shared &= action_kinds(recent[n - 3]);
    return {.two = two, .three = n >= 3 ? shared : 0};
}

std::string EventResolver::pick_line(std::span<const std::string_view> pool) {
    return std::string(pick_view(pool));
}

std::string_view EventResolver::pick_view(std::span<const std::string_view> pool) {
    if (pool.empty()) return {};
    const int size = static_cast<int>(pool.size());
    int index = std::clamp(_random.range(0, size - 1), 0, size - 1);
    // A line shown earlier today gives way to the next one not yet shown, so the same aside
    // does not come back every turn. The draw itself is unchanged, so runs play out as before.
    if (_state.lines_day != _state.current_day) {
        _state.lines_day = _state.current_day;
        _state.lines_shown.clear();
    }
    if (size > 64) return pool[static_cast<std::size_t>(index)];
    std::uint64_t* shown = nullptr;
    for (GameState::ShownLines& s : _state.lines_shown)
        if (s.pool == pool.data()) shown = &s.shown;
    if (shown == nullptr) shown = &_state.lines_shown.emplace_back(GameState::ShownLines{pool.data(), 0}).shown;
    if (std::popcount(*shown) == size) *shown = 0;  // all used: the pool starts over
    while (*shown >> index & 1U) index = (index + 1) % size;
    *shown |= std::uint64_t{1} << index;
    return pool[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- events

void EventResolver::apply_one(StatId id, std::string_view stat, int delta) {
    const int adjusted = _state.adjust_stat_delta(stat, delta);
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

// A list written over in place: a record already there, or one a list dropped on an earlier
// turn, keeps its buffers, so a turn's events need no new strings.
EventRecord& EventResolver::next_record(std::vector<EventRecord>& out, std::size_t& count) {
    if (count == out.size()) {
        if (_spare_records.empty()) {
            out.emplace_back();
        } else {
            out.push_back(std::move(_spare_records.back()));
            _spare_records.pop_back();
        }
    }
    return out[count++];
}

void EventResolver::fire_event(std::string_view event_id, std::vector<EventRecord>& out, std::size_t& count) {
    const EventDef* def = find_event(event_id);
    if (!def) return;
    EventRecord& record = next_record(out, count);
    record.id.assign(def->id);
    record.text.assign(def->text);
    if (!record.effects) record.effects.emplace();
    write_effects(*record.effects, def->effects);
    // The slots in order are the map (the table checks it), and their stats come resolved.
    for (const StatDelta& d : def->effects)
        if (!d.stat.empty()) apply_one(d.id, d.stat, d.delta);
}

std::vector<EventRecord> EventResolver::resolve_after_action(std::string_view action_id) {
    std::vector<EventRecord> fired;
    resolve_after_action(action_id, fired);
    return fired;
}

void EventResolver::resolve_after_action(std::string_view action_id, std::vector<EventRecord>& fired) {
    std::size_t count = 0;
    const ModeRow& mode = _state.mode_row();
    const ActionRow& action = action_row(action_id);
    const unsigned kinds = action.kinds;
    const bool coworker_chat = kinds & kind::CHAT_COWORKER;

    if ((kinds & kind::HIGH_RISK) && _random.uniform() < mode.patrol_chance) fire_event("boss_patrol", fired, count);

    if (coworker_chat && _random.uniform() < 0.25) fire_event("coworker_snack", fired, count);

    if (mode.coworker_pressure && coworker_chat && _random.uniform() < 0.2) {
        apply_one("stress", COWORKER_PRESSURE_STRESS);
        EventRecord& record = next_record(fired, count);
        record.id.assign(COWORKER_PRESSURE_ID);
        record.text.assign(COWORKER_PRESSURE_TEXT);
        record.effects.reset();
    }

    if ((newest_kinds(kind::FISH).two & kind::FISH) && _random.uniform() < mode.fish_warning_chance)
        fire_event("fish_warning", fired, count);

    if (const ActionEvents& pair = action.events; !pair.first.empty()) {
        if (_random.uniform() < pair.first_chance) fire_event(pair.first, fired, count);
        else if (_random.uniform() < pair.second_chance) fire_event(pair.second, fired, count);
    }

    while (fired.size() > count) {
        _spare_records.push_back(std::move(fired.back()));
        fired.pop_back();
    }
    apply_condition_effects(kinds);
}

// Silent per-turn costs of the conditions left by the previous check; each change is applied
// on its own so the day-modifier reductions act on every one of them.
void EventResolver::apply_condition_effects(unsigned kinds) {
    const bool fish = kinds & kind::FISH;
    const bool content = kinds & kind::CONTENT;
    const bool toilet = kinds & kind::TOILET;
    const bool work_hard = kinds & kind::WORK_HARD;
    const ConditionSet held = held_conditions(_state.states);

    if (held.has(Condition::hemorrhoids)) {
        apply_one("health", -1);
        if (toilet) {
            apply_one("happiness", -4);
            apply_one("stress", 5);
            RunFlags::bump(_state.flags.hemorrhoids_toilet_count);
        }
    }
    if (held.has(Condition::overheated)) {
        apply_one("suspicion", 3);
        if (content) {
            apply_one("happiness", 2);
            RunFlags::bump(_state.flags.overheated_content_slack_count);
        }
    }
    if (held.has(Condition::reliable_plus)) {
        apply_one("happiness", -2);
        apply_one("stress", 2);
    }
    if (held.has(Condition::depressed)) apply_one("health", -2);
    if (held.has(Condition::burnout)) {
        apply_one("health", -3);
        apply_one("happiness", -2);
    }
    if (held.has(Condition::tense) && !held.has(Condition::anxious) && fish) apply_one("happiness", -1);
    if (held.has(Condition::anxious) && !held.has(Condition::breakdown)) {
        if (fish) apply_one("happiness", -1);
        if (content) apply_one("suspicion", 1);
    }
    if (held.has(Condition::breakdown)) {
        if (fish) apply_one("happiness", -2);
        if (!work_hard) apply_one("suspicion", 1);
    }
    if (held.has(Condition::toilet_slack) && toilet) {
        apply_one("happiness", -2);
        apply_one("suspicion", 2);
    }
}

std::vector<RouteEventRecord> EventResolver::check_route_events(std::string_view /*action_id*/) {
    // The totals of our actions, by row, from one pass over the counters rather than a look-up
    // per route (the unknown row takes every other id).
    std::array<int, ACTION_ROWS.size()> totals{};
    for (const auto& [action, count] : _state.action_total_counts) totals[index_of(action_of(action))] = count;

    std::vector<RouteEventRecord> fired;
    for (std::size_t i = 0; i < ROUTE_EVENTS.size(); ++i) {
        const RouteDef& route = ROUTE_EVENTS[i];
        bool& done = _state.flags.*route.done;
        if (totals[index_of(route.trigger)] < route.threshold || done) continue;
        done = true;
        const std::string flag(route.flag);
        Effects effects = to_effects(route.effects);
        if (!effects.empty()) apply_effects(effects);
        const std::string unlock(action_row(route.unlock).id);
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
    ConditionWriter conditions(s);
    const NewestKinds newest = newest_kinds(kind::FISH | kind::CONTENT | kind::WORK_HARD);

    conditions.set_to(Condition::guilty, newest.two & kind::FISH);
    conditions.set_to(Condition::tired, s.happiness < 30);
    conditions.set_to(Condition::reliable, newest.two & kind::WORK_HARD);

    if (s.action_total_counts.get("chat_coworker", 0) >= 4 && !s.flags.protected_unlocked) {
        conditions.set(Condition::protected_);
        s.flags.protected_unlocked = true;
    }

    const int toilet_today = s.daily_action_counts.get("toilet", 0);
    if (toilet_today >= 3) {
        if (!conditions.has(Condition::toilet_slack)) RunFlags::bump(s.flags.toilet_slack_count);
        conditions.set(Condition::toilet_slack);
    } else {
        conditions.remove(Condition::toilet_slack);
    }

    if ((toilet_today >= 4 || s.action_total_counts.get("toilet", 0) >= 10) && !s.flags.hemorrhoids_unlocked) {
        conditions.set(Condition::hemorrhoids);
        s.flags.hemorrhoids_unlocked = true;
    }

    if (newest.three & kind::CONTENT) {
        if (!conditions.has(Condition::overheated)) RunFlags::bump(s.flags.overheated_count);
        conditions.set(Condition::overheated);
    } else {
        conditions.remove(Condition::overheated);
    }

    conditions.set_to(Condition::reliable_plus, newest.three & kind::WORK_HARD);
    s.refresh_stat_states();
}

std::vector<std::string> EventResolver::get_state_change_lines(const std::vector<std::string>& before,
                                                               const std::vector<std::string>& after) const {
    auto has = [](const std::vector<std::string>& list, const std::string& id) {
        return std::any_of(list.begin(), list.end(), [&id](const std::string& e) { return e == id; });
    };
    std::vector<std::string> lines;
    lines.reserve(after.size() + before.size());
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
    std::string out;
    write_states_label(out);
    return out;
}

void EventResolver::write_states_label(std::string& out) const {
    const auto& states = _state.states;
    if (states.empty()) {
        out.assign("无");
        return;
    }
    out.clear();
    for (auto it = states.begin(); it != states.end(); ++it) {
        const std::string_view label = label_view(it->first);
        // reliable and reliable_plus share their label: the list names it once.
        const bool named = std::any_of(states.begin(), it, [&](const auto& earlier) {
            return label_view(earlier.first) == label;
        });
        if (named) continue;
        if (!out.empty()) out += "、";
        out += label;
    }
}

std::string EventResolver::get_feedback_text(std::string_view action_id) {
    std::string line;
    write_feedback_text(line, action_id);
    return line;
}

void EventResolver::write_feedback_text(std::string& line, std::string_view action_id) {
    line.clear();
    const Lines pool = action_row(action_id).feedback;
    if (pool.empty()) return;
    line.assign(pick_view(pool));
    // Most turns have no condition: then no aside is looked for.
    if (_state.states.empty()) return;
    const ConditionSet held = held_conditions(_state.states);
    for (const ConditionFlavor& flavor : FLAVOR_BY_PRIORITY) {
        if (!held.has(flavor.condition)) continue;
        line += pick_view(flavor.lines);
        break;
    }
}

}  // namespace deskfish
