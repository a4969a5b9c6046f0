/*
 * Judges presses against a list of target times fixed at the start, and keeps a picture of the hit
 * area that matches the judgement. QteRhythm holds the timing and the picture; QteRhythmGame feeds
 * it the host's clock, copies the picture to the canvas and turns a deciding verdict into the end
 * of the game. Nothing is judged before `start`. The first miss or the last hit clears `_running`,
 * after which presses and frames do nothing.
 */
#include "screens/QteRhythm.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {
namespace {

// Beat times are sums of decimals; a press at exactly the window's edge must still count.
constexpr double EDGE = 1e-6;

constexpr Rgba RING_FAINT{0.4, 0.6, 0.85, 0.05};
constexpr Rgba RING_NEAR{0.4, 0.6, 0.85, 0.18};
constexpr Rgba RING_HOT{0.95, 0.38, 0.22, 1.0};
constexpr Rgba RING_MISS{0.92, 0.16, 0.16, 1.0};
constexpr Rgba DOT_REST{0.86, 0.9, 0.98, 0.55};
constexpr Rgba DOT_MISS{0.5, 0.06, 0.08, 1.0};
constexpr Rgba JUDGE_COLOR_IDLE{0.55, 0.64, 0.8, 0.3};
constexpr Rgba JUDGE_COLOR_ACTIVE{1.0, 0.78, 0.3, 0.9};
constexpr Rgba JUDGE_COLOR_HIT{1.0, 0.93, 0.2, 1.0};
constexpr Rgba JUDGE_COLOR_MISS{0.9, 0.2, 0.2, 1.0};

Rgba judge_color(QteJudge judge) {
    switch (judge) {
    case QteJudge::active: return JUDGE_COLOR_ACTIVE;
    case QteJudge::hit: return JUDGE_COLOR_HIT;
    case QteJudge::miss: return JUDGE_COLOR_MISS;
    case QteJudge::idle: break;
    }
    return JUDGE_COLOR_IDLE;
}

}  // namespace

const RhythmSettings& QteRhythm::config_for(std::string_view mode) { return mode_row(mode).rhythm; }

// N beats have N - 1 gaps between them. With a delay of 1.0, an interval of 0.8, 3 beats and a
// window of 0.2 this gives 1.0 + 1.6 + 0.2 + 0.3 = 3.1 seconds.
double QteRhythm::duration_for(std::string_view mode) {
    const RhythmSettings& c = config_for(mode);
    return c.start_delay + c.interval * (c.beats - 1) + c.hit_window + TAIL;
}

void QteRhythm::start(std::string_view mode, std::int64_t now_ms) {
    // Kept as a pointer into the mode's row, so that row has to outlive the game.
    _config = &config_for(mode);
    _targets.clear();
    // Each target comes from its index, not from the target before it, so rounding errors don't
    // pile up from beat to beat.
    for (int i = 0; i < _config->beats; ++i) _targets.push_back(_config->start_delay + _config->interval * i);
    _beat = 0;
    _running = true;
    _view = QteRhythmView{};
    _view.visible = true;
    _view.hint = "亮起时点一下";
    _view.status.clear();
    redraw_counters();
    reset_ring();
    _view.dot_opacity = 0.45;
    _view.judge = QteJudge::idle;
    _view.judge_color = JUDGE_COLOR_IDLE;
    _start_ms = now_ms;
}

// The width of one side: a press may be this many seconds before or after the target.
double QteRhythm::window() const {
    return _beat == 0 ? _config->hit_window + _config->first_bonus : _config->hit_window;
}

double QteRhythm::lateness(std::int64_t now_ms) const {
    // After the last hit `_beat` equals the number of targets, so the check for completion also
    // keeps the index below in range.
    if (!_running || complete()) return 0.0;
    const double over = elapsed(now_ms) - _targets[static_cast<std::size_t>(_beat)];
    // An early time is negative and clamps to 0. With a target of 1.0 and a window of 0.2, 1.1
    // seconds gives 0.5.
    return std::clamp(over / window(), 0.0, 1.0);
}

double QteRhythm::elapsed(std::int64_t now_ms) const { return static_cast<double>(now_ms - _start_ms) / 1000.0; }

QteRhythm::Verdict QteRhythm::frame(std::int64_t now_ms) {
    if (!_running || complete()) return Verdict::none;
    const double e = elapsed(now_ms);
    const double t = _targets[static_cast<std::size_t>(_beat)];
    const double w = window();
    // Only the late side can fail here, since an early beat is still waiting for its press.
    // Returning at once keeps the miss colours from being painted over below.
    if (e > t + w + EDGE) {
        miss("慢了");
        return Verdict::miss;
    }
    // Runs from 0 one interval before the target to 1 on it. With a target of 1.0 and an interval
    // of 0.8, 0.6 seconds gives 0.5, so the ring is 107 wide and sits at 26.5.
    const double ring_t = std::clamp((e - (t - _config->interval)) / _config->interval, 0.0, 1.0);
    _view.ring_size = RING_MAX_SIZE + (RING_MIN_SIZE - RING_MAX_SIZE) * ring_t;
    // Half of the shrinkage goes on each side, which keeps the ring centred.
    _view.ring_pos = HIT_AREA_PADDING + (RING_MAX_SIZE - _view.ring_size) / 2;
    _view.ring_border = ring_t <= 0.02 ? RING_FAINT : mix(RING_NEAR, RING_HOT, ring_t);
    // Stays at 0.45 until `ring_t` passes 0.1875 and is full from 0.8125 on, so the dot is bright
    // before the ring arrives.
    _view.dot_opacity = 0.45 + 0.55 * std::clamp(1.6 * ring_t - 0.3, 0.0, 1.0);
    // The same test as in `press`, so the active colour shows exactly while a press would hit.
    _view.judge = std::abs(e - t) <= w + EDGE ? QteJudge::active : QteJudge::idle;
    _view.judge_color = judge_color(_view.judge);
    return Verdict::none;
}

