// Ending scenes: one portrait picture per ending that tells it without words.

#include "ArtShapes.h"
#include "Job.h"
#include "Palette.h"
#include "Scenes.h"
#include "rules/EndingCatalog.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

namespace assetgen {
namespace {

using Draw = std::function<void(QPainter&, Rng&)>;

// One entry of the table in scenes(). The draw function works in stage units, because render() has
// already scaled and shifted the painter, so it needs to know nothing about the size of the
// picture. It paints back to front, later calls covering earlier ones, and takes its randomness
// from the Rng it is given.
struct Scene {
    // Compared with the catalogue ids in ending_jobs() and used as the random seed in render(), so
    // renaming a scene also changes where its random details fall.
    std::string_view id;
    Draw draw;
    // In stage units. A framed picture starts at y = lift, so a lift of 100 cuts off the top 100
    // units and shows 100 more at the bottom. The background therefore has to be painted at least
    // down to STAGE_H + lift.
    double lift = 0;  // moves the scene up, so figures standing low stay inside the portrait
};

// The height of each scene's subject: a gallery tile shows a band of the scene around it.
struct TileFocus {
    // Has to equal a Scene id exactly; an entry that matches no scene has no effect.
    std::string_view id;
    // In the coordinates the scene draws in, before any lift. When a scene's main figure is moved,
    // this value has to move with it.
    double y;
};
// Scenes that are not listed, such as transcendent_fish and fish_master_loud, are centred by the
// fallback in tile_focus().
constexpr TileFocus TILE_FOCUS[] = {
    {"adrenaline_runner", 660},   {"balanced_drone", 820},     {"collapsed", 880},
    {"crisis_finisher", 720},     {"default", 830},            {"empty_battery", 700},
    {"fake_busy_master", 850},    {"fired", 820},              {"fish_master_silent", 720},
    {"flawless_record", 620},     {"fragile_survivor", 760},   {"happy_clockout", 700},
    {"office_missing", 760},      {"overworked_survivor", 700}, {"paid_artist", 760},
    {"paying_to_work", 850},      {"perfect_condition", 700},  {"pressure_cooker", 680},
    {"rare_4", 700},              {"speedrun_fired", 880},     {"steady_trusted", 850},
    {"stealth_master", 860},      {"watched_employee", 800},
};

// Gives the stage height on which render() centres a wide or square picture.
double tile_focus(const Scene& scene) {
    for (const TileFocus& f : TILE_FOCUS)
        if (f.id == scene.id) return f.y;
    // The middle of the stage as a framed picture shows it, so an unlisted scene with a lift is
    // centred on its lifted view.
    return scene.lift + STAGE_H / 2.0;
}

// Decodes the literal as UTF-8, because an emoji can take several bytes here and two UTF-16 units
// in the QString. Reading it as Latin-1 would split it into unrelated characters.
QString u(const char* s) { return QString::fromUtf8(s); }

void box_of_belongings(QPainter& p, QPointF c, double scale) {
    emoji(p, c + QPointF(-30, -70) * scale, 110 * scale, u("🪴"), -8);
    emoji(p, c + QPointF(40, -60) * scale, 80 * scale, u("☕"), 10);
    emoji(p, c, 190 * scale, u("📦"));
}

// The header is the whole page drawn a second time in the head colour but clipped to the top 28
// percent. That gives it the page's rounded upper corners and a straight lower edge. For a page
// 220 high the header takes 61.6 and the number is 110 pixels tall.
void calendar(QPainter& p, const QRectF& r, const QString& big, QColor head) {
    drop_shadow(p, r.translated(0, 8), 14, 10, QColor(0, 0, 0, 60));
    panel(p, r, 14, QColor("#fffdf8"));
    QRectF top(r.left(), r.top(), r.width(), r.height() * 0.28);
    // The matching restore also drops the clip; without it the number below would be cut away
    // outside the header.
    p.save();
    p.setClipRect(top);
    panel(p, r, 14, head);
    p.restore();
    text(p, r.adjusted(0, r.height() * 0.25, 0, 0), big, r.height() * 0.5, QColor("#2a2a2a"));
}

// Builds the pile upwards from `base`, 12 units for each sheet, so 22 sheets reach 264 above it.
// Zero sheets draw nothing.
void paper_stack(QPainter& p, QPointF base, int sheets, double width) {
    for (int i = 0; i < sheets; ++i) {
        // The sideways shift stays between -5 and 5 and comes from the index: sheets 0, 1 and 2
        // move by -5, 2 and -2. As no Rng is used, changing the number of sheets leaves the random
        // details of the scene alone.
        const QRectF s(base.x() - width / 2 + ((i * 7) % 11) - 5, base.y() - (i + 1) * 12, width, 12);
        panel(p, s, 2, i % 2 ? QColor("#fbf7ee") : QColor("#ece6d8"), QColor(0, 0, 0, 40), 1);
    }
}

// `level` is the filled fraction and is not clamped, so callers keep it between 0 and 1. The
// terminal is drawn above `r` and needs 34 free units there.
void battery(QPainter& p, const QRectF& r, double level, QColor fill) {
    p.save();
    p.setPen(QPen(QColor("#f2f2f2"), 14));
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(r, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#f2f2f2"));
    p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.18, r.top() - 34, r.width() * 0.36, 34), 8, 8);
    // The inset of 24 leaves a gap of 17 between the charge and the outline, since half of the 14
    // wide pen falls inside `r`.
    const QRectF in = r.adjusted(24, 24, -24, -24);
    // The charge grows from the bottom. In a battery 520 high the inside is 472, so a level of 0.1
    // fills the lowest 47.2.
    QRectF lvl(in.left(), in.bottom() - in.height() * level, in.width(), in.height() * level);
    p.setBrush(fill);
    p.drawRoundedRect(lvl, 10, 10);
    p.restore();
}

// Draws three heartbeats as one line, each a third of the width: flat, a spike up, a dip down,
// flat again. Since y grows downwards, subtracting from `mid` goes up.
void ecg(QPainter& p, const QRectF& r, QColor colour) {
    QPainterPath path;
    const double mid = r.center().y();
    path.moveTo(r.left(), mid);
    const double seg = r.width() / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = r.left() + i * seg;
        path.lineTo(x + seg * 0.35, mid);
        // The third beat is much weaker, which makes the trace look as if it is fading. In a
        // rectangle 220 high the first two peaks rise 99 above the middle line and the last one
        // only 26.4.
        path.lineTo(x + seg * 0.45, mid - r.height() * (i == 2 ? 0.12 : 0.45));
        path.lineTo(x + seg * 0.55, mid + r.height() * (i == 2 ? 0.08 : 0.35));
        path.lineTo(x + seg * 0.65, mid);
    }
    path.lineTo(r.right(), mid);
    p.save();
    p.setPen(QPen(colour, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills an open path with the current brush, so the brush is cleared to leave
    // just the line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

// Layers from back to front: shadow, frame, mat 14 units inside it, motif. The motif is sized by
// the shorter side, so it fits both wide and tall frames; for 260 by 220 it is 121.
void picture_frame(QPainter& p, const QRectF& r, QColor mat, const QString& motif) {
    drop_shadow(p, r.translated(0, 8), 6, 10, QColor(0, 0, 0, 70));
    panel(p, r, 6, QColor("#b8862e"));
    panel(p, r.adjusted(14, 14, -14, -14), 2, mat);
    emoji(p, r.center(), std::min(r.width(), r.height()) * 0.55, motif);
}

// A busy-looking sheet of figures, green header and all.
void spreadsheet(QPainter& p, const QRectF& r) {
    // Paints into exactly `r`, which lets a scene pass the rectangle returned by office() to fill
    // the monitor.
    panel(p, r, 6, QColor("#f7fbf8"));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.16), QColor("#1f7a4a"));
    p.save();
    p.setPen(QPen(QColor("#b9d3c2"), 2));
    const int cols = 5, rows = 6;
    const QRectF grid = r.adjusted(0, r.height() * 0.16, 0, 0);
    // Both loops start at 1 because the outer edges of the grid need no line of their own.
    for (int c = 1; c < cols; ++c) {
        const double x = grid.left() + grid.width() * c / cols;
        p.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
    }
    for (int row = 1; row < rows; ++row) {
        const double y = grid.top() + grid.height() * row / rows;
        p.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
    }
    p.restore();
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < cols; ++c) {
            const double cw = grid.width() / cols, ch = grid.height() / rows;
            // A fixed pattern stands in for data: each bar is 0.3 to 0.8 of the usable cell width.
            // Row 0 starts with 0.3 and then 0.675, and row 1 starts with 0.55, so the columns
            // look uneven without any randomness.
            const double fill = 0.3 + 0.5 * (((row * 7 + c * 3) % 5) / 4.0);
            p.fillRect(QRectF(grid.left() + c * cw + 6, grid.top() + row * ch + ch * 0.35, (cw - 12) * fill, ch * 0.3),
                       c == 0 ? QColor("#6f8f7c") : QColor("#9fbfae"));
        }
}

