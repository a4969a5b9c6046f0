/*
 * Carries one boss check across several callbacks. begin_boss_check fixes the difficulty, the
 * mini-game and any excuse answers, then plays the alert; alert_done starts the game on the
 * overlay; the overlay's report arrives in qte_finished, which applies the win or loss and hands
 * the outcome to the stored callback. A set _done means a check is pending, and _alert_playing
 * tells its alert phase from its game phase. Only begin_boss_check tests state and events for
 * null; the later steps rely on that.
 */
#include "screens/BossCheckFlow.h"

#include <utility>

#include <fmt/format.h>

#include "rules/AudioManager.h"
#include "rules/BossCheckPenalty.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "screens/BossCheckQTE.h"

namespace deskfish {
BossCheckFlow::BossCheckFlow(const Services& services, BossCheckQTE& qte, BossAlertView& alert)
    : _services(services), _qte(qte), _alert(alert) {
    // The handler holds a bare this, so the overlay must not report once this object is gone.
    _qte.set_finished_handler([this](bool success, int index) { qte_finished(success, index); });
}

void BossCheckFlow::begin_boss_check(const BossCheckRequest& request,
                                     std::function<void(BossCheckOutcome)> done) {
    if (!done) return;
    if (_done || _services.state == nullptr || _services.events == nullptr) {
        // A second check while one is pending, or no rules to play it with: let the turn go on.
        if (_services.log) _services.log->warn("BossCheckFlow: 老板检查无法开始，本回合按未检查处理");
        // Answered through the new caller's own callback, before anything is stored, so a check
        // already pending keeps its callback and its prepared game.
        done(BossCheckOutcome{.played = false, .lines = {}, .outcome = {}});
        return;
    }
    GameState& state = *_services.state;
    _done = std::move(done);
    // The condition-change lines stay with the turn controller, which shows them itself.
    _body_lines = request.body_lines;

    _difficulty = BossCheckDifficulty::begin_check(state);
    if (_difficulty.protected_consumed) _body_lines.emplace_back(PROTECTED_LINE);

    _game = _services.events->pick_qte_type();
    // Cleared for every check, so a game without excuses is started with no answers and a correct
    // index of -1.
    _excuse_options.clear();
    _excuse_correct = -1;
    _excuse_action.clear();
    if (mini_game_row(*_game).excuse) {
        ExcusePayload payload = _services.events->get_excuse_payload(_services.events->get_last_slack_action());
        _excuse_options = std::move(payload.options);
        _excuse_correct = payload.correct;
        _excuse_action = std::move(payload.action_id);
    }

    play_sfx("qte_start");
    // Must be set before the call: a headless view calls alert_done from inside play_boss_alert,
    // and with the flag still false that call would return early and the game would never start.
    _alert_playing = true;
    _alert.play_boss_alert();
}

void BossCheckFlow::alert_done() {
    // A repeated call finds the flag down and cannot start the game a second time.
    if (!_alert_playing) return;
    _alert_playing = false;
    start_prepared();
}

void BossCheckFlow::start_prepared() {
    const MiniGame game = *_game;
    const double time = _difficulty.time + BossCheckDifficulty::extra_time(game, _services.state->mode);
    _qte.start({.game = game,
                .time = time,
                .presses = _difficulty.presses,
                .answers = _excuse_options,
                .correct = _excuse_correct,
                .tag = _difficulty.tag_for(game)});
}

// Reads _game and _excuse_action, so it has to run before qte_finished clears them. May return an
// empty text, which the win and loss steps replace with their fallback line.
std::string BossCheckFlow::outcome_line(bool success, int chosen_index) {
    EventResolver& events = *_services.events;
    if (!mini_game_row(*_game).excuse) return events.get_result_text(*_game, success);
    // An excuse game left unanswered has no excuse to judge.
    return chosen_index < 0 ? std::string(EXCUSE_SILENT_LINE) : events.get_excuse_reason(_excuse_action, success);
}

void BossCheckFlow::qte_finished(bool success, int chosen_index) {
    if (!_done || _alert_playing) {
        if (_services.log) _services.log->warn("BossCheckFlow: 没有进行中的老板检查，忽略小游戏结果");
        return;
    }
    std::vector<std::string> lines = std::move(_body_lines);
    // A moved-from vector has unspecified contents; clearing it makes sure no line leaks into the
    // next check.
    _body_lines.clear();
    const std::string line = outcome_line(success, chosen_index);
    _game.reset();
    _excuse_correct = -1;
    _excuse_action.clear();
    _excuse_options.clear();

    // The check's own lines lead the result panel; the narrative stays in the body.
    std::vector<OutcomeLine> outcome;
    outcome.push_back({.text = HEADER_LINE, .heading = true});
    if (success) apply_win(outcome, line);
    else apply_loss(outcome, line);

    // Moved out first: the finish step may start the next turn, and with it another check.
    auto done = std::move(_done);
    // A moved-from std::function is not guaranteed to be empty. Setting it to null makes pending()
    // false, so a check begun from inside the callback is accepted.
    _done = nullptr;
    done(BossCheckOutcome{.played = true, .lines = std::move(lines), .outcome = std::move(outcome)});
}

void BossCheckFlow::apply_win(std::vector<OutcomeLine>& lines, const std::string& outcome_line) {
    lines.push_back({.text = outcome_line.empty() ? std::string(WIN_FALLBACK_LINE) : outcome_line,
                     .tone = Tone::Good});
    apply_boss_check_win(*_services.state, *_services.events);
    play_sfx("qte_success");
}

void BossCheckFlow::apply_loss(std::vector<OutcomeLine>& lines, const std::string& outcome_line) {
    lines.push_back({.text = outcome_line.empty() ? std::string(LOSS_FALLBACK_LINE) : outcome_line,
                     .tone = Tone::Bad});
    play_sfx("qte_fail");
    const BossCheckLoss loss = apply_boss_check_loss(*_services.state, *_services.events);
    // Read after the penalty has been applied, so the line shows the balance that is left.
    const int balance = _services.state->money;
    // Forgiveness is tested first, so a forgiven loss shows no deduction. Otherwise the longer
    // line, with the catch count, appears only for a positive escalation.
    if (loss.forgiven)
        lines.push_back({.text = GRACE_LINE, .tone = Tone::Good});
    // The catch is counted as the firing limit counts it: every lost check, the forgiven one too.
    else if (loss.escalation > 0)
        lines.push_back({.text = fmt::format("你被扣了 {} 元工资（第 {} 次被抓·叠加 +{}）。剩余：{} 元", loss.money,
                                             _services.state->qte_fail_count, loss.escalation, balance),
                         .tone = Tone::Bad});
    else
        lines.push_back({.text = fmt::format("你被扣了 {} 元工资。剩余：{} 元", loss.money, balance), .tone = Tone::Bad});
}

void BossCheckFlow::play_sfx(const char* key) {
    if (_services.audio) _services.audio->play_sfx(key);
}

}  // namespace deskfish