// Judges against the current beat only; a press too early is not ignored but loses the game. The
// window is read before `_beat` moves on, because the first beat's is different.
QteRhythm::Verdict QteRhythm::press(std::int64_t now_ms) {
    if (!_running || complete()) return Verdict::none;
    const double e = elapsed(now_ms);
    const double t = _targets[static_cast<std::size_t>(_beat)];
    const double w = window();
    const double d = std::abs(e - t);
    if (d > w + EDGE) {
        miss(e < t ? "早了" : "慢了");
        return Verdict::miss;
    }
    ++_beat;
    // The better word needs the inner 40% of the window: within 0.08 seconds for a window of 0.2.
    _view.status = d < 0.4 * w ? "刚好" : "稳住";
    redraw_counters();
    // The hit burst itself is the view's animation; at rest the ring starts the next approach.
    reset_ring();
    _view.judge = QteJudge::hit;
    _view.judge_color = JUDGE_COLOR_HIT;
    if (complete()) _running = false;
    return Verdict::hit;
}

// Reads `_beat`, so it must run after the beat has advanced. One hit of three gives "●   ○   ○".
void QteRhythm::redraw_counters() {
    _view.progress = fmt::format("稳住 {} / {}", _beat, _config->beats);
    std::string dots;
    for (int i = 0; i < _config->beats; ++i) {
        if (i > 0) dots += "   ";
        dots += i < _beat ? "●" : "○";
    }
    _view.dots = dots;
}

// Leaves the dot's opacity and the judge state alone; callers set what they need of those
// afterwards.
void QteRhythm::reset_ring() {
    _view.ring_size = RING_MAX_SIZE;
    _view.ring_pos = HIT_AREA_PADDING;
    _view.ring_border = RING_FAINT;
    _view.dot_size = DOT_BASE_SIZE;
    _view.dot_pos = DOT_BASE_POS;
    _view.dot_color = DOT_REST;
}

// `_beat` is not changed, so the hits made before the miss can still be counted.
void QteRhythm::miss(const char* status) {
    _view.status = status;
    _view.judge = QteJudge::miss;
    _view.judge_color = JUDGE_COLOR_MISS;
    _view.ring_border = RING_MISS;
    _view.dot_color = DOT_MISS;
    _running = false;
}

// Without a state the mode is empty. The result borrows the state's text and is meant for
// immediate use.
std::string_view QteRhythmGame::mode() const {
    const GameState* state = _host.services().state;
    return state ? std::string_view(state->mode) : std::string_view();
}

double QteRhythmGame::time_limit(const QteStart&) const { return QteRhythm::duration_for(mode()); }

void QteRhythmGame::start(const QteStart&) {
    QteScreenView& screen = _host.canvas();
    screen.title = "稳住，别露馅";
    screen.result_line = "亮起时点击，别抢拍";
    screen.interaction_visible = true;
    screen.how_to_play = "亮起时按空格";
    screen.press_anywhere = true;
    _rhythm.start(mode(), _host.now_ms());
    screen.rhythm = _rhythm.view();
}

// The picture is copied before the game ends, so the canvas already holds the deciding hit or
// miss.
void QteRhythmGame::press() {
    if (!_rhythm.running()) return;
    const QteRhythm::Verdict verdict = _rhythm.press(_host.now_ms());
    _host.canvas().rhythm = _rhythm.view();
    if (verdict == QteRhythm::Verdict::hit) {
        _host.play_tap();
        _host.view().rhythm_hit_effect();
        if (_rhythm.complete()) {
            _host.end(true, -1);
            return;
        }
        _host.render();
    } else if (verdict == QteRhythm::Verdict::miss) {
        _host.end(false, -1);
    }
}

// The frame's length is unused: the beat is judged from the clock alone.
void QteRhythmGame::frame(double, std::int64_t now_ms) {
    if (!_rhythm.running()) return;
    const QteRhythm::Verdict verdict = _rhythm.frame(now_ms);
    _host.canvas().rhythm = _rhythm.view();
    if (verdict == QteRhythm::Verdict::miss) _host.end(false, -1);
}

std::optional<double> QteRhythmGame::lateness(std::int64_t now_ms) const { return _rhythm.lateness(now_ms); }

// Stopping first also covers an end that comes while beats are still open; later frames can't then
// report a miss.
void QteRhythmGame::finish(bool success) {
    _rhythm.stop();
    QteScreenView& screen = _host.canvas();
    screen.feedback_title = success ? "稳住了" : "露馅了";
    screen.result_line = _host.pick_line(success ? WIN_LINES : LOSE_LINES);
}

// A win is one press on each target, in milliseconds from the start: 1.8 becomes 1800. A loss
// needs no press, because the first window then closes by itself. The targets exist only after
// `start`.
std::vector<QteMove> QteRhythmGame::moves(bool win) const {
    if (!win) return {};
    std::vector<QteMove> out;
    for (double target : _rhythm.target_times())
        out.push_back(QteMove::pressing(std::llround(target * 1000)));
    return out;
}

}  // namespace deskfish