// Draws a clipboard with `rows` ticked lines spread evenly over its height. The metal clip is
// painted after the paper and reaches 16 above `r`.
void check_list(QPainter& p, const QRectF& r, int rows) {
    drop_shadow(p, r.translated(0, 10), 16, 14, QColor(0, 0, 0, 70));
    panel(p, r, 16, QColor("#8a5a34"));
    panel(p, r.adjusted(18, 40, -18, -18), 8, QColor("#fffdf6"));
    panel(p, QRectF(r.center().x() - 70, r.top() - 16, 140, 50), 12, QColor("#c0c4cc"));
    const double top = r.top() + 80;
    // The 120 units held back are the space above the first row and below the last. A board 560
    // high with 5 rows gives a gap of 88, so the rows begin at 80, 168, 256, 344 and 432 below its
    // top.
    const double gap = (r.height() - 120) / rows;
    for (int i = 0; i < rows; ++i) {
        const double y = top + i * gap;
        emoji(p, QPointF(r.left() + 70, y + 24), 44, u("✅"));
        panel(p, QRectF(r.left() + 110, y + 14, r.width() - 170, 18), 9, QColor("#d7dbe2"));
    }
}

// The table is built on the first call and never changed afterwards. ending_jobs() keeps pointers
// to its elements inside the jobs, which works because the vector lives until the program ends and
// never reallocates. Within a scene the order of random calls matters too: a new one shifts the
// values that all later ones receive.
const std::vector<Scene>& scenes() {
    static const std::vector<Scene> table{
        {"speedrun_fired",
         [](QPainter& p, Rng& rng) {
             // The look has to be complete before office() is called, since that call paints the
             // room with it.
             OfficeLook look = day_office();
             look.wall_top = QColor("#f6d6cf");
             look.wall_bottom = QColor("#e2aaa0");
             office(p, rng, look);
             calendar(p, QRectF(440, 170, 200, 220), QStringLiteral("1"), palette("danger"));
             // The clock shows 9:05.
             clock_face(p, QPointF(540, 470), 62, 9, 5, QColor("#fffaf0"), QColor("#3a2a2a"));
             // Out of the door on the first morning, box in hand.
             emoji(p, QPointF(150, 740), 260, u("🚪"));
             emoji(p, QPointF(330, 1040), 290, u("🏃"), 0);
             // Painted after the runner so that the box lies in front of the body.
             box_of_belongings(p, QPointF(540, 1080), 1.15);
             emoji(p, QPointF(160, 1120), 110, u("💨"));
         }, 100},
        {"fired",
         [](QPainter& p, Rng& rng) {
             // The sky starts 200 above the stage and ends 200 below it, which covers the area
             // brought into view by the lift. Any gap would show the black canvas from render().
             vertical_gradient(p, QRectF(0, -200, STAGE_W, STAGE_H + 400), QColor("#5a6478"), QColor("#262a36"));
             skyline(p, rng, QRectF(0, 380, STAGE_W, 560), QColor("#3a4050"), false);
             emoji(p, QPointF(360, 520), 320, u("🏢"), 0, 0.85);
             // The ground begins 10 units above the lower end of the skyline, so no seam shows
             // between them.
             vertical_gradient(p, QRectF(0, 930, STAGE_W, 550), QColor("#3d4352"), QColor("#1c1f28"));
             emoji(p, QPointF(290, 910), 330, u("🧍"));
             box_of_belongings(p, QPointF(480, 1030), 1.2);
             emoji(p, QPointF(160, 220), 120, u("🌧️"));
             emoji(p, QPointF(560, 180), 100, u("🌧️"));
             // Drawn after the figure and the box so that the rain also falls in front of them.
             rain(p, rng, QRectF(0, -100, STAGE_W, STAGE_H + 200), 150, QColor(200, 215, 240, 140));
             // The 60 has to stay equal to this scene's lift, or the darkened edges would no
             // longer line up with the edges of the framed picture.
             vignette(p, QRectF(0, 60, STAGE_W, STAGE_H), 0.55);  // undoes the lift
         }, 60},
        {"collapsed",
         [](QPainter& p, Rng& rng) {
             // office() returns the rectangle of the monitor's screen, and placing things relative
             // to it keeps them on the screen if the room's layout changes.
             const QRectF screen = office(p, rng, night_office());
             emoji(p, screen.center(), 120, u("⚠️"));
             emoji(p, QPointF(360, DESK_Y + 10), 190, u("😵"));
             emoji(p, QPointF(150, DESK_Y - 40), 80, u("☕"));
             // Turned by 80 degrees, this second cup lies on its side.
             emoji(p, QPointF(210, DESK_Y - 30), 70, u("☕"), 80);
             emoji(p, QPointF(590, DESK_Y - 40), 90, u("💊"));
             // A red and a blue glow stand for the flashing lights. They come before the ambulance
             // so that they shine behind it.
             glow(p, QPointF(120, 1050), 260, QColor(255, 60, 60, 120));
             glow(p, QPointF(600, 1050), 260, QColor(60, 120, 255, 120));
             emoji(p, QPointF(360, 1100), 230, u("🚑"));
             emoji(p, QPointF(360, 360), 110, u("🚨"));
         }, 80},
        {"transcendent_fish",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#ffe9a8"), QColor("#f0a44a"),
                                 QColor("#5a2a6e"));
             rays(p, QPointF(360, 600), 900, 20, QColor(255, 250, 220, 150), 0.1);
             // The glow goes over the rays to hide the point where they all meet.
             glow(p, QPointF(360, 600), 330, QColor(255, 255, 235, 230));
             // Five clouds at x = 60, 210, 360, 510 and 660, every second one 50 lower, which
             // gives the bank an uneven edge across the whole width.
             for (int i = 0; i < 5; ++i)
                 emoji(p, QPointF(60 + i * 150, 1040 + (i % 2) * 50), 210, u("☁️"), 0, 0.95);
             emoji(p, QPointF(360, 640), 340, u("🐟"), -8);
             emoji(p, QPointF(330, 400), 170, u("👑"), -6);
             sparkles(p, rng, QRectF(40, 120, 640, 900), 40, QColor(255, 255, 255, 240), 26);
         }},
        {"paid_artist",
         [](QPainter& p, Rng& rng) {
             vertical_gradient(p, QRectF(0, -200, STAGE_W, FLOOR_Y + 200), QColor("#f7ead6"), QColor("#e9d2b0"));
             // The height is worked out so that the floor ends at STAGE_H + 200 wherever FLOOR_Y
             // lies, well past the 90 that the lift brings into view.
             vertical_gradient(p, QRectF(0, FLOOR_Y, STAGE_W, STAGE_H + 200 - FLOOR_Y), QColor("#9a6a44"), QColor("#5a3a24"));
             picture_frame(p, QRectF(60, 140, 260, 220), QColor("#d7ecff"), u("🐟"));
             picture_frame(p, QRectF(400, 110, 250, 300), QColor("#ffe3c8"), u("🌅"));
             picture_frame(p, QRectF(90, 430, 200, 200), QColor("#e8ffe0"), u("☕"));
             emoji(p, QPointF(480, 720), 300, u("🖼️"), 4);
             emoji(p, QPointF(250, 860), 240, u("🧑‍🎨"));
             emoji(p, QPointF(520, 1040), 180, u("🎨"), -10);
             emoji(p, QPointF(170, 1100), 150, u("💰"));
             sparkles(p, rng, QRectF(60, 60, 600, 700), 16, QColor(255, 220, 120, 220), 20);
         }, 90},
        {"stealth_master",
         [](QPainter& p, Rng& rng) {
             OfficeLook look = day_office();
             look.wall_top = QColor("#c9d6ea");
             look.wall_bottom = QColor("#9fb0cc");
             const QRectF screen = office(p, rng, look);
             // Fills the screen before any figure is drawn, so that the figures can overlap it.
             spreadsheet(p, screen);
             // The boss stares at an empty, busy-looking desk; the player is elsewhere.
             emoji(p, QPointF(390, DESK_Y - 30), 150, u("🫥"), 0, 0.6);
             emoji(p, QPointF(150, 1030), 290, u("🧐"));
             emoji(p, QPointF(140, 860), 100, u("❓"));
             emoji(p, QPointF(590, 1010), 240, u("🪴"));
             // Painted after the plant and slightly to its left, so the figure overlaps the leaves
             // instead of vanishing behind them.
             emoji(p, QPointF(565, 990), 160, u("🥷"), 10);
             emoji(p, QPointF(600, 880), 70, u("🐟"), 20);
         }, 100},
        {"perfect_condition",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#bff0ff"), QColor("#8ad8c8"),
                                 QColor("#2f7a6a"));
             rays(p, QPointF(360, 560), 800, 16, QColor(255, 255, 255, 110), 0.0);
             glow(p, QPointF(360, 560), 300, QColor(255, 255, 240, 220));
             // The halo is drawn straight on the painter, so its pen and brush are wrapped in save
             // and restore. It is a flat ellipse ending at about y = 411, just above the figure,
             // whose square starts at 440.
             p.save();
             p.setPen(QPen(QColor("#ffe27a"), 14));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(360, 370), 120, 34);
             p.restore();
             emoji(p, QPointF(360, 600), 320, u("🧘"));
             emoji(p, QPointF(130, 360), 130, u("💪"), -10);
             emoji(p, QPointF(600, 380), 120, u("❤️"), 8);
             battery(p, QRectF(250, 900, 220, 290), 1.0, QColor("#53d36a"));
             sparkles(p, rng, QRectF(40, 100, 640, 800), 20, QColor(255, 255, 255, 230), 20);
         }},
        {"office_missing",
         [](QPainter& p, Rng& rng) {
             OfficeLook look = day_office();
             // Switching the window off leaves the wall free for the notice and the signs.
             look.window = false;
             office(p, rng, look);
             // A missing-person notice on the wall and an empty chair.
             const QRectF poster(80, 120, 250, 330);
             drop_shadow(p, poster.translated(0, 8), 6, 10, QColor(0, 0, 0, 60));
             panel(p, poster, 6, QColor("#fff8e0"));
             // The photo leaves a strip of 110 at the bottom of the poster. The question mark, 55
             // above the lower edge, sits in the middle of that strip.
             panel(p, poster.adjusted(30, 40, -30, -110), 4, QColor("#e4dccb"));
             emoji(p, poster.adjusted(30, 40, -30, -110).center(), 130, u("👤"), 0, 0.8);
             emoji(p, QPointF(poster.center().x(), poster.bottom() - 55), 70, u("❓"));
             emoji(p, QPointF(560, 300), 150, u("🚻"));
             emoji(p, QPointF(560, 520), 200, u("🚽"));
             emoji(p, QPointF(360, 1000), 260, u("🪑"));
             emoji(p, QPointF(470, 1160), 100, u("🧻"), 30);
             emoji(p, QPointF(600, 1090), 90, u("👣"), -20);
         }, 100},
        {"flawless_record",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#eef6ff"), QColor("#bcd6f5"),
                                 QColor("#3d5f8f"));
             glow(p, QPointF(360, 620), 420, QColor(255, 255, 255, 200));
             check_list(p, QRectF(170, 260, 380, 560), 5);
             emoji(p, QPointF(560, 840), 210, u("🏅"), 8);
             emoji(p, QPointF(170, 900), 190, u("🛡️"), -8);
             sparkles(p, rng, QRectF(40, 100, 640, 1000), 24, QColor(255, 255, 255, 240), 20);
         }},
        {"overworked_survivor",
         [](QPainter& p, Rng& rng) {
             const QRectF screen = office(p, rng, night_office());
             // The clock shows 11:40, late at night given the night look of the room.
             clock_face(p, QPointF(560, 250), 70, 11, 40, QColor("#e8e6f0"), QColor("#1a1a2a"));
             emoji(p, QPointF(380, DESK_Y - 70), 230, u("👻"), 0, 0.9);
             // The cups further down stand on these piles. Fourteen sheets rise 168 and ten rise
             // 120, so cup centres at 215 and 160 above the desk leave room for half a cup of 35.
             // Changing a sheet count means moving its cup.
             paper_stack(p, QPointF(130, DESK_Y), 14, 130);
             paper_stack(p, QPointF(610, DESK_Y), 10, 110);
             emoji(p, QPointF(150, DESK_Y - 215), 70, u("☕"));
             emoji(p, screen.center(), 90, u("📈"));
             emoji(p, QPointF(600, DESK_Y - 160), 70, u("☕"));
         }, 60},
        {"crisis_finisher",
         [](QPainter& p, Rng& rng) {
             vertical_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#3a1420"), QColor("#12060a"));
             bokeh(p, rng, QRectF(0, 0, STAGE_W, 700), 16, QColor(255, 90, 90, 40), 60);
             ecg(p, QRectF(40, 280, 640, 220), QColor("#ff5a6a"));
             emoji(p, QPointF(600, 250), 110, u("💔"));
             // The finish tape, reached by a hair.
             p.save();
             p.setPen(QPen(QColor("#ffffff"), 12));
             // The tape runs slightly uphill and passes x = 320 at about y = 802. The figure there
             // spans 720 to 1000 and is drawn later, so it covers the tape as if it had just
             // reached it.
             p.drawLine(QPointF(0, 820), QPointF(720, 780));
             p.restore();
             emoji(p, QPointF(600, 720), 160, u("🏁"));
             // Dragged over the line on the last drop of health, one stiff step at a time.
             emoji(p, QPointF(320, 860), 280, u("🧟"));
             emoji(p, QPointF(480, 930), 100, u("🩹"), 20);
             emoji(p, QPointF(200, 700), 90, u("🩹"), -30);
             emoji(p, QPointF(160, 980), 110, u("💦"));
         }},
        {"fragile_survivor",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#ffb88a"), QColor("#c9607a"),
                                 QColor("#3a2048"));
             glow(p, QPointF(360, 700), 260, QColor(255, 230, 160, 200));
             skyline(p, rng, QRectF(0, 560, STAGE_W, 380), QColor("#3a2a48"), true);
             // Starts 10 units above the skyline's lower end at 940, so the buildings stand
             // directly on the ground.
             vertical_gradient(p, QRectF(0, 930, STAGE_W, 350), QColor("#4a3450"), QColor("#1c1224"));
             // A game-style health bar, nearly empty.
             progress_bar(p, QRectF(120, 200, 480, 60), 0.22, QColor(0, 0, 0, 120), QColor("#ff4d4d"));
             emoji(p, QPointF(90, 230), 90, u("❤️"));
             emoji(p, QPointF(360, 870), 260, u("🤕"));
             emoji(p, QPointF(510, 920), 110, u("🩹"), -15);
             emoji(p, QPointF(190, 960), 120, u("💼"), -10);
         }},
        {"empty_battery",
         [](QPainter& p, Rng& rng) {
             vertical_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#9aa0ad"), QColor("#3a3d46"));
             bokeh(p, rng, QRectF(0, 0, STAGE_W, STAGE_H), 12, QColor(255, 255, 255, 25), 80);
             battery(p, QRectF(190, 260, 340, 520), 0.1, QColor("#ff5a4a"));
             // At a quarter of full opacity the bolt looks switched off.
             emoji(p, QPointF(360, 540), 150, u("⚡"), 0, 0.25);
             emoji(p, QPointF(360, 900), 230, u("🫠"));
             emoji(p, QPointF(560, 1120), 110, u("🔌"), -20);
         }},
        {"pressure_cooker",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#ffcf8a"), QColor("#f2643a"),
                                 QColor("#5a1410"));
             // A pressure gauge pinned in the red.
             const QPointF g(360, 430);
             p.save();
             p.setPen(QPen(QColor("#3a2a2a"), 12));
             p.setBrush(QColor("#fff6ea"));
             p.drawEllipse(g, 170, 170);
             // Flat caps make the coloured arcs stop exactly at their angles; the default square
             // cap would lengthen each end by half the pen width, 13 units.
             p.setPen(QPen(QColor("#e8443a"), 26, Qt::SolidLine, Qt::FlatCap));
             // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Red
             // therefore covers 0 to 60 degrees on the right, and green below covers 120 to 180 on
             // the left.
             p.drawArc(QRectF(g.x() - 130, g.y() - 130, 260, 260), 0, 60 * 16);
             p.setPen(QPen(QColor("#53b36a"), 26, Qt::SolidLine, Qt::FlatCap));
             p.drawArc(QRectF(g.x() - 130, g.y() - 130, 260, 260), 120 * 16, 60 * 16);
             p.setPen(QPen(QColor("#2a2a2a"), 12, Qt::SolidLine, Qt::RoundCap));
             // The angle is in radians with y pointing down, so -0.35 is about 20 degrees above
             // the horizontal and inside the red arc. The needle ends near (482, 385).
             p.drawLine(g, g + QPointF(std::cos(-0.35), std::sin(-0.35)) * 130);
             p.restore();
             emoji(p, QPointF(360, 860), 300, u("😤"));
             emoji(p, QPointF(170, 740), 130, u("💨"), 200);
             emoji(p, QPointF(550, 740), 130, u("💨"), -20);
             emoji(p, QPointF(360, 1150), 140, u("♨️"));
             (void)rng;
         }},
        {"adrenaline_runner",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#fff07a"), QColor("#f2a33a"),
                                 QColor("#3a1a0a"));
             speed_lines(p, rng, QPointF(360, 640), 60, QColor(255, 255, 255, 170));
             emoji(p, QPointF(380, 660), 320, u("🏃"));
             emoji(p, QPointF(150, 760), 150, u("💨"));
             emoji(p, QPointF(560, 330), 160, u("⚡"), 10);
             emoji(p, QPointF(150, 300), 150, u("👀"));
             emoji(p, QPointF(560, 1000), 140, u("💓"));
         }},
        {"watched_employee",
         [](QPainter& p, Rng& rng) {
             office(p, rng, night_office());
             // Darkens the whole room, including the part shown by the lift, before the spotlight
             // is added. In the opposite order the beam would be dimmed as well, and everything
             // painted after this line keeps its full brightness.
             p.fillRect(QRectF(0, -200, STAGE_W, STAGE_H + 400), QColor(0, 0, 0, 120));
             spotlight(p, QPointF(360, 0), QPointF(360, 900), 460, QColor(255, 246, 200, 150));
             emoji(p, QPointF(360, DESK_Y - 40), 220, u("😬"));
             emoji(p, QPointF(600, 130), 140, u("📹"), -20);
             emoji(p, QPointF(110, 260), 120, u("👀"));
             emoji(p, QPointF(620, 520), 100, u("👁️"));
             emoji(p, QPointF(160, 1080), 200, u("🔍"), -20);
             emoji(p, QPointF(560, 1080), 150, u("📋"));
         }, 80},
        {"steady_trusted",
         [](QPainter& p, Rng& rng) {
             OfficeLook look = day_office();
             const QRectF screen = office(p, rng, look);
             // Employee-of-the-month frame on the wall.
             const QRectF frame(440, 140, 210, 250);
             picture_frame(p, frame, QColor("#fff6d6"), u("⭐"));
             emoji(p, screen.center(), 100, u("📈"));
             emoji(p, QPointF(360, 990), 320, u("🧑‍💼"));
             emoji(p, QPointF(140, 1000), 170, u("👍"), -10);
             emoji(p, QPointF(600, DESK_Y - 50), 110, u("🏆"));
             // The area is a little larger than the frame on all sides, so the sparkles gather
             // around the award instead of the whole room.
             sparkles(p, rng, QRectF(420, 120, 260, 300), 10, QColor(255, 210, 80, 230), 18);
         }, 100},
        {"fish_master_silent",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#1e3a5a"), QColor("#173048"),
                                 QColor("#0a1420"));
             bokeh(p, rng, QRectF(0, 0, STAGE_W, STAGE_H), 26, QColor(140, 220, 255, 40), 40);
             emoji(p, QPointF(560, 200), 130, u("🌙"));
             // A fish bowl on the desk, its fish perfectly at ease.
             glow(p, QPointF(360, 620), 300, QColor(120, 220, 255, 90));
             // The bowl is a half-transparent ellipse painted before the fish, which keeps the
             // fish's own colours clear. The glow underneath shines through it.
             p.save();
             p.setPen(QPen(QColor(220, 245, 255, 200), 8));
             p.setBrush(QColor(120, 200, 240, 90));
             p.drawEllipse(QPointF(360, 640), 230, 210);
             p.restore();
             emoji(p, QPointF(360, 650), 240, u("🐟"), 8);
             emoji(p, QPointF(250, 520), 60, u("🫧"));
             // The desk front reaches 2.4 times the top's height further down, from 906 to about
             // 1016, so the two emoji below overlap it and are drawn later. The wood is darkened
             // to suit the night scene.
             desk(p, QRectF(30, 860, 660, 46), palette("wood").darker(140));
             emoji(p, QPointF(180, 960), 170, u("🤫"));
             emoji(p, QPointF(540, 970), 150, u("📱"), 0, 0.8);
         }},
        {"fish_master_loud",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#ff6fb0"), QColor("#7a3ad0"),
                                 QColor("#1a0a3a"));
             // The beams start at x = 120, 360 and 600 and end at 0, 360 and 720, so the outer two
             // spread apart while the middle one falls straight down.
             for (int i = 0; i < 3; ++i)
                 spotlight(p, QPointF(120 + i * 240, 0), QPointF(120 + i * 240 + (i - 1) * 120, 1000), 300,
                           QColor(255, 255, 255, 40));
             confetti(p, rng, QRectF(0, 0, STAGE_W, STAGE_H), 120);
             emoji(p, QPointF(360, 640), 320, u("🐠"), -10);
             emoji(p, QPointF(160, 430), 170, u("📢"), -20);
             emoji(p, QPointF(560, 380), 150, u("🎉"));
             emoji(p, QPointF(360, 1030), 160, u("🎤"));
             emoji(p, QPointF(580, 980), 120, u("🎶"));
         }},
        {"fake_busy_master",
         [](QPainter& p, Rng& rng) {
             const QRectF screen = office(p, rng, day_office());
             emoji(p, screen.center(), 120, u("📊"));
             // The piles rise 264 and 216 above the desk. The juggler is drawn after them and
             // stays in front.
             paper_stack(p, QPointF(120, DESK_Y), 22, 140);
             paper_stack(p, QPointF(600, DESK_Y), 18, 130);
             emoji(p, QPointF(360, 990), 320, u("🤹"));
             emoji(p, QPointF(210, 810 + 120), 100, u("📁"), -20);
             emoji(p, QPointF(520, 900), 100, u("📎"), 20);
             emoji(p, QPointF(600, 360), 150, u("🎭"), 10);
             emoji(p, QPointF(360, 300), 90, u("⌨️"), 0, 0.9);
         }, 100},
        {"happy_clockout",
         [](QPainter& p, Rng& rng) {
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#ffd28a"), QColor("#ff9a6a"),
                                 QColor("#7a3a5a"));
             glow(p, QPointF(360, 640), 300, QColor(255, 240, 180, 230));
             skyline(p, rng, QRectF(0, 560, STAGE_W, 380), QColor("#8a4a5a"), false);
             vertical_gradient(p, QRectF(0, 930, STAGE_W, 350), QColor("#a0606a"), QColor("#4a2438"));
             // Hour 17 with minute 0 shows five o'clock, as clock_face() reduces the hour modulo
             // 12.
             clock_face(p, QPointF(360, 250), 120, 17, 0, QColor("#fffaf0"), QColor("#4a2a2a"));
             emoji(p, QPointF(360, 860), 280, u("😄"));
             emoji(p, QPointF(140, 740), 150, u("🎈"), -10);
             emoji(p, QPointF(580, 860), 130, u("🎶"));
             emoji(p, QPointF(570, 990), 120, u("👟"), -10);
         }},
        {"paying_to_work",
         [](QPainter& p, Rng& rng) {
             const QRectF screen = office(p, rng, day_office());
             emoji(p, screen.center(), 110, u("📉"));
             emoji(p, QPointF(360, 1020), 240, u("👛"));
             emoji(p, QPointF(220, 120 + 250), 110, u("💸"), -15);
             emoji(p, QPointF(300, 230), 90, u("💸"), 10);
             emoji(p, QPointF(150, 560), 80, u("💸"), -5);
             emoji(p, QPointF(590, DESK_Y - 45), 110, u("☕"));
             emoji(p, QPointF(140, 1110), 90, u("🦋"), 0, 0.8);
             // Receipts piling up on the floor.
             for (int i = 0; i < 4; ++i) {
                 // Each receipt gets its own save and restore, because translate and rotate add to
                 // the current transform and would otherwise pile up. The four lie at x = 520,
                 // 550, 580 and 610, turned by -20, -6, 8 and 22 degrees, with every second one 40
                 // lower.
                 p.save();
                 p.translate(520 + i * 30, 1100 + (i % 2) * 40);
                 p.rotate(-20 + i * 14);
                 panel(p, QRectF(-40, -60, 80, 120), 4, QColor("#fffdf6"), QColor(0, 0, 0, 50), 2);
                 for (int l = 0; l < 4; ++l) p.fillRect(QRectF(-28, -44 + l * 22, 56, 6), QColor("#c8c8c8"));
                 p.restore();
             }
         }, 100},
        {"balanced_drone",
         [](QPainter& p, Rng& rng) {
             OfficeLook look = day_office();
             look.wall_top = QColor("#e8e4dc");
             look.wall_bottom = QColor("#cfc8bc");
             const QRectF screen = office(p, rng, look);
             emoji(p, screen.center(), 100, u("📄"));
             clock_face(p, QPointF(560, 250), 70, 14, 0, QColor("#fffaf0"), QColor("#3a3a3a"));
             emoji(p, QPointF(360, 990), 320, u("🧑‍💼"));
             emoji(p, QPointF(150, DESK_Y - 45), 100, u("☕"));
             emoji(p, QPointF(600, DESK_Y - 50), 110, u("⚖️"));
         }, 100},
        {"rare_4",
         [](QPainter& p, Rng& rng) {
             // The share card of the day-one firing: a stopwatch that barely started.
             three_stop_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), QColor("#ff8a6a"), QColor("#d0303a"),
                                 QColor("#3a0a14"));
             rays(p, QPointF(360, 560), 900, 24, QColor(255, 220, 200, 90), 0.05);
             speed_lines(p, rng, QPointF(360, 560), 40, QColor(255, 255, 255, 120));
             glow(p, QPointF(360, 560), 300, QColor(255, 240, 220, 200));
             emoji(p, QPointF(360, 540), 330, u("⏱️"));
             // The font is requested by name, so it has to be available to Qt; otherwise Qt picks
             // a substitute and the lettering changes.
             text(p, QRectF(0, 110, STAGE_W, 150), QStringLiteral("第1天"), 120, QColor("#fff3e6"),
                  Qt::AlignCenter, true, "Smiley Sans");
             emoji(p, QPointF(250, 980), 220, u("🏃"));
             emoji(p, QPointF(470, 960), 170, u("📦"), 12);
             emoji(p, QPointF(110, 1010), 110, u("💨"));
         }},
        {"default",
         [](QPainter& p, Rng& rng) {
             // Used for the id "default" alone. An ending without a scene is not given this
             // picture by ending_jobs().
             const QRectF screen = office(p, rng, day_office());
             emoji(p, screen.center(), 120, u("🐟"));
             emoji(p, QPointF(360, 1010), 230, u("🪑"));
             emoji(p, QPointF(150, DESK_Y - 45), 100, u("☕"));
         }, 80},
    };
    return table;
}

