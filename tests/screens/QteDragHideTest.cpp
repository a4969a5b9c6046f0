// The drag-hide game on its own: layouts, grab, clamped moves, the centre-in-target rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "rules/EventTables.h"
#include "rules/MiniGames.h"
#include "screens/BossCheckQTE.h"
#include "screens/QteDragHide.h"
#include "support/MemoryFiles.h"

namespace deskfish::test {
namespace {

constexpr double HALF = QteDragHide::ITEM_SIZE / 2;

class QteDragHideTest : public ::testing::Test {
protected:
    // Grabs the item by its centre and moves the centre to (cx, cy).
    void drag_centre_to(double cx, double cy) {
        const QteDeskView& v = drag.view();
        drag.press(v.item_x + HALF, v.item_y + HALF);
        ASSERT_TRUE(drag.dragging());
        drag.move(cx, cy);
    }

    MemoryFiles resources;
    QteDragHide drag;
};

TEST_F(QteDragHideTest, EachLayoutPlacesItsItemAndTarget) {
    for (std::size_t i = 0; i < DRAG_HIDE_LAYOUTS.size(); ++i) {
        const DragHideLayout& l = DRAG_HIDE_LAYOUTS[i];
        SCOPED_TRACE(std::string(l.item));
        drag.start(i, &resources);
        const QteDeskView& v = drag.view();
        EXPECT_EQ(v.item_x, l.item_x);
        EXPECT_EQ(v.item_y, l.item_y);
        EXPECT_EQ(v.target_x, l.target_x);
        EXPECT_EQ(v.target_y, l.target_y);
        // Everything fits on the desk, and the item does not start hidden.
        EXPECT_LE(v.item_x + v.item_w, v.width);
        EXPECT_LE(v.item_y + v.item_h, v.height);
        EXPECT_LE(v.target_x + v.target_w, v.width);
        EXPECT_LE(v.target_y + v.target_h, v.height);
        EXPECT_FALSE(drag.centre_in_target());
        // The item's centre can reach past every edge of the target, so each edge rule is live.
        EXPECT_GT(v.width - HALF, v.target_x + v.target_w);
        EXPECT_GT(v.height - HALF, v.target_y + v.target_h);
    }
}

TEST_F(QteDragHideTest, MissingImagesShowTheNamesInstead) {
    resources.files["assets/ui/qte/drag_target_bag.png"] = "png";
    drag.start(2, &resources);  // snack into the briefcase
    const QteDeskView& v = drag.view();
    EXPECT_EQ(v.item_image, "");
    EXPECT_TRUE(v.item_label_visible);
    EXPECT_EQ(v.item_name, "零食");
    EXPECT_EQ(v.target_image, "assets/ui/qte/drag_target_bag.png");
    EXPECT_FALSE(v.target_label_visible);
    EXPECT_EQ(v.target_name, "公文包");
}

TEST_F(QteDragHideTest, PressOutsideTheItemDoesNothing) {
    drag.start(0, &resources);  // item at (20, 40)
    drag.press(19, 60);
    EXPECT_FALSE(drag.dragging());
    drag.press(20 + QteDragHide::ITEM_SIZE, 60);  // the right edge is outside
    EXPECT_FALSE(drag.dragging());
    drag.move(300, 200);
    EXPECT_EQ(drag.view().item_x, 20);
    EXPECT_FALSE(drag.release()) << "a release while not dragging does nothing";
}

TEST_F(QteDragHideTest, TheItemKeepsItsGrabOffsetAndNeverLeavesTheDesk) {
    drag.start(0, &resources);
    drag.press(30, 50);  // 10, 10 into the item
    drag.move(130, 90);
    EXPECT_EQ(drag.view().item_x, 120);
    EXPECT_EQ(drag.view().item_y, 80);

    struct Case {
        double px, py, x, y;
    };
    const double max_x = QteDragHide::DESK_WIDTH - QteDragHide::ITEM_SIZE;
    const double max_y = QteDragHide::DESK_HEIGHT - QteDragHide::ITEM_SIZE;
    const Case cases[] = {
        {-500, 90, 0, 80},       // past the left edge
        {130, -500, 120, 0},     // past the top
        {5000, 90, max_x, 80},   // past the right edge
        {130, 5000, 120, max_y}, // past the bottom
        {-1, -1, 0, 0},
        {9999, 9999, max_x, max_y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        drag.move(c.px, c.py);
        EXPECT_EQ(drag.view().item_x, c.x);
        EXPECT_EQ(drag.view().item_y, c.y);
    }
}

TEST_F(QteDragHideTest, CentreOnTheLeftOrTopEdgeCountsButRightOrBottomDoesNot) {
    const DragHideLayout& l = DRAG_HIDE_LAYOUTS[0];  // target at (210, 120)
    const double right = l.target_x + QteDragHide::TARGET_WIDTH;
    const double bottom = l.target_y + QteDragHide::TARGET_HEIGHT;
    struct Case {
        double cx, cy;
        bool over;
    };
    const Case cases[] = {
        {l.target_x, l.target_y + 20, true},       // left edge
        {l.target_x + 20, l.target_y, true},       // top edge
        {l.target_x, l.target_y, true},            // top-left corner
        {right, l.target_y + 20, false},           // right edge
        {l.target_x + 20, bottom, false},          // bottom edge
        {right - 0.5, bottom - 0.5, true},
        {l.target_x - 0.5, l.target_y + 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + "," + std::to_string(c.cy));
        drag.start(0, &resources);
        drag_centre_to(c.cx, c.cy);
        EXPECT_EQ(drag.view().over_target, c.over);
        EXPECT_EQ(drag.view().item_tint, c.over ? DRAG_TINT_OVER_TARGET : DRAG_TINT_NORMAL);
        EXPECT_EQ(drag.view().zone_tint, c.over ? ZONE_TINT_HOVER : ZONE_TINT_NORMAL);
        EXPECT_EQ(drag.release(), c.over);
    }
}

// The keyboard holds the item by its centre and moves it by distances; the pointer's edge
// rules, clamp and drop judge it all the same.
TEST_F(QteDragHideTest, TheKeyboardsHandIsJudgedLikeThePointer) {
    const DragHideLayout& l = DRAG_HIDE_LAYOUTS[0];  // phone at (20, 40), drawer at (210, 120)
    const double start_cx = l.item_x + HALF;
    const double start_cy = l.item_y + HALF;
    const double right = l.target_x + QteDragHide::TARGET_WIDTH;
    const double bottom = l.target_y + QteDragHide::TARGET_HEIGHT;
    struct Case {
        double cx, cy;
        bool hidden;
    };
    const Case cases[] = {
        {l.target_x, l.target_y + 20, true},    // left edge counts
        {l.target_x + 20, l.target_y, true},    // top edge counts
        {right, l.target_y + 20, false},        // right edge does not
        {l.target_x + 20, bottom, false},       // bottom edge does not
        {l.target_x - 0.5, l.target_y + 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + "," + std::to_string(c.cy));
        drag.start(0, &resources);
        drag.key_move(50, 50);
        EXPECT_EQ(drag.view().item_x, l.item_x) << "nothing moves before the grab";
        drag.key_grab();
        ASSERT_TRUE(drag.dragging());
        drag.key_move(c.cx - start_cx, c.cy - start_cy);
        EXPECT_DOUBLE_EQ(drag.view().item_x + HALF, c.cx);
        EXPECT_DOUBLE_EQ(drag.view().item_y + HALF, c.cy);
        EXPECT_EQ(drag.release(), c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(drag.view().item_x, l.item_x) << "a miss goes back to the start";
        }
    }

    // Far past the corner: the desk's edge stops it, as it stops a pointer.
    drag.start(0, &resources);
    drag.key_grab();
    drag.key_move(1000, 1000);
    EXPECT_EQ(drag.view().item_x, QteDragHide::DESK_WIDTH - QteDragHide::ITEM_SIZE);
    EXPECT_EQ(drag.view().item_y, QteDragHide::DESK_HEIGHT - QteDragHide::ITEM_SIZE);
    drag.key_move(-2000, -2000);
    EXPECT_EQ(drag.view().item_x, 0);
    EXPECT_EQ(drag.view().item_y, 0);
    EXPECT_FALSE(drag.view().hint.empty()) << "the desk says how to play it by keyboard";
}

TEST_F(QteDragHideTest, DropJustOutsideSendsTheItemBackAndASecondDragCanHideIt) {
    drag.start(1, &resources);  // handheld at (20, 135), monitor at (210, 30)
    drag_centre_to(209.9, 60);
    EXPECT_FALSE(drag.view().over_target);
    EXPECT_FALSE(drag.release());
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(drag.view().item_x, 20);
    EXPECT_EQ(drag.view().item_y, 135);
    EXPECT_EQ(drag.view().item_tint, DRAG_TINT_NORMAL);

    drag_centre_to(240, 60);
    EXPECT_TRUE(drag.view().over_target);
    EXPECT_TRUE(drag.release());
}

TEST_F(QteDragHideTest, GlowsPulseOnTheClockAndHoldWhileDraggingOrHovering) {
    drag.start(0, &resources);
    // c = 0.003 x ms; at c = pi/2 the target glow peaks, the item's is one radian behind.
    const auto at_c = [](double c) { return static_cast<std::int64_t>(std::llround(c / 0.003)); };
    drag.frame(at_c(M_PI / 2));
    EXPECT_NEAR(drag.view().target_glow_opacity, 0.7, 1e-3);
    EXPECT_NEAR(drag.view().item_glow_opacity, 0.1 + 0.55 * (std::sin(M_PI / 2 + 1) + 1) / 2, 1e-3);
    drag.frame(at_c(3 * M_PI / 2));
    EXPECT_NEAR(drag.view().target_glow_opacity, 0.1, 1e-3);

    drag_centre_to(260, 160);
    drag.frame(at_c(3 * M_PI / 2));
    EXPECT_EQ(drag.view().item_glow_opacity, 0.0) << "no item glow while dragging";
    EXPECT_TRUE(drag.view().target_glow_solid);
    EXPECT_EQ(drag.view().target_glow_opacity, 1.0);
}

// Any line of the outcome may follow any layout, so none names one layout's item or hiding
// place: a phone hidden behind the monitor must not be told it went into the drawer.
TEST(QteDragHideLines, NoResultLineNamesALayoutsThings) {
    std::vector<std::string_view> lines;
    const MiniGameRow& row = mini_game_row(MiniGame::drag_hide);
    for (const auto& pool : {row.win_lines, row.lose_lines}) lines.insert(lines.end(), pool.begin(), pool.end());
    for (const auto* pool : {&QteDragHideGame::WIN_LINES, &QteDragHideGame::LOSE_LINES})
        lines.insert(lines.end(), pool->begin(), pool->end());
    for (const DragHideLayout& layout : DRAG_HIDE_LAYOUTS) {
        std::string_view place = layout.target;
        if (place.ends_with("后面")) place.remove_suffix(std::string_view("后面").size());
        for (std::string_view line : lines) {
            EXPECT_EQ(line.find(layout.item), std::string_view::npos) << line;
            EXPECT_EQ(line.find(place), std::string_view::npos) << line;
        }
    }
}

}  // namespace
}  // namespace deskfish::test
