/*
 * Runs the frame around the mini-games as a small state machine: idle, active, then ending. start
 * picks a prebuilt game, resets the screen and activates it; input reaches the game only while
 * active; update counts the time down and gives the game its frame. Either the game or the timeout
 * calls end, which shows the verdict, and later updates run out the pause and send the report. The
 * overlay and its games write to the same _screen, which render hands to the view.
 */
#include "screens/BossCheckQTE.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "rules/AudioManager.h"
#include "rules/Clock.h"
#include "rules/Log.h"
#include "rules/Random.h"

namespace deskfish {
namespace {

constexpr Rgba ALERT_NORMAL{0.89, 0.29, 0.31, 1};
constexpr Rgba ALERT_DEEP{0.62, 0.0, 0.06, 1};
constexpr Rgba OUTCOME_SUCCESS{0.28, 0.72, 0.4, 1};
constexpr Rgba OUTCOME_FAIL{0.9, 0.22, 0.24, 1};
constexpr Rgba RESULT_NEUTRAL{0.9, 0.9, 0.93, 1};

// A frame sum that should be 0 may land a hair above it.
constexpr double TIME_EPSILON = 1e-9;

}  // namespace

Rgba mix(const Rgba& from, const Rgba& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

BossCheckQTE::BossCheckQTE(const Services& services, BossCheckQTEView& view) : _services(services), _view(view) {
    // The games are built once and reused, each stored at the index of its MiniGame, with this
    // overlay as its host.
    for (const MiniGameRow& row : MINI_GAME_ROWS) _games[index_of(row.game)] = make_qte_game(row.game, *this);
}

BossCheckQTE::~BossCheckQTE() = default;

void BossCheckQTE::start(const QteStart& start) {
    const std::string_view id = mini_game_id(start.game);
    if (_active || _ending) {
        if (_services.log)
            _services.log->warnf("BossCheckQTE: 上一局还没结束就开始了 %.*s，上一局作废", static_cast<int>(id.size()),
                                 id.data());
        // Clearing both flags also drops a report still waiting in the end pause, so the finished
        // handler is never called for the abandoned game.
        _active = false;
        _ending = false;
    }
    _game = _games[index_of(start.game)].get();
    // The reset has to come before the game's own start, because it replaces the whole screen and
    // would wipe out what the game writes there.
    reset_screen(id, _game->time_limit(start), start.tag);
    _game->start(start);
    activate();
}

void BossCheckQTE::reset_screen(std::string_view mode, double time_limit, const std::string& tag) {
    // Written as a negated comparison so that NaN is caught along with zero and negative limits.
    if (!(time_limit > 0.0) || !std::isfinite(time_limit)) {
        if (_services.log)
            _services.log->warnf("BossCheckQTE: 无效的时长，按 0.5s 处理（%.*s）", static_cast<int>(mode.size()),
                                 mode.data());
        time_limit = 0.5;
    }
    _screen = QteScreenView{};
    _screen.mode = std::string(mode);
    _screen.time_limit = time_limit;
    _screen.time_left = time_limit;
    _screen.countdown_text = fmt::format("{:.1f}s", time_limit);
    _screen.result_color = RESULT_NEUTRAL;
    _screen.alert_color = ALERT_NORMAL;
    _screen.countdown_color = ALERT_NORMAL;
    _screen.tag_text = tag;
    _screen.tag_visible = !tag.empty();
}

void BossCheckQTE::activate() {
    _active = true;
    _ending = false;
    _screen.active = true;
    _screen.visible = true;
    // A game started with little time begins already shifted towards deep red.
    apply_urgency();
    render();
}

void BossCheckQTE::press() {
    if (_active) _game->press();
}

void BossCheckQTE::pick(int index) {
    if (_active) _game->pick(index);
}

void BossCheckQTE::pointer_press(double x, double y) {
    if (_active) _game->pointer_press(x, y);
}

void BossCheckQTE::pointer_move(double x, double y) {
    if (_active) _game->pointer_move(x, y);
}

void BossCheckQTE::pointer_release() {
    if (_active) _game->pointer_release();
}

void BossCheckQTE::keys(int dx, int dy) {
    if (_active) _game->keys(std::clamp(dx, -1, 1), std::clamp(dy, -1, 1));
}

void BossCheckQTE::play(const QteMove& move) {
    switch (move.input) {
    case QteMove::Input::press: press(); break;
    case QteMove::Input::pick: pick(move.index); break;
    case QteMove::Input::pointer_press: pointer_press(move.x, move.y); break;
    case QteMove::Input::pointer_move: pointer_move(move.x, move.y); break;
    case QteMove::Input::pointer_release: pointer_release(); break;
    }
}

void BossCheckQTE::update(double dt) {
    if (_ending) {
        _end_pause_left -= dt;
        if (_end_pause_left > TIME_EPSILON) return;
        _ending = false;
        _screen.visible = false;
        render();
        // The handler may start the next game at once, so nothing of ours is touched after it.
        if (_on_finished) _on_finished(_end_success, _end_index);
        return;
    }
    if (!_active) return;
    // A zero, negative or non-finite dt leaves the countdown where it is.
    if (dt > 0 && std::isfinite(dt)) _screen.time_left -= dt;
    _screen.countdown_text = fmt::format("{:.1f}s", std::max(0.0, _screen.time_left));
    apply_urgency();

    _game->frame(dt, now_ms());
    // The game may have ended itself during its frame. Without this return, a win in the last
    // frame would be overwritten by the timeout's loss. The end pause starts counting on the next
    // update.
    if (!_active) return;
    if (_screen.time_left <= TIME_EPSILON) {
        end(false, -1);
        return;
    }
    render();
}

void BossCheckQTE::apply_urgency() {
    const std::int64_t now = now_ms();
    if (const std::optional<double> late = _game->lateness(now)) {
        // The game sets the pace, not the clock: a player on the beat in the last seconds is
        // doing fine, so the card reddens only while the player is running late.
        _screen.alert_color = mix(ALERT_NORMAL, ALERT_DEEP, *late);
        _screen.countdown_color = _screen.alert_color;
        _screen.countdown_opacity = 1.0;
        return;
    }
    const double left = _screen.time_left;
    if (left < URGENCY_TIME) {
        // Runs from 0 at 1.5 s left to 1 at zero. With 0.75 s left, t is 0.5 and the red component
        // is 0.89 - 0.27 * 0.5 = 0.755.
        const double t = std::clamp(1.0 - left / URGENCY_TIME, 0.0, 1.0);
        _screen.alert_color = mix(ALERT_NORMAL, ALERT_DEEP, t);
        _screen.countdown_color = _screen.alert_color;
    } else {
        _screen.alert_color = ALERT_NORMAL;
        _screen.countdown_color = ALERT_NORMAL;
    }
    // The sine is mapped to 0..1, so the opacity swings between 0.45 and 1.0, about once every 628
    // ms. Without a clock, now stays 0 and the opacity holds at 0.725.
    _screen.countdown_opacity = left < PULSE_TIME ? 0.45 + 0.55 * (std::sin(0.01 * static_cast<double>(now)) + 1) / 2 : 1.0;
}

void BossCheckQTE::end(bool success, int index) {
    // Cleared first: whatever else arrives in this frame finds the game over.
    _active = false;
    _screen.active = false;
    _screen.countdown_opacity = 1.0;
    _screen.outcome = success ? QteOutcomeLook::success : QteOutcomeLook::fail;
    _screen.alert_color = success ? OUTCOME_SUCCESS : OUTCOME_FAIL;
    _screen.feedback_title_visible = true;
    _screen.result_color = success ? OUTCOME_SUCCESS : OUTCOME_FAIL;
    // Called once the shared verdict look is set and before the render below, so what the game
    // changes on the screen here is drawn in the same pass.
    _game->finish(success);

    // The overlay is now inactive but still visible; update hides it when the pause is over.
    _ending = true;
    _end_pause_left = END_PAUSE;
    _end_success = success;
    _end_index = index;
    render();
}

std::int64_t BossCheckQTE::now_ms() const { return _services.clock ? _services.clock->monotonic_ms() : 0; }

std::string BossCheckQTE::pick_line(std::span<const std::string_view> pool) {
    if (pool.empty()) return {};
    const int i = _services.random ? _services.random->range(0, static_cast<int>(pool.size()) - 1) : 0;
    // An index outside the pool is pulled back to its nearest end. Without a random source the
    // first line is used, and an empty pool has already given an empty string.
    return std::string(pool[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(pool.size()) - 1))]);
}

void BossCheckQTE::play_tap() {
    if (_services.audio) _services.audio->play_sfx("qte_tap");
}

void BossCheckQTE::render() { _view.render(_screen); }

}  // namespace deskfish