// The share card and the gallery tile see a window of the scene chosen for their shape; they
// have no painted border, since the card around them draws one in the ending's colour.
// The border tint follows the catalogue's rarity; the day-one firing's share card goes with
// its ending, and the fallback picture is a normal one.
std::string_view rarity_of(std::string_view id) {
    // The share card's id is swapped for its ending's before the search, so both get the same
    // tint.
    if (id == "rare_4") id = "speedrun_fired";
    for (const deskfish::EndingDef& e : deskfish::ENDING_TABLE)
        if (e.id == id) return e.rarity;
    return "normal";
}

// Paints one scene at one size. The width sets the scale, and the height decides how much of the
// scene is seen. On a stage 720 wide, a 360 by 240 tile has scale 0.5 and shows 480 units; with
// its focus at 700 the view runs from 460 to 940.
QImage render(const Scene& scene, const ArtShape& shape) {
    QImage img = new_canvas(shape.width, shape.height, Qt::black);
    QPainter p(&img);
    set_quality(p);
    // Seeding with the id alone repeats the same random details in every shape of an ending and
    // makes the result independent of the order in which pictures are rendered.
    Rng rng(QString::fromLatin1(scene.id.data(), qsizetype(scene.id.size())));
    const double scale = shape.width / double(STAGE_W);
    const double seen = shape.height / scale;  // scene height inside the picture
    double top = scene.lift;
    if (!shape.framed) {
        // A shape taller than wide keeps 0.6 of the lift and crops the rest evenly at both ends.
        // Everything else, squares included, uses the focus.
        const double focus = tile_focus(scene);
        // A tall card keeps most of the scene; a tile is centred on the ending's subject.
        top = shape.height > shape.width ? scene.lift * 0.6 + (STAGE_H - seen) / 2 : focus - seen / 2;
        // The view may not start above 0 or end below STAGE_H + lift. std::clamp needs its upper
        // bound to be no less than the lower one, so `seen` must not exceed STAGE_H + lift.
        top = std::clamp(top, 0.0, STAGE_H + scene.lift - seen);  // only what the scene paints
    }
    p.save();
    // Scaling comes before the shift, so `top` is measured in stage units and not in pixels.
    p.scale(scale, scale);
    p.translate(0, -top);
    scene.draw(p, rng);
    p.restore();
    if (!shape.framed) {
        // Ends painting before the image is handed back, since the painter still refers to `img`
        // until then.
        p.end();
        return img;
    }
    // A thin inner border in the ending's tint ties the set together.
    QColor tint = ending_colour(rarity_of(scene.id));
    tint.setAlpha(200);
    p.setPen(QPen(tint, 10));
    p.setBrush(Qt::NoBrush);
    // The painter is back in pixels here, yet the rectangle uses stage measures, so it fits a
    // framed shape that has the stage's size. With a pen 10 wide, the border's outer edge is 9
    // from the picture's edge.
    p.drawRoundedRect(QRectF(14, 14, STAGE_W - 28, STAGE_H - 28), 26, 26);
    p.end();
    return img;
}

}  // namespace

