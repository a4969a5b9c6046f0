#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "screens/BossCheckQTEView.h"
#include "screens/QteGame.h"

namespace deskfish {

class Files;

// One arrangement of the desk: what to hide, where, and the title's hint.
struct DragHideLayout {
    std::string_view item;
    std::string_view target;
    std::string_view hint;
    double item_x, item_y;
    double target_x, target_y;
    std::string_view item_image;
    std::string_view target_image;
};

inline constexpr std::array<DragHideLayout, 3> DRAG_HIDE_LAYOUTS{{
    {.item = "手机", .target = "抽屉", .hint = "把手机拖进抽屉！", .item_x = 20, .item_y = 40,
     .target_x = 210, .target_y = 120, .item_image = "assets/ui/qte/drag_item_phone.png",
     .target_image = "assets/ui/qte/drag_target_drawer.png"},
    {.item = "掌机", .target = "显示器后面", .hint = "快把掌机藏到显示器后面！", .item_x = 20, .item_y = 135,
     .target_x = 210, .target_y = 30, .item_image = "assets/ui/qte/drag_item_handheld.png",
     .target_image = "assets/ui/qte/drag_target_monitor.png"},
    {.item = "零食", .target = "公文包", .hint = "把零食赶紧塞进公文包！", .item_x = 15, .item_y = 75,
     .target_x = 210, .target_y = 65, .item_image = "assets/ui/qte/drag_item_snack.png",
     .target_image = "assets/ui/qte/drag_target_bag.png"},
}};

inline constexpr Rgba DRAG_TINT_NORMAL{1, 1, 1, 1};
inline constexpr Rgba DRAG_TINT_OVER_TARGET{0.65, 1, 0.65, 1};
inline constexpr Rgba ZONE_TINT_NORMAL{1, 1, 1, 1};
inline constexpr Rgba ZONE_TINT_HOVER{0.7, 1, 0.7, 1};

// The drag-hide game: grab the give-away item and drop it with its centre on the hiding place.
// Positions are desk pixels from the desk's top-left corner; the view maps pointer positions
// into them.
class QteDragHide {
public:
    // Our desk: room for every layout, with every edge of each target within reach of the
    // item's centre.
    static constexpr double DESK_WIDTH = 400;
    static constexpr double DESK_HEIGHT = 280;
    static constexpr double ITEM_SIZE = 88;
    static constexpr double TARGET_WIDTH = 130;
    static constexpr double TARGET_HEIGHT = 110;
    // A held arrow key carries the item across the desk in about a second; a tap moves it a
    // short step, so a few taps still get it there.
    static constexpr double KEY_SPEED = DESK_WIDTH;
    static constexpr double KEY_STEP = 16;
    static constexpr std::string_view KEYBOARD_HINT = "⌨ 方向键移动，空格 / 回车 拿起或放下";

    // Places layout `index` on the desk; images are looked up in `resources` (may be null).
    void start(std::size_t index, const Files* resources);
    void stop() { _dragging = false; }

    // Pointer input. press grabs only inside the item; release returns true on a drop that
    // hides the item (the game is won).
    void press(double x, double y);
    void move(double x, double y);
    bool release();

    // The keyboard's hand: it holds the item by its centre and moves it by a distance, under
    // the same clamping and target rules as the pointer; release() drops it.
    void key_grab();
    void key_move(double dx, double dy);

    // The glow pulses, from the monotonic clock.
    void frame(std::int64_t now_ms);

    bool dragging() const { return _dragging; }
    const DragHideLayout& layout() const { return *_layout; }
    const QteDeskView& view() const { return _view; }

    // Whether the item's centre lies in the target: left and top edges in, right and bottom out.
    bool centre_in_target() const;

private:
    void set_over(bool over);

    const DragHideLayout* _layout = &DRAG_HIDE_LAYOUTS[0];
    bool _dragging = false;
    double _offset_x = 0, _offset_y = 0;
    QteDeskView _view;
};

// The drag-hide desk as a mini-game of the overlay: the pointer or the keyboard carries the
// item; the desk is drawn instead of the interaction area.
class QteDragHideGame final : public QteGame {
public:
    // The overlay's own short lines after the end; the turn result has longer ones.
    static constexpr std::array<std::string_view, 3> WIN_LINES{
        "藏得及时，老板什么也没看到。",
        "东西一闪就不见了，干净利落。",
        "刚刚藏好，老板的目光扫了个空。",
    };
    static constexpr std::array<std::string_view, 3> LOSE_LINES{
        "慢了一步，老板全看见了。",
        "没藏对地方，还露着一角。",
        "手忙脚乱，被抓了个正着。",
    };

    using QteGame::QteGame;
    void start(const QteStart& start) override;
    // Space / Enter picks the item up or drops it (judged as a pointer drop).
    void press() override;
    void pointer_press(double x, double y) override;
    void pointer_move(double x, double y) override;
    void pointer_release() override;
    // A newly pressed direction picks the item up if it is not held and moves it a step at
    // once; while held, the frames keep it moving.
    void keys(int dx, int dy) override;
    void frame(double dt, std::int64_t now_ms) override;
    void finish(bool success) override;
    std::vector<QteMove> moves(bool win) const override;

    const QteDragHide& desk() const { return _drag; }

private:
    void redraw();

    QteDragHide _drag;
    int _key_dx = 0, _key_dy = 0;
};

}  // namespace deskfish
