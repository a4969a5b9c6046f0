// The boss check after an action: whether it comes, its mini-game, and the lines of each
// mini-game's outcome.
#include <algorithm>
#include <cmath>

#include "rules/EventResolver.h"
#include "rules/EventTables.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"

namespace deskfish {

using namespace event_tables;

// Adds up the modifiers, clamps the sum and makes one draw against it. Work-hard actions return
// before that draw.
BossCheckResult EventResolver::resolve_boss_check(std::string_view action_id) {
    const ActionRow& action = action_row(action_id);
    if (action.kinds & kind::WORK_HARD) return {};

    double p = BOSS_CHECK_BASE;
    p += _state.suspicion * BOSS_CHECK_SUSP_SCALE;
    p += action.boss_check_mod;
    const NewestKinds newest = newest_kinds(kind::FISH);
    // Only one bonus applies: newest.two is tested only when newest.three holds no fish action.
    if (newest.three & kind::FISH) p += BOSS_CHECK_FISH3_MOD;
    else if (newest.two & kind::FISH) p += BOSS_CHECK_FISH2_MOD;
    if (_state.has_state("hemorrhoids")) p += BOSS_CHECK_HEMORRHOIDS_MOD;
    p += _state.get_day_mod("boss_check_mod", 0.0);

    // The clamp's floor is the base itself, so negative modifiers can cancel bonuses but not push
    // the chance below it.
    const double raw = p;
    // A NaN modifier from a damaged save must not leave the chance undefined.
    const double final_p = !std::isnan(raw) ? std::clamp(raw, BOSS_CHECK_BASE, BOSS_CHECK_MAX) : BOSS_CHECK_BASE;
    _log.infof("[BOSS CHECK] action=%.*s  raw_prob=%.3f  final_prob=%.3f", static_cast<int>(action_id.size()),
               action_id.data(), raw, final_p);

    // Compared with a NaN this would be false, and the check would come every time.
    if (_random.uniform() >= final_p) return {};
    return {true, final_p};
}

// Draws a mini-game in proportion to the mode's weights, a negative one counting as 0. With
// weights 2, 0, 3 the sum is 5: rolls 0 and 1 give the first game, 2 to 4 the third.
MiniGame EventResolver::pick_qte_type() {
    const auto& weights = _state.mode_row().qte_weights;
    int sum = 0;
    for (int w : weights) sum += std::max(w, 0);
    if (sum <= 0) return MiniGame::tap;
    const int roll = _random.range(0, sum - 1);
    int running = 0;
    for (const MiniGameRow& game : MINI_GAME_ROWS) {
        running += std::max(weights[index_of(game.game)], 0);
        if (running > roll) return game.game;
    }
    return MiniGame::tap;
}

std::string EventResolver::get_last_slack_action() const {
    return _state.recent_actions.empty() ? std::string() : _state.recent_actions.back();
}

// The table's correct index holds for the table's order only, so the right text is taken before
// the shuffle and searched for afterwards. A, B, C with correct 0, shuffled to C, A, B, gives 1.
ExcusePayload EventResolver::get_excuse_payload(std::string_view action_id) {
    const ExcuseOptions& own = action_row(action_id).excuse;
    const ExcuseOptions& source = own.options[0].empty() ? EXCUSE_DEFAULT_OPTIONS : own;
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
    const MiniGameRow& excuse = mini_game_row(MiniGame::excuse);
    if (success) return pick_line(excuse.win_lines);
    // The action's own pool goes first; the mini-game's general lines are the fallback.
    if (const Lines own = action_row(action_id).excuse_fail; !own.empty()) return pick_line(own);
    return pick_line(excuse.lose_lines);
}

std::string EventResolver::get_result_text(MiniGame game, bool success) {
    const MiniGameRow& row = mini_game_row(game);
    return pick_line(success ? row.win_lines : row.lose_lines);
}

}  // namespace deskfish