// Every ending of the catalogue, the day-one firing's share card and the fallback; one without
// a scene makes its files fail to write, so the run fails instead of the picture going missing.
Jobs ending_jobs() {
    // Built once, on the first call. The views point into the catalogue's own strings, and the two
    // extra ids are literals, so nothing is copied.
    static const std::vector<std::string_view> ids = [] {
        std::vector<std::string_view> out;
        for (const deskfish::EndingDef& e : deskfish::ENDING_TABLE) out.push_back(e.id);
        out.push_back("rare_4");
        out.push_back("default");
        return out;
    }();
    Jobs jobs;
    for (const std::string_view& key : ids) {
        // Stays null when no scene matches, and the job then returns a null QImage.
        const Scene* scene = nullptr;
        for (const Scene& s : scenes())
            if (s.id == key) scene = &s;
        // The length is passed along because a string_view need not end in a zero byte.
        const QString id = QString::fromLatin1(key.data(), qsizetype(key.size()));
        // `shape` has to be a reference to the array's element: the jobs below keep that reference
        // and run after this loop has ended. A copy made for each round would be gone by then.
        for (const ArtShape& shape : ENDING_SHAPES) {
            const QString folder = *shape.folder ? QStringLiteral("assets/ending_art/%1/").arg(QLatin1String(shape.folder))
                                                 : QStringLiteral("assets/ending_art/");
            // Nothing is painted yet; the picture is made when `image` is called. The pointer to
            // the scene is copied into the function and stays valid because the table is static.
            jobs.push_back({.path = folder + id + QStringLiteral(".webp"),
                            .image = [scene, &shape] { return scene ? render(*scene, shape) : QImage(); },
                            .bytes = {}});
        }
    }
    return jobs;
}

}  // namespace assetgen
