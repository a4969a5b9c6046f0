#include "screens/BossCheckFlow.h"

#include <algorithm>
#include <utility>

#include "rules/AudioManager.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "screens/BossCheckQTE.h"

namespace deskfish {
namespace {

struct ModeBase {
    double time;
    int presses;
};

ModeBase base_for(const std::string& mode) {
    if (mode == "easy_7d") return {2.8, 4};
    if (mode == "normal_15d") return {2.2, 6};
    return {2.0, 8};
}

double shorter(double time, double by) { return std::max(BossCheckFlow::MIN_TIME, time - by); }

}  // namespace

BossCheckFlow::BossCheckFlow(const Services& services, BossCheckQTE& qte, BossAlertView& alert)
    : _services(services), _qte(qte), _alert(alert) {
    _qte.set_finished_handler([this](bool success, int index) { qte_finished(success, index); });
}

BossCheckDifficulty BossCheckFlow::difficulty(const GameState& state) {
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
    if (has("burnout")) {
        if (d.time > 1.0) d.time = shorter(d.time, 0.5);
        else d.presses += 2;
    }
    if (has("protected")) {
        d.time += 0.7;
        d.presses = std::max(MIN_PRESSES, d.presses - 2);
        d.protected_consumed = true;
    }

    const double bonus = state.get_day_mod("qte_time_bonus");
    const int reduction = as_whole(state.get_day_mod("qte_click_reduction"));
    if (bonus > 0 || reduction > 0) {
        d.tidy_desk = true;
        d.time += bonus;
        d.presses = std::max(MIN_PRESSES, d.presses - reduction);
    }
    d.time = std::max(MIN_TIME, d.time);
    d.presses = std::max(MIN_PRESSES, d.presses);

    if (d.protected_consumed) d.tag = "被庇护 · +0.7s";
    else if (d.tidy_desk) d.tag = "工位整洁 · 难度↓";
    else if (has("guilty")) d.tag = "心虚 · -0.5s";
    else if (has("tired")) d.tag = "精神涣散 · +2击";
    else if (has("overheated")) d.tag = "上头 · -0.3s";
    else if (has("hemorrhoids")) d.tag = "痔疮 · -0.3s";
    else if (has("burnout")) d.tag = "崩溃 · 难度↑↑";
    else if (has("depressed")) d.tag = "抑郁 · -0.3s";
    return d;
}

double BossCheckFlow::extra_time(const std::string& type, const std::string& mode) {
    const bool easy = mode == "easy_7d";
    const bool normal = mode == "normal_15d";
    if (type == "choice") return easy ? 1.5 : 1.0;
    if (type == "excuse") return easy ? 2.0 : 1.5;
    if (type == "drag_hide") return easy ? 1.2 : normal ? 0.5 : 0.3;
    return 0.0;
}

void BossCheckFlow::begin_boss_check(const BossCheckRequest& request,
                                     std::function<void(BossCheckOutcome)> done) {
    if (!done) return;
    if (_done || _services.state == nullptr || _services.events == nullptr) {
        // A second check while one is pending, or no rules to play it with: let the turn go on.
        if (_services.log) _services.log->warn("BossCheckFlow: 老板检查无法开始，本回合按未检查处理");
        done(BossCheckOutcome{.played = false, .lines = {}});
        return;
    }
    GameState& state = *_services.state;
    _done = std::move(done);
    // The condition-change lines stay with the turn controller, which shows them itself.
    _body_lines = request.body_lines;

    if (state.has_state("overheated")) state.flags.overheated_qte_triggered = true;
    _difficulty = difficulty(state);
    if (_difficulty.protected_consumed) {
        state.remove_state("protected");
        _body_lines.emplace_back(PROTECTED_LINE);
    }

    _type = _services.events->pick_qte_type();
    _excuse_options.clear();
    _excuse_correct = -1;
    _excuse_action.clear();
    if (_type == "excuse") {
        ExcusePayload payload = _services.events->get_excuse_payload(_services.events->get_last_slack_action());
        _excuse_options = std::move(payload.options);
        _excuse_correct = payload.correct;
        _excuse_action = std::move(payload.action_id);
    }

    play_sfx("qte_start");
    _alert_playing = true;
    _alert.play_boss_alert();
}

void BossCheckFlow::alert_done() {
    if (!_alert_playing) return;
    _alert_playing = false;
    start_prepared();
}

void BossCheckFlow::start_prepared() {
    const std::string& mode = _services.state->mode;
    const double time = _difficulty.time + extra_time(_type, mode);
    const std::string& tag = _difficulty.tag;
    if (_type == "choice") _qte.start_choice(time, tag);
    else if (_type == "excuse") _qte.start_excuse(time, _excuse_options, _excuse_correct, tag);
    else if (_type == "drag_hide") _qte.start_drag_hide(time, tag);
    else if (_type == "rhythm") _qte.start_rhythm(tag);
    else _qte.start_qte(_difficulty.time, _difficulty.presses, tag);
}

std::string BossCheckFlow::outcome_line(bool success, int chosen_index) {
    EventResolver& events = *_services.events;
    if (_type == "choice") return events.get_choice_result_text(success);
    if (_type == "excuse")
        return chosen_index < 0 ? std::string(EXCUSE_SILENT_LINE) : events.get_excuse_reason(_excuse_action, success);
    if (_type == "drag_hide") return events.get_drag_hide_result_text(success);
    if (_type == "rhythm") return events.get_rhythm_result_text(success);
    return events.get_tap_result_text(success);
}

void BossCheckFlow::qte_finished(bool success, int chosen_index) {
    if (!_done || _alert_playing) {
        if (_services.log) _services.log->warn("BossCheckFlow: 没有进行中的老板检查，忽略小游戏结果");
        return;
    }
    std::vector<std::string> lines = std::move(_body_lines);
    _body_lines.clear();
    const std::string line = outcome_line(success, chosen_index);
    _type.clear();
    _excuse_correct = -1;
    _excuse_action.clear();
    _excuse_options.clear();

    lines.emplace_back(HEADER_LINE);
    if (success) apply_win(lines, line);
    else apply_loss(lines, line);

    // Moved out first: the finish step may start the next turn, and with it another check.
    auto done = std::move(_done);
    _done = nullptr;
    done(BossCheckOutcome{.played = true, .lines = std::move(lines)});
}

void BossCheckFlow::apply_win(std::vector<std::string>& lines, const std::string& outcome_line) {
    GameState& state = *_services.state;
    lines.push_back(outcome_line.empty() ? std::string(WIN_FALLBACK_LINE) : outcome_line);
    _services.events->apply_effects(Effects{{"happiness", 1}, {"suspicion", 2}});
    play_sfx("qte_success");
    state.qte_success_count += 1;
    state.near_miss_count += 1;
    if (state.stress >= 90) state.flags.high_stress_90_qte_win = true;
    if (state.stress >= 80) state.flags.high_stress_qte_win = true;
    if (state.suspicion >= 80)
        RunFlags::bump(state.flags.high_suspicion_qte_successes);
}

void BossCheckFlow::apply_loss(std::vector<std::string>& lines, const std::string& outcome_line) {
    GameState& state = *_services.state;
    lines.push_back(outcome_line.empty() ? std::string(LOSS_FALLBACK_LINE) : outcome_line);
    state.qte_fail_count += 1;
    state.week_qte_fail_count += 1;
    play_sfx("qte_fail");
    state.apply_qte_fail_stress();
    if (state.has_state("overheated")) state.flags.overheated_qte_fail = true;

    if (state.current_day == 1 && !state.flags.day1_fail_used) {
        state.flags.day1_fail_used = true;
        lines.emplace_back(GRACE_LINE);
        _services.events->apply_effects(Effects{{"suspicion", 5}});
        return;
    }

    const bool normal = state.mode == "normal_15d";
    const int money = next_money_penalty(state);
    RunFlags::bump(state.flags.qte_money_penalty_count);
    const int n = *state.flags.qte_money_penalty_count;
    const int escalation = (n - 1) * 20;
    const int suspicion =
        std::max(0, (normal ? 15 : 10) - as_whole(state.get_day_mod("qte_fail_suspicion_reduction")));
    _services.events->apply_effects(Effects{{"money", -money}, {"suspicion", suspicion}});
    if (escalation > 0)
        lines.push_back(strfmt("你被扣了 %d 元工资（第 %d 次被抓·叠加 +%d）。剩余：%d 元", money, n, escalation,
                               state.money));
    else
        lines.push_back(strfmt("你被扣了 %d 元工资。剩余：%d 元", money, state.money));
}

int BossCheckFlow::next_money_penalty(const GameState& state) {
    if (state.current_day == 1 && !state.flags.day1_fail_used) return 0;
    const int escalation = state.flags.qte_money_penalty_count.value_or(0) * 20;
    const int base = state.mode == "normal_15d" ? 35 : 30;
    return std::max(0, base + escalation - as_whole(state.get_day_mod("qte_fail_money_reduction")));
}

void BossCheckFlow::play_sfx(const char* key) {
    if (_services.audio) _services.audio->play_sfx(key);
}

}  // namespace deskfish
