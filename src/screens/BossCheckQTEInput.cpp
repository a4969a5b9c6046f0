// The player's presses in the choice, excuse, drag-hide and rhythm games; each ends its game
// or redraws it. The tap game's press stays with its progress colours in BossCheckQTE.cpp.
#include <algorithm>

#include "rules/Clock.h"
#include "screens/BossCheckQTE.h"

namespace deskfish {

// Locks and dims all the buttons, marks the pressed one and ends the game with its index. With
// _correct 2 and a press on 0, button 0 is marked wrong, button 2 right, and the report is (false,
// 0).
void BossCheckQTE::press_choice(int index) {
    if (!_active || _screen.mode != "choice" || index < 0 || index > 3) return;
    const bool success = index == _correct;
    for (QteChoiceButtonView& button : _screen.choices) {
        button.enabled = false;
        button.dimmed = true;
    }
    QteChoiceButtonView& pressed = _screen.choices[static_cast<std::size_t>(index)];
    pressed.pressed = true;
    pressed.mark = success ? QteChoiceMark::right : QteChoiceMark::wrong;
    // A negative _correct means there is no right button to show, and it must not be used as an
    // array index.
    if (!success && _correct >= 0) _screen.choices[static_cast<std::size_t>(_correct)].mark = QteChoiceMark::right;
    end(success, index);
}

void BossCheckQTE::press_answer(int index) {
    if (!_active || _screen.mode != "excuse" || index < 0 || index > 2) return;
    _screen.answers_enabled = false;
    _screen.answer_pressed = index;
    const bool success = index == _correct;
    _screen.answer_marks[static_cast<std::size_t>(index)] = success ? QteChoiceMark::right : QteChoiceMark::wrong;
    // As in the choice game, a wrong pick shows which answer would have worked.
    if (!success && _correct >= 0) _screen.answer_marks[static_cast<std::size_t>(_correct)] = QteChoiceMark::right;
    end(success, index);
}

void BossCheckQTE::drag_press(double x, double y) {
    if (!_active || _screen.mode != "drag_hide") return;
    _drag.press(x, y);
    _screen.desk = _drag.view();
    render();
}

// Movement without a held item changes nothing and causes no redraw.
void BossCheckQTE::drag_move(double x, double y) {
    if (!_active || _screen.mode != "drag_hide" || !_drag.dragging()) return;
    _drag.move(x, y);
    _screen.desk = _drag.view();
    render();
}

void BossCheckQTE::drag_release() {
    if (!_active || _screen.mode != "drag_hide" || !_drag.dragging()) return;
    const bool hidden = _drag.release();
    // Copied before the result is acted on, so the frame drawn by end already shows the item where
    // it was dropped. A drop that misses keeps the game running.
    _screen.desk = _drag.view();
    if (hidden) {
        end(true, -1);
        return;
    }
    render();
}

void BossCheckQTE::drag_key_toggle() {
    if (!_active || _screen.mode != "drag_hide") return;
    if (_drag.dragging()) {
        // Dropping by key takes the same path as the pointer, so it can win the game too.
        drag_release();
        return;
    }
    _drag.key_grab();
    _screen.desk = _drag.view();
    render();
}

void BossCheckQTE::drag_keys(int dx, int dy) {
    dx = std::clamp(dx, -1, 1);
    dy = std::clamp(dy, -1, 1);
    // Only a change of direction makes a step. Going from 0 to 1 moves one KEY_STEP, holding 1
    // moves nothing, and going from 1 to -1 moves one step back.
    const int step_x = dx != _key_dx ? dx : 0;
    const int step_y = dy != _key_dy ? dy : 0;
    // Stored before the guard, so an arrow already held when the drag game starts does not count
    // as a new press.
    _key_dx = dx;
    _key_dy = dy;
    if (!_active || _screen.mode != "drag_hide" || (step_x == 0 && step_y == 0)) return;
    _drag.key_grab();
    _drag.key_move(step_x * QteDragHide::KEY_STEP, step_y * QteDragHide::KEY_STEP);
    _screen.desk = _drag.view();
    render();
}

void BossCheckQTE::rhythm_press() {
    if (!_active || _screen.mode != "rhythm" || !_rhythm.running()) return;
    const QteRhythm::Verdict verdict = _rhythm.press(_services.clock ? _services.clock->monotonic_ms() : 0);
    _screen.rhythm = _rhythm.view();
    if (verdict == QteRhythm::Verdict::hit) {
        play_tap();
        _view.rhythm_hit_effect();
        // Tested only after a hit, so the last needed beat wins at once; end does its own render.
        if (_rhythm.complete()) {
            end(true, -1);
            return;
        }
        render();
    } else if (verdict == QteRhythm::Verdict::miss) {
        end(false, -1);
    }
}

}  // namespace deskfish
