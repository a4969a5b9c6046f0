#include "screens/GameScreen.h"

#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "rules/AchievementResolver.h"
#include "rules/ActionResolver.h"
#include "rules/DangerThresholds.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/WorkDay.h"

namespace deskfish {

namespace {

// Writes rows over a list kept from the last turn: a row that is already there takes the new
// text into its old buffer. `done` cuts the list to the rows written.
class RowWriter {
public:
    explicit RowWriter(std::vector<std::string>& rows) : _rows(rows) {}
    std::string& next() {
        if (_count == _rows.size()) _rows.emplace_back();
        return _rows[_count++];
    }
    // Takes back the row `next` gave last, for a text that came out empty.
    void take_back() { --_count; }
    std::size_t count() const { return _count; }
    void done() { _rows.resize(_count); }

private:
    std::vector<std::string>& _rows;
    std::size_t _count = 0;
};

}  // namespace

void GameScreen::press_option(int slot) {
    if (_left || !_options_enabled || slot < 0 || slot >= OPTION_SLOT_COUNT) return;
    const std::string id = _slots[static_cast<std::size_t>(slot)];
    if (id.empty()) return;
    // No second turn can start until this one's result has been continued.
    set_options_enabled(false);
    _turn_open = true;

    GameState& state = *_services.state;
    EventResolver& events = *_services.events;
    play_sfx("action_select");
    _snapshot = snapshot_stats(state);
    _played_since_save = true;
    _fails_before = state.qte_fail_count;
    _result.outcome.clear();

    const ActionResult& action = _action;
    _services.actions->apply_action(id, _action);
    const std::vector<EventRecord>& after_action = _after_action;
    events.resolve_after_action(id, _after_action);
    const std::vector<RouteEventRecord> routes = events.check_route_events(id);

    copy_state_ids(state, _states_before);
    events.check_states();
    // Most turns change no condition, and then there is no line to ask for.
    const bool states_changed = !same_state_ids(state, _states_before);
    if (states_changed) copy_state_ids(state, _states_after);

    const BossCheckResult boss = events.resolve_boss_check(id);
    state.current_hour += state.hour_step();

    compose_body_lines(_result.lines, id, action.success, action.desc, after_action, routes);
    if (states_changed) {
        _result.state_lines = events.get_state_change_lines(_states_before, _states_after);
    } else {
        _result.state_lines.clear();
    }

    if (boss.triggered && _seams.boss_check) {
        _waiting = true;
        BossCheckRequest request{.action_id = id,
                                 .probability = boss.probability.value_or(0.0),
                                 .body_lines = _result.lines,
                                 .state_lines = _result.state_lines};
        // The point may keep the lines and finish much later; keep ours as the fallback.
        _seams.boss_check->begin_boss_check(
            request, [this, original = _result.lines](BossCheckOutcome outcome) {
                _waiting = false;
                if (!outcome.played) {
                    finish_turn(original);
                    return;
                }
                finish_turn(std::move(outcome.lines), std::move(outcome.outcome));
            });
        return;
    }
    finish_step();
}

void GameScreen::compose_body_lines(std::vector<std::string>& lines, const std::string& action_id,
                                    bool action_ok, const std::string& action_desc,
                                    const std::vector<EventRecord>& after_action,
                                    const std::vector<RouteEventRecord>& routes) {
    EventResolver& events = *_services.events;
    RowWriter rows(lines);
    if (!action_ok) rows.next() = fmt::format("操作失败：{}", action_desc);
    // Written straight into its row rather than copied there.
    std::string& feedback = rows.next();
    events.write_feedback_text(feedback, action_id);
    if (feedback.empty()) rows.take_back();
    for (const EventRecord& event : after_action) rows.next().assign(event.text);
    for (const RouteEventRecord& route : routes) {
        rows.next().assign(route.text);
        if (!route.unlock.empty()) {
            rows.next() = fmt::format("【新行动解锁：{}】", display_name(route.unlock));
        }
    }
    rows.done();
}

void GameScreen::finish_turn(std::vector<std::string> lines, std::vector<OutcomeLine> outcome) {
    // Once per turn: a hand-off point that reported twice must not pay the salary twice.
    if (_left || !_turn_open) return;
    _result.lines = std::move(lines);
    _result.outcome = std::move(outcome);
    finish_step();
}

void GameScreen::add_catch_line(std::vector<OutcomeLine>& outcome) const {
    const GameState& state = *_services.state;
    const int catches = state.qte_fail_count;
    if (catches <= _fails_before) return;
    const int limit = qte_fail_limit(state.mode);
    // The limit is what fires the player: each lost check says how close it has come.
    if (catches + 1 >= limit)
        outcome.push_back({.text = fmt::format("被抓 {} / {} 次：再被抓一次就会被开除！", catches, limit),
                           .tone = Tone::Bad});
    else
        outcome.push_back({.text = fmt::format("被抓 {} / {} 次（满 {} 次开除）", catches, limit, limit),
                           .tone = Tone::Bad});
}

void GameScreen::finish_step() {
    if (_left || !_turn_open) return;
    _turn_open = false;
    GameState& state = *_services.state;
    TurnResult& result = _result;
    const StatSnapshot now = snapshot_stats(state);
    result.changes = stat_changes(_snapshot, now);
    write_delta_text(result.delta_text, _snapshot, now);

    const std::string game_over_line = end_run_if_over(state);
    const bool game_over = !game_over_line.empty();
    if (game_over) result.outcome.push_back({.text = game_over_line, .tone = Tone::Bad});
    else add_catch_line(result.outcome);

    const bool day_over = !game_over && pay_salary_if_day_over(state);
    if (game_over)
        result.run_end = state.flags.ending_type == "collapsed" ? RunEnd::collapsed : RunEnd::fired;
    else if (day_over && state.current_day >= state.max_days)
        result.run_end = RunEnd::finished;
    else
        result.run_end = RunEnd::none;
    RowWriter rewards(result.reward_lines);
    if (day_over) {
        std::string& line = rewards.next();
        line.clear();
        fmt::format_to(std::back_inserter(line), "今日工资到账：+{}  （余额：{}）", DAILY_SALARY, state.money);
    }
    rewards.done();

    const StatSnapshot after = snapshot_stats(state);
    RowWriter danger_rows(result.danger_lines);
    for (const DangerThreshold& danger : DANGER_THRESHOLDS) {
        if (danger_rows.count() >= MAX_DANGER_LINES) break;
        if (in_danger(danger, after.of(danger.stat))) danger_rows.next().assign(danger.line);
    }
    danger_rows.done();

    std::vector<AchievementRecord> unlocked;
    if (_services.achievements) unlocked = _services.achievements->check();

    refresh_hud(/*hold_pulses=*/true);
    set_options_enabled(false);

    if (game_over) {
        play_sfx("game_over");
        _next_step = NextStep::game_over;
    } else if (day_over) {
        play_sfx("day_end");
        _next_step = NextStep::end_day;
    } else {
        _next_step = NextStep::next_hour;
    }

    static const std::string no_action = "none";
    const std::string& last_action =
        state.recent_actions.empty() ? no_action : state.recent_actions.back();
    _services.log->infof(
        "[TURN RESULT] action=%s  happiness=%d  stress=%d  suspicion=%d  health=%d  money=%d  "
        "day=%d  hour=%d",
        last_action.c_str(), state.happiness, state.stress, state.suspicion, state.health,
        state.money, state.current_day, state.current_hour);

    if (unlocked.empty() || !_seams.achievements) {
        show_turn_result(result);
        return;
    }
    _waiting = true;
    // Shown once, however often the popups report.
    _seams.achievements->present_achievements(
        unlocked, result, [this, shown = false](const TurnResult& held) mutable {
            if (shown) return;
            shown = true;
            _waiting = false;
            show_turn_result(held);
        });
}

void GameScreen::show_turn_result(const TurnResult& result) {
    if (_left) return;
    play_sfx("turn_result");
    _result_shown = true;
    update_turn_result_panel(_panel, result);
    _view.show_result(_panel);
}

const std::string& GameScreen::next_step() const {
    // In NextStep's order. The step is kept as a number: it is set and tested every turn.
    static const std::string names[] = {"", NEXT_HOUR, END_DAY, GAME_OVER};
    return names[static_cast<std::size_t>(_next_step)];
}

void GameScreen::continue_pressed() {
    // A second Continue for the same panel (a double press) must not skip a step.
    if (_left || !_result_shown) return;
    play_sfx("turn_continue");
    _result_shown = false;
    _view.hide_result();

    const NextStep step = std::exchange(_next_step, NextStep::none);
    if (std::exchange(_pulses_held, false) && step != NextStep::game_over) _view.pulse_stats(_pulse_list);
    if (step == NextStep::game_over) {
        end_run();
    } else if (step == NextStep::end_day) {
        end_day();
    } else {
        set_options_enabled(true);
        fill_option_slots();
    }
}

}  // namespace deskfish
