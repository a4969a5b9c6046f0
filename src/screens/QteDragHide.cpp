#include "screens/QteDragHide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rules/Files.h"

namespace deskfish {
namespace {

std::string image_if_present(std::string_view path, const Files* resources) {
    if (resources == nullptr || !resources->exists(std::string(path))) return {};
    return std::string(path);
}

}  // namespace

void QteDragHide::start(std::size_t index, const Files* resources) {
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
    _view.item_label_visible = _view.item_image.empty();
    _view.target_label_visible = _view.target_image.empty();
    _view.hint = std::string(KEYBOARD_HINT);
    set_over(false);
}

void QteDragHide::press(double x, double y) {
    if (_dragging) return;
    const bool inside = x >= _view.item_x && x < _view.item_x + _view.item_w && y >= _view.item_y &&
                        y < _view.item_y + _view.item_h;
    if (!inside) return;
    _dragging = true;
    _view.dragging = true;
    _offset_x = x - _view.item_x;
    _offset_y = y - _view.item_y;
}

void QteDragHide::move(double x, double y) {
    if (!_dragging) return;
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
    move(_view.item_x + _offset_x + dx, _view.item_y + _offset_y + dy);
}

bool QteDragHide::release() {
    if (!_dragging) return false;
    _dragging = false;
    _view.dragging = false;
    if (centre_in_target()) return true;
    _view.item_x = _layout->item_x;
    _view.item_y = _layout->item_y;
    set_over(false);
    return false;
}

bool QteDragHide::centre_in_target() const {
    const double cx = _view.item_x + _view.item_w / 2;
    const double cy = _view.item_y + _view.item_h / 2;
    return cx >= _view.target_x && cx < _view.target_x + _view.target_w && cy >= _view.target_y &&
           cy < _view.target_y + _view.target_h;
}

void QteDragHide::frame(std::int64_t now_ms) {
    const double c = 0.003 * static_cast<double>(now_ms);
    _view.target_glow_solid = _view.over_target;
    _view.target_glow_opacity = _view.over_target ? 1.0 : 0.1 + 0.6 * (std::sin(c) + 1) / 2;
    _view.item_glow_opacity = _dragging ? 0.0 : 0.1 + 0.55 * (std::sin(c + 1) + 1) / 2;
}

void QteDragHide::set_over(bool over) {
    _view.over_target = over;
    _view.item_tint = over ? DRAG_TINT_OVER_TARGET : DRAG_TINT_NORMAL;
    _view.zone_tint = over ? ZONE_TINT_HOVER : ZONE_TINT_NORMAL;
}

}  // namespace deskfish
