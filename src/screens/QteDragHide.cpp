/*
 * Runs the desk on which an item is dragged onto a hiding place, by pointer or by keyboard.
 * QteDragHide owns the positions, the grab and the drop test; QteDragHideGame feeds it input and
 * copies its view onto the host's canvas. That canvas holds a copy, so a change on the desk shows
 * only after the view is copied again. Key moves are turned into pointer moves, which gives both
 * inputs one set of rules. start() must come first, since it places the item and sets the sizes
 * that clamping and hit tests use.
 */
#include "screens/QteDragHide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rules/Files.h"
#include "rules/Random.h"

namespace deskfish {
namespace {

std::string image_if_present(std::string_view path, const Files* resources) {
    if (resources == nullptr || !resources->exists(std::string(path))) return {};
    return std::string(path);
}

}  // namespace

void QteDragHide::start(std::size_t index, const Files* resources) {
    // An index past the end takes the last layout: 7 becomes 2.
    _layout = &DRAG_HIDE_LAYOUTS[std::min(index, DRAG_HIDE_LAYOUTS.size() - 1)];
    _dragging = false;
    _view = QteDeskView{};
    _view.visible = true;
    _view.width = DESK_WIDTH;
    _view.height = DESK_HEIGHT;
    _view.item_x = _layout->item_x;
    _view.item_y = _layout->item_y;
    _view.item_w = ITEM_SIZE;
    _view.item_h = ITEM_SIZE;
    _view.target_x = _layout->target_x;
    _view.target_y = _layout->target_y;
    _view.target_w = TARGET_WIDTH;
    _view.target_h = TARGET_HEIGHT;
    _view.item_name = std::string(_layout->item);
    _view.target_name = std::string(_layout->target);
    _view.item_image = image_if_present(_layout->item_image, resources);
    _view.target_image = image_if_present(_layout->target_image, resources);
    // A label stands in for a picture that was not found, so each object is still named on the
    // desk.
    _view.item_label_visible = _view.item_image.empty();
    _view.target_label_visible = _view.target_image.empty();
    _view.hint = std::string(KEYBOARD_HINT);
    set_over(false);
}

void QteDragHide::press(double x, double y) {
    if (_dragging) return;
    // Left and top edges count, right and bottom do not: an item at x 20 and 88 wide is grabbed
    // from 20 up to, but not including, 108.
    const bool inside = x >= _view.item_x && x < _view.item_x + _view.item_w && y >= _view.item_y &&
                        y < _view.item_y + _view.item_h;
    if (!inside) return;
    _dragging = true;
    _view.dragging = true;
    // Keeping the distance from the item's corner to the grab point stops the item from jumping
    // under the pointer on the first move.
    _offset_x = x - _view.item_x;
    _offset_y = y - _view.item_y;
}

void QteDragHide::move(double x, double y) {
    if (!_dragging) return;
    // The whole item stays on the desk: with a width of 400 and an item of 88, its left edge ends
    // at 312.
    _view.item_x = std::clamp(x - _offset_x, 0.0, _view.width - _view.item_w);
    _view.item_y = std::clamp(y - _offset_y, 0.0, _view.height - _view.item_h);
    set_over(centre_in_target());
}

void QteDragHide::key_grab() {
    if (_dragging) return;
    press(_view.item_x + _view.item_w / 2, _view.item_y + _view.item_h / 2);
}

void QteDragHide::key_move(double dx, double dy) {
    if (!_dragging) return;
    // move() expects a pointer position and subtracts the grab offset, so the offset is added
    // first. The item then shifts by exactly dx and dy, even if the pointer grabbed it off centre.
    move(_view.item_x + _offset_x + dx, _view.item_y + _offset_y + dy);
}

bool QteDragHide::release() {
    if (!_dragging) return false;
    _dragging = false;
    _view.dragging = false;
    if (centre_in_target()) return true;
    // A missed drop puts the item back at its starting place, and the next grab begins from there.
    _view.item_x = _layout->item_x;
    _view.item_y = _layout->item_y;
    set_over(false);
    return false;
}

bool QteDragHide::centre_in_target() const {
    // In the first layout the target spans x 210 to 340, so the item's left edge must be at least
    // 166 and below 296 (its centre is 44 further right).
    const double cx = _view.item_x + _view.item_w / 2;
    const double cy = _view.item_y + _view.item_h / 2;
    return cx >= _view.target_x && cx < _view.target_x + _view.target_w && cy >= _view.target_y &&
           cy < _view.target_y + _view.target_h;
}

void QteDragHide::frame(std::int64_t now_ms) {
    const double c = 0.003 * static_cast<double>(now_ms);
    _view.target_glow_solid = _view.over_target;
    // The sine is mapped to 0..1 first, so the target pulses between 0.1 and 0.7 and the item
    // between 0.1 and 0.65, about every 2.1 seconds. The added 1 puts the two pulses out of step.
    _view.target_glow_opacity = _view.over_target ? 1.0 : 0.1 + 0.6 * (std::sin(c) + 1) / 2;
    _view.item_glow_opacity = _dragging ? 0.0 : 0.1 + 0.55 * (std::sin(c + 1) + 1) / 2;
}

void QteDragHide::set_over(bool over) {
    _view.over_target = over;
    _view.item_tint = over ? DRAG_TINT_OVER_TARGET : DRAG_TINT_NORMAL;
    _view.zone_tint = over ? ZONE_TINT_HOVER : ZONE_TINT_NORMAL;
}

void QteDragHideGame::start(const QteStart&) {
    const Services& services = _host.services();
    QteScreenView& screen = _host.canvas();
    _key_dx = 0;
    _key_dy = 0;
    const int layout = services.random ? services.random->range(0, static_cast<int>(DRAG_HIDE_LAYOUTS.size()) - 1) : 0;
    _drag.start(static_cast<std::size_t>(std::clamp(layout, 0, 2)), services.resources);
    screen.title = std::string(_drag.layout().hint);
    screen.result_line.clear();
    screen.interaction_visible = false;
    screen.how_to_play = std::string(QteDragHide::KEYBOARD_HINT);
    screen.arrow_keys = true;
    // Sets the glows before the view is copied, so the first picture already has them.
    if (services.clock) _drag.frame(_host.now_ms());
    screen.desk = _drag.view();
}

void QteDragHideGame::redraw() {
    _host.canvas().desk = _drag.view();
    _host.render();
}

void QteDragHideGame::press() {
    if (_drag.dragging()) {
        pointer_release();
        return;
    }
    _drag.key_grab();
    redraw();
}

void QteDragHideGame::pointer_press(double x, double y) {
    _drag.press(x, y);
    redraw();
}

void QteDragHideGame::pointer_move(double x, double y) {
    if (!_drag.dragging()) return;
    _drag.move(x, y);
    redraw();
}

void QteDragHideGame::pointer_release() {
    if (!_drag.dragging()) return;
    const bool hidden = _drag.release();
    // Copied before the result is acted on, so the canvas has the final position whether the round
    // ends or goes on. Only a hit ends it here; after a miss the player can try again.
    _host.canvas().desk = _drag.view();
    if (hidden) {
        _host.end(true, -1);
        return;
    }
    _host.render();
}

void QteDragHideGame::keys(int dx, int dy) {
    // Only an axis whose direction changed gives a step. Going from (1, 0) to (1, 1) moves the
    // item 16 down and nothing sideways; letting go gives no step, and the item stays held.
    const int step_x = dx != _key_dx ? dx : 0;
    const int step_y = dy != _key_dy ? dy : 0;
    _key_dx = dx;
    _key_dy = dy;
    if (step_x == 0 && step_y == 0) return;
    _drag.key_grab();
    _drag.key_move(step_x * QteDragHide::KEY_STEP, step_y * QteDragHide::KEY_STEP);
    redraw();
}

void QteDragHideGame::frame(double dt, std::int64_t now_ms) {
    // The speed is 400 pixels a second, so a 0.016 s frame moves the item 6.4 pixels and the cap
    // limits one frame to 40.
    if (_drag.dragging() && (_key_dx != 0 || _key_dy != 0) && dt > 0 && std::isfinite(dt)) {
        // A stalled frame must not throw the item across the desk in one jump.
        const double step = QteDragHide::KEY_SPEED * std::min(dt, 0.1);
        _drag.key_move(_key_dx * step, _key_dy * step);
    }
    _drag.frame(now_ms);
    _host.canvas().desk = _drag.view();
}

void QteDragHideGame::finish(bool success) {
    _drag.stop();
    QteScreenView& screen = _host.canvas();
    // stop() clears only the desk's own flag, so the canvas copy is cleared here, for a round that
    // ends with the item still held.
    screen.desk.dragging = false;
    screen.feedback_title = success ? "藏好了" : "被发现了";
    screen.result_line = _host.pick_line(success ? WIN_LINES : LOSE_LINES);
}

std::vector<QteMove> QteDragHideGame::moves(bool win) const {
    if (!win) return {};
    // Built from the item's present position, so the press lands on the item wherever it lies now.
    const QteDeskView& desk = _drag.view();
    using Input = QteMove::Input;
    return {
        QteMove::pointer(Input::pointer_press, desk.item_x + desk.item_w / 2, desk.item_y + desk.item_h / 2),
        QteMove::pointer(Input::pointer_move, desk.target_x + desk.target_w / 2, desk.target_y + desk.target_h / 2),
        QteMove::pointer(Input::pointer_release),
    };
}

}  // namespace deskfish
