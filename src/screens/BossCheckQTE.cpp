#include "screens/BossCheckQTE.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "rules/AudioManager.h"
#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"

namespace deskfish {
namespace {

constexpr Rgba ALERT_NORMAL{0.89, 0.29, 0.31, 1};
constexpr Rgba ALERT_DEEP{0.62, 0.0, 0.06, 1};
constexpr Rgba OUTCOME_SUCCESS{0.28, 0.72, 0.4, 1};
constexpr Rgba OUTCOME_FAIL{0.9, 0.22, 0.24, 1};
constexpr Rgba RESULT_NEUTRAL{0.9, 0.9, 0.93, 1};
constexpr Rgba PROGRESS_RED{0.9, 0.3, 0.3, 1};
constexpr Rgba PROGRESS_GREEN{0.3, 0.76, 0.42, 1};

const std::string_view CHOICE_IMAGES[4] = {
    "assets/ui/qte/choice_excel.png",
    "assets/ui/qte/choice_delivery.png",
    "assets/ui/qte/choice_video.png",
    "assets/ui/qte/choice_game.png",
};

// A frame sum that should be 0 may land a hair above it.
constexpr double TIME_EPSILON = 1e-9;

}  // namespace

Rgba mix(const Rgba& from, const Rgba& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

BossCheckQTE::BossCheckQTE(const Services& services, BossCheckQTEView& view)
    : _services(services), _view(view) {}

void BossCheckQTE::begin(const char* mode, double time_limit, const std::string& tag) {
    if (_active || _ending) {
        if (_services.log)
            _services.log->warnf("BossCheckQTE: 上一局还没结束就开始了 %s，上一局作废", mode);
        _active = false;
        _ending = false;
        _drag.stop();
        _rhythm.stop();
    }
    if (!(time_limit > 0.0) || !std::isfinite(time_limit)) {
        if (_services.log) _services.log->warnf("BossCheckQTE: 无效的时长，按 0.5s 处理（%s）", mode);
        time_limit = 0.5;
    }
    _screen = QteScreenView{};
    _key_dx = 0;
    _key_dy = 0;
    _screen.mode = mode;
    _screen.time_limit = time_limit;
    _screen.time_left = time_limit;
    _correct = -1;
    common_setup(tag);
}

void BossCheckQTE::common_setup(const std::string& tag) {
    _screen.countdown_text = fmt::format("{:.1f}s", _screen.time_limit);
    _screen.result_line.clear();
    _screen.feedback_title.clear();
    _screen.feedback_title_visible = false;
    _screen.result_color = RESULT_NEUTRAL;
    _screen.countdown_opacity = 1.0;
    _screen.alert_color = ALERT_NORMAL;
    _screen.countdown_color = ALERT_NORMAL;
    _screen.outcome = QteOutcomeLook::none;
    _screen.tap = QteTapView{};
    _screen.tap.progress_color = PROGRESS_RED;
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

void BossCheckQTE::start_qte(double duration, int target_presses, const std::string& tag) {
    begin("tap", duration, tag);
    if (target_presses < 1) {
        if (_services.log) _services.log->warnf("BossCheckQTE: 连点目标 %d 无效，按 1 处理", target_presses);
        target_presses = 1;
    }
    _screen.title = "快切回工作界面";
    _screen.interaction_visible = true;
    _screen.tap.button_text = "猛点这里切回工作";
    _screen.tap.enabled = true;
    _screen.tap.target = target_presses;
    _screen.tap.count = 0;
    _screen.feedback_title = fmt::format("连点进度 0 / {}", target_presses);
    _screen.feedback_title_visible = true;
    _screen.result_line = "持续点击，进度满了就安全";
    activate();
}

void BossCheckQTE::start_choice(double duration, const std::string& tag) {
    begin("choice", duration, tag);
    std::vector<std::size_t> order{0, 1, 2, 3};
    if (_services.random) _services.random->shuffle(order);
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        const std::size_t key = order[slot] < 4 ? order[slot] : slot;
        QteChoiceButtonView& button = _screen.choices[slot];
        button = QteChoiceButtonView{};
        button.key = std::string(CHOICE_KEYS[key]);
        const std::string path(CHOICE_IMAGES[key]);
        if (_services.resources && _services.resources->exists(path)) button.image = path;
        button.enabled = true;
        if (key == 0) _correct = static_cast<int>(slot);
    }
    _screen.title = "选出工作界面";
    _screen.result_line = "选出真正的工作界面";
    _screen.interaction_visible = true;
    activate();
}

void BossCheckQTE::start_excuse(double duration, const std::vector<std::string>& answers, int correct,
                                const std::string& tag) {
    begin("excuse", duration, tag);
    if (answers.size() != 3 && _services.log)
        _services.log->warnf("BossCheckQTE: 借口应有 3 个，收到 %d 个", static_cast<int>(answers.size()));
    for (std::size_t i = 0; i < _screen.answers.size(); ++i)
        _screen.answers[i] = i < answers.size() ? answers[i] : std::string();
    if (correct < 0 || correct > 2) {
        // No right answer to find; the game still plays and reports what was pressed.
        if (_services.log) _services.log->warnf("BossCheckQTE: 正确答案下标 %d 超出范围", correct);
        correct = -1;
    }
    _correct = correct;
    _screen.title = "老板问你刚在干什么";
    // The right answer is the one that fits what the player was really doing.
    _screen.result_line = "老板看见了：说法得和你刚才干的事对得上";
    _screen.interaction_visible = true;
    _screen.answers_enabled = true;
    activate();
}

void BossCheckQTE::start_drag_hide(double duration, const std::string& tag) {
    begin("drag_hide", duration, tag);
    const int layout = _services.random ? _services.random->range(0, static_cast<int>(DRAG_HIDE_LAYOUTS.size()) - 1) : 0;
    _drag.start(static_cast<std::size_t>(std::clamp(layout, 0, 2)), _services.resources);
    _screen.title = std::string(_drag.layout().hint);
    _screen.result_line.clear();
    _screen.interaction_visible = false;
    if (_services.clock) _drag.frame(_services.clock->monotonic_ms());
    _screen.desk = _drag.view();
    activate();
}

void BossCheckQTE::start_rhythm(const std::string& tag) {
    const std::string mode = _services.state ? _services.state->mode : std::string();
    begin("rhythm", QteRhythm::duration_for(mode), tag);
    _screen.title = "稳住，别露馅";
    _screen.result_line = "亮起时点击，别抢拍";
    _screen.interaction_visible = true;
    _rhythm.start(mode, _services.clock ? _services.clock->monotonic_ms() : 0);
    _screen.rhythm = _rhythm.view();
    activate();
}

void BossCheckQTE::press_mash() {
    if (!_active || _screen.mode != "tap") return;
    QteTapView& tap = _screen.tap;
    ++tap.count;
    play_tap();
    const int shown = std::min(tap.count, tap.target);
    tap.progress_color = mix(PROGRESS_RED, PROGRESS_GREEN, static_cast<double>(shown) / tap.target);
    _screen.feedback_title = fmt::format("连点进度 {} / {}", shown, tap.target);
    _view.flash_mash_button();
    if (tap.count >= tap.target) {
        end(true, -1);
        return;
    }
    render();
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
    if (dt > 0 && std::isfinite(dt)) _screen.time_left -= dt;
    _screen.countdown_text = fmt::format("{:.1f}s", std::max(0.0, _screen.time_left));
    apply_urgency();

    const std::int64_t now = _services.clock ? _services.clock->monotonic_ms() : 0;
    if (_screen.mode == "rhythm" && _rhythm.running()) {
        if (_rhythm.frame(now) == QteRhythm::Verdict::miss) {
            _screen.rhythm = _rhythm.view();
            end(false, -1);
            return;
        }
        _screen.rhythm = _rhythm.view();
    } else if (_screen.mode == "drag_hide") {
        if (_drag.dragging() && (_key_dx != 0 || _key_dy != 0) && dt > 0 && std::isfinite(dt)) {
            // A stalled frame must not throw the item across the desk in one jump.
            const double step = QteDragHide::KEY_SPEED * std::min(dt, 0.1);
            _drag.key_move(_key_dx * step, _key_dy * step);
        }
        _drag.frame(now);
        _screen.desk = _drag.view();
    }

    if (_screen.time_left <= TIME_EPSILON) {
        end(false, -1);
        return;
    }
    render();
}

void BossCheckQTE::apply_urgency() {
    if (_screen.mode == "rhythm") {
        // The beats set the pace, not the clock: a player on the beat in the last seconds is
        // doing fine, so the card reddens only while the current beat is running late.
        const std::int64_t now = _services.clock ? _services.clock->monotonic_ms() : 0;
        _screen.alert_color = mix(ALERT_NORMAL, ALERT_DEEP, _rhythm.lateness(now));
        _screen.countdown_color = _screen.alert_color;
        _screen.countdown_opacity = 1.0;
        return;
    }
    const double left = _screen.time_left;
    if (left < URGENCY_TIME) {
        const double t = std::clamp(1.0 - left / URGENCY_TIME, 0.0, 1.0);
        _screen.alert_color = mix(ALERT_NORMAL, ALERT_DEEP, t);
        _screen.countdown_color = _screen.alert_color;
    } else {
        _screen.alert_color = ALERT_NORMAL;
        _screen.countdown_color = ALERT_NORMAL;
    }
    if (left < PULSE_TIME) {
        const double m = _services.clock ? static_cast<double>(_services.clock->monotonic_ms()) : 0.0;
        _screen.countdown_opacity = 0.45 + 0.55 * (std::sin(0.01 * m) + 1) / 2;
    } else {
        _screen.countdown_opacity = 1.0;
    }
}

void BossCheckQTE::end(bool success, int index) {
    // Cleared first: whatever else arrives in this frame finds the game over.
    _active = false;
    _screen.active = false;
    _drag.stop();
    _rhythm.stop();
    _screen.desk.dragging = false;
    _screen.tap.enabled = false;
    for (QteChoiceButtonView& button : _screen.choices) button.enabled = false;
    _screen.answers_enabled = false;

    _screen.countdown_opacity = 1.0;
    _screen.outcome = success ? QteOutcomeLook::success : QteOutcomeLook::fail;
    _screen.alert_color = success ? OUTCOME_SUCCESS : OUTCOME_FAIL;
    _screen.feedback_title_visible = true;
    _screen.result_color = success ? OUTCOME_SUCCESS : OUTCOME_FAIL;

    const std::string& mode = _screen.mode;
    if (mode == "choice" || mode == "excuse") {
        _screen.feedback_title = success ? "应对成功" : "应对失败";
        _screen.result_line = pick(success ? RESULT_SUCCESS_TEXTS : RESULT_FAIL_TEXTS);
    } else if (mode == "rhythm") {
        _screen.feedback_title = success ? "稳住了" : "露馅了";
        _screen.result_line = pick(success ? RHYTHM_SUCCESS_TEXTS : RHYTHM_FAIL_TEXTS);
    } else if (mode == "drag_hide") {
        _screen.feedback_title = success ? "藏好了" : "被发现了";
        _screen.result_line = pick(success ? DRAG_HIDE_SUCCESS_TEXTS : DRAG_HIDE_FAIL_TEXTS);
    } else {
        _screen.feedback_title = success ? "切屏完成" : "切屏失败";
        _screen.result_line = success ? "切回工作界面！" : "没来得及切屏……";
        _screen.tap.button_text = success ? "切回去了！" : "被看见了";
        _screen.tap.result = success ? QteOutcomeLook::success : QteOutcomeLook::fail;
    }

    _ending = true;
    _end_pause_left = END_PAUSE;
    _end_success = success;
    _end_index = index;
    render();
}

std::string BossCheckQTE::pick(std::span<const std::string_view> pool) {
    if (pool.empty()) return {};
    const int i = _services.random ? _services.random->range(0, static_cast<int>(pool.size()) - 1) : 0;
    return std::string(pool[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(pool.size()) - 1))]);
}

void BossCheckQTE::play_tap() {
    if (_services.audio) _services.audio->play_sfx("qte_tap");
}

void BossCheckQTE::render() { _view.render(_screen); }

}  // namespace deskfish
