// Backgrounds, mini-game pictures, weekend pictures and the application icon.

#include "Job.h"
#include "Palette.h"
#include "Scenes.h"

#include <QPainterPath>

#include <array>

namespace assetgen {
namespace {

// Paints the menu backgrounds, the mini-game and weekend pictures and the icon with QPainter, and
// lists them as jobs. Each painting function opens a canvas, paints from back to front, ends its
// painter and returns the image, so the order of calls decides what covers what. Where chance
// plays a part, the function seeds its own Rng with a fixed string and keeps no state between
// calls. The job list at the end only pairs output paths with callables; nothing is painted until
// a job is run.
QString u(const char* s) { return QString::fromUtf8(s); }

// Menus lay their title over the top third and buttons over the middle, so the scene keeps
// to the edges: a window on the right between the two, a desk along the bottom.
QImage background(bool dark) {
    QImage img = new_canvas(STAGE_W, STAGE_H, Qt::black);
    QPainter p(&img);
    set_quality(p);
    // The one generator is passed on to the pattern, the bokeh and the skyline, so moving or
    // adding a call among them can change what the later ones draw.
    Rng rng(dark ? QStringLiteral("darkmain") : QStringLiteral("main"));
    const OfficeLook look = dark ? night_office() : day_office();
    vertical_gradient(p, QRectF(0, 0, STAGE_W, STAGE_H), look.wall_top, look.wall_bottom);
    emoji_pattern(p, rng, QRectF(20, 20, STAGE_W - 40, STAGE_H - 300), QStringLiteral("🐟"), 14, 60,
                  dark ? 0.05 : 0.07);
    bokeh(p, rng, QRectF(0, 0, STAGE_W, STAGE_H), 14, dark ? QColor(140, 170, 255, 18) : QColor(255, 255, 255, 60), 90);

    const QRectF win(420, 400, 250, 290);
    window_frame(p, win, look.sky_top, look.sky_bottom, look.wall_bottom.darker(140));
    // The window spans x 420 to 670 and y 400 to 690, so the skyline gets x 427 to 663 and y 520
    // to 683, which leaves the upper part to the sky and the moon or sun.
    skyline(p, rng, win.adjusted(7, 120, -7, -7), dark ? QColor("#0c0e1c") : QColor(120, 150, 190, 150), dark);
    if (dark) emoji(p, win.topRight() + QPointF(-60, 60), 60, u("🌙"));
    else glow(p, win.topRight() + QPointF(-50, 50), 80, QColor(255, 250, 210, 200));
    // The window edge is stroked again because the sky objects were painted after the frame. A 12
    // px pen is centred on the rectangle and reaches 6 px inwards, just short of the skyline's 7
    // px inset.
    p.setPen(QPen(look.wall_bottom.darker(140), 12));
    p.setBrush(Qt::NoBrush);
    p.drawRect(win);
    clock_face(p, QPointF(130, 520), 64, dark ? 21 : 9, dark ? 30 : 0, dark ? QColor("#d8d6e4") : QColor("#fffaf0"),
               QColor("#3a3440"));

    const double desk_y = 1140;
    // The floor starts at y 1170, 10 px above the lower edge of the 40 px desk top, so the desk
    // drawn later hides the seam. The rectangle runs 30 px past the bottom of the canvas, where it
    // is clipped.
    vertical_gradient(p, QRectF(0, desk_y + 30, STAGE_W, STAGE_H - desk_y), look.floor, look.floor.darker(150));
    monitor(p, QRectF(250, desk_y - 190, 220, 140), QColor("#2b2e3a"), look.screen);
    // This is the centre of the monitor rectangle: 250 + 110 = 360 across and 1140 - 190 + 70 =
    // 1020 down. Move the two together.
    emoji(p, QPointF(360, desk_y - 120), 80, u("🐟"), -6);
    desk(p, QRectF(20, desk_y, STAGE_W - 40, 40), palette("wood"));
    emoji(p, QPointF(110, desk_y - 40), 90, u("☕"));
    emoji(p, QPointF(620, desk_y - 55), 110, u("🪴"));
    // A soft veil keeps text laid over the picture readable.
    p.fillRect(QRectF(0, 0, STAGE_W, STAGE_H), dark ? QColor(10, 12, 24, 110) : QColor(255, 248, 236, 70));
    // The vignette comes after the veil, so the veil does not wash out the darkened edges.
    vignette(p, QRectF(0, 0, STAGE_W, STAGE_H), dark ? 0.55 : 0.2);
    // The painter is a local that would live past the return expression, so it is ended by hand
    // and is no longer active on the image when that is handed back. The other painting functions
    // do the same.
    p.end();
    return img;
}

// The city after hours behind the ending screens and the gallery: two layers of towers along
// the bottom, drawn on nothing so the screen's own colour shows through. Lit windows come in
// whole floors of a few towers (people working late), not one speckle per cell, so the band
// stays quiet under the text.
QImage ending_skyline() {
    constexpr int W = STAGE_W;
    constexpr int H = 520;
    QImage img = new_canvas(W, H);
    QPainter p(&img);
    set_quality(p);
    Rng rng(QStringLiteral("ending_skyline"));
    struct Layer {
        QColor body;
        double low, high;  // tower heights, as a share of the picture
        double lit_share;
    };
    // The far layer comes first: taller, paler towers with a lit share of 0, so its windows stay
    // dark. The near layer overlaps it with towers of 130 to 322 px (0.25 and 0.62 of 520) and
    // lights about half of them.
    for (const Layer& layer : {Layer{QColor(58, 56, 88, 150), 0.45, 0.9, 0.0}, Layer{QColor(30, 29, 48, 235), 0.25, 0.62, 0.5}}) {
        // Starting left of the canvas lets the edge cut the first tower, and the last one may
        // overhang on the right, so the row does not seem to begin or end in the picture.
        double x = -20;
        while (x < W) {
            const double w = rng.range(70, 130);
            const double h = H * rng.range(layer.low, layer.high);
            const QRectF tower(x, H - h, w, h);
            p.fillRect(tower, layer.body);
            // This number is drawn for dark towers too, and a lit tower draws two more below. All
            // towers share one generator, so a change here shifts every tower that follows.
            if (rng.uniform() < layer.lit_share) {
                // A floor or three burning the midnight oil.
                const int floors = int(h / 34);
                // Floors are 34 px high and counted from the roof; the top one, number 0, stays
                // dark. A 200 px tower has 5 floors, so the range is 1 to 3. The max keeps the
                // range from turning upside down on a short tower: 130 px gives 3 floors, and 3 -
                // 2 = 1 is raised to 2.
                const int first = int(rng.range(1, std::max(2, floors - 2)));
                const int count = 1 + int(rng.uniform() * 3);
                // The min stops the lit band at the last whole floor. With 5 floors, first 2 and
                // count 3, rows 2, 3 and 4 are lit, and row 4 spans 150 to 166 px below the roof.
                // Windows are 14 px wide and repeat every 24 px.
                for (int f = first; f < std::min(floors, first + count); ++f)
                    for (double wx = tower.left() + 12; wx + 14 < tower.right() - 8; wx += 24)
                        p.fillRect(QRectF(wx, tower.top() + 14 + f * 34, 14, 16), QColor(255, 206, 120, 150));
            }
            x += w + rng.range(4, 18);
        }
    }
    p.end();
    return img;
}

// ---- choice mini-game: four little screens ----

constexpr int CHOICE_W = 320;
constexpr int CHOICE_H = 240;

// Paints the frame the four choice pictures share: a rounded body, a 44 px title bar and three
// dots. It fills the whole canvas, so it has to run before the content, which starts below y 44.
void app_window(QPainter& p, QColor bar, QColor body) {
    panel(p, QRectF(0, 0, CHOICE_W, CHOICE_H), 18, body);
    QPainterPath top;
    // The bar is a rounded rectangle joined with a plain one over its lower half, giving round top
    // corners and a square bottom edge. The default odd-even rule would leave the overlap, y 22 to
    // 44, as a hole; the winding rule fills it.
    top.setFillRule(Qt::WindingFill);
    top.addRoundedRect(QRectF(0, 0, CHOICE_W, 44), 18, 18);
    top.addRect(QRectF(0, 22, CHOICE_W, 22));
    p.fillPath(top, bar);
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        // The dots sit at x 22, 42 and 62 and end at 68, which is why the spreadsheet's title
        // starts at 90.
        p.drawEllipse(QPointF(22 + i * 20, 22), 6, 6);
    }
}

QImage choice_excel() {
    QImage img = new_canvas(CHOICE_W, CHOICE_H);
    QPainter p(&img);
    set_quality(p);
    app_window(p, QColor("#1f7a4a"), QColor("#ffffff"));
    text(p, QRectF(90, 0, 220, 44), QStringLiteral("三季度报表"), 18, Qt::white, Qt::AlignVCenter | Qt::AlignLeft);
    const QRectF grid(14, 58, CHOICE_W - 28, CHOICE_H - 72);
    const int cols = 5, rows = 6;
    // The grid is 292 by 168 px, so a cell is 58.4 wide and 28 high. The header band, the numbers
    // and the chart are all placed from these two values.
    const double cw = grid.width() / cols, rh = grid.height() / rows;
    p.fillRect(QRectF(grid.left(), grid.top(), grid.width(), rh), QColor("#e3f1e8"));
    p.setPen(QPen(QColor("#c9d6cf"), 1.5));
    // Both line loops include the upper bound, as 5 columns need 6 lines and 6 rows need 7 to
    // close the right and bottom edges.
    for (int c = 0; c <= cols; ++c) p.drawLine(QPointF(grid.left() + c * cw, grid.top()), QPointF(grid.left() + c * cw, grid.bottom()));
    for (int r = 0; r <= rows; ++r) p.drawLine(QPointF(grid.left(), grid.top() + r * rh), QPointF(grid.right(), grid.top() + r * rh));
    static const std::array<int, 15> numbers{128, 342, 97, 415, 260, 188, 73, 502, 311, 145, 236, 89, 457, 198, 330};
    // Row 0 is the header band and stays empty. The index runs row by row: row 2, column 1 gives 1
    // * 3 + 1 = 4, the number 260. Row 5, column 2 gives 14, the last entry, and the modulo would
    // start over if rows were added.
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            text(p, QRectF(grid.left() + c * cw, grid.top() + r * rh, cw - 6, rh),
                 QString::number(numbers[((r - 1) * 3 + c) % numbers.size()]), 14, QColor("#2a3a30"),
                 Qt::AlignVCenter | Qt::AlignRight, false);
    // A little bar chart in the right-hand columns.
    const QRectF chart(grid.left() + 3 * cw + 8, grid.top() + rh + 8, 2 * cw - 16, grid.height() - rh - 16);
    static const std::array<double, 5> bars{0.4, 0.65, 0.5, 0.85, 0.7};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The chart is 100.8 px wide, so each bar has a slot of 20.16 and loses 3 px on either
        // side as a gap. Bars are measured up from the chart's bottom: 0.85 of 124 px is 105.4 px
        // high.
        const double bw = chart.width() / bars.size();
        const double h = chart.height() * bars[i];
        panel(p, QRectF(chart.left() + i * bw + 3, chart.bottom() - h, bw - 6, h), 3, QColor("#2e9e5e"));
    }
    p.end();
    return img;
}

QImage choice_delivery() {
    QImage img = new_canvas(CHOICE_W, CHOICE_H);
    QPainter p(&img);
    set_quality(p);
    app_window(p, QColor("#f5a623"), QColor("#fff7ea"));
    emoji(p, QPointF(CHOICE_W - 30, 22), 30, u("🛵"));
    const std::array<const char*, 3> foods{"🍜", "🍔", "🧋"};
    for (int i = 0; i < 3; ++i) {
        // Cards are 52 px high at a step of 60, leaving 8 px between them. The third spans y 176
        // to 228 and so ends 12 px above the bottom; a fourth would not fit.
        const QRectF card(14, 56 + i * 60, CHOICE_W - 28, 52);
        panel(p, card, 12, Qt::white, QColor("#f0d9b5"), 2);
        emoji(p, QPointF(card.left() + 32, card.center().y()), 40, u(foods[std::size_t(i)]));
        panel(p, QRectF(card.left() + 62, card.top() + 12, 120, 12), 6, QColor("#e8dccb"));
        panel(p, QRectF(card.left() + 62, card.top() + 30, 80, 10), 5, QColor("#f0e6d8"));
        panel(p, QRectF(card.right() - 70, card.top() + 12, 56, 28), 14, QColor("#ff6a3d"));
        text(p, QRectF(card.right() - 70, card.top() + 12, 56, 28), QStringLiteral("+"), 22, Qt::white);
    }
    p.end();
    return img;
}

QImage choice_video() {
    QImage img = new_canvas(CHOICE_W, CHOICE_H);
    QPainter p(&img);
    set_quality(p);
    app_window(p, QColor("#e0344a"), QColor("#111218"));
    // The frame ends at y 200, which leaves room for the progress bar at y 210 to 224.
    const QRectF frame(14, 56, CHOICE_W - 28, CHOICE_H - 96);
    vertical_gradient(p, frame, QColor("#ffb46a"), QColor("#6a3aa0"));
    emoji(p, frame.center() + QPointF(-80, 10), 70, u("🐱"));
    emoji(p, frame.center() + QPointF(90, 0), 60, u("🌅"), 0, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawEllipse(frame.center(), 36, 36);
    QPainterPath play;
    // The triangle reaches 12 px left but 20 px right of the centre. Its corners average about 1.3
    // px left of the middle, so its weight sits near the centre of the disc, which a symmetric box
    // would not give.
    play.moveTo(frame.center() + QPointF(-12, -18));
    play.lineTo(frame.center() + QPointF(20, 0));
    play.lineTo(frame.center() + QPointF(-12, 18));
    play.closeSubpath();
    p.fillPath(play, Qt::white);
    progress_bar(p, QRectF(14, CHOICE_H - 30, CHOICE_W - 28, 14), 0.62, QColor("#3a3b44"), QColor("#e0344a"));
    p.end();
    return img;
}

QImage choice_game() {
    QImage img = new_canvas(CHOICE_W, CHOICE_H);
    QPainter p(&img);
    set_quality(p);
    app_window(p, QColor("#5a3ad0"), QColor("#120c2a"));
    Rng rng(QStringLiteral("choice_game"));
    // The stars go in before the bar, the score and the figures, so they stay behind them.
    sparkles(p, rng, QRectF(14, 56, CHOICE_W - 28, CHOICE_H - 70), 24, QColor(255, 255, 255, 200), 6);
    progress_bar(p, QRectF(20, 56, 120, 16), 0.7, QColor("#3a2a5a"), QColor("#ff4d6a"));
    text(p, QRectF(CHOICE_W - 140, 52, 124, 24), QStringLiteral("99999"), 18, QColor("#ffe27a"),
         Qt::AlignRight | Qt::AlignVCenter);
    emoji(p, QPointF(100, 150), 70, u("👾"));
    emoji(p, QPointF(230, 130), 50, u("👾"), 10);
    emoji(p, QPointF(170, 205), 50, u("🚀"), -45);
    p.end();
    return img;
}

// ---- drag-hide: items and hiding places, on transparent ground ----

QImage drag_item(const char* which) {
    QImage img = new_canvas(128, 128);
    QPainter p(&img);
    set_quality(p);
    ground_shadow(p, QPointF(64, 112), 96, 22, 0.35);
    // The view makes == compare the characters; on the bare pointers it would compare addresses. A
    // name that matches no branch falls through to the handheld, which is how the job passing
    // "handheld" gets its picture.
    const std::string_view w(which);
    if (w == "phone") {
        emoji(p, QPointF(64, 62), 104, u("📱"), -8);
    } else if (w == "snack") {
        emoji(p, QPointF(58, 66), 84, u("🍫"), -12);
        emoji(p, QPointF(86, 72), 56, u("🍪"), 10);
    } else {
        // A handheld console, drawn: no emoji shows one.
        p.save();
        // With the origin moved to (64, 62), the console is laid out around zero and tilts about
        // its own middle. The restore below undoes both the shift and the turn.
        p.translate(64, 62);
        p.rotate(-6);
        panel(p, QRectF(-58, -34, 116, 68), 26, QColor("#e8645a"), QColor("#a83a32"), 3);
        panel(p, QRectF(-28, -24, 56, 44), 6, QColor("#1c2030"));
        vertical_gradient(p, QRectF(-24, -20, 48, 36), QColor("#9fe0b0"), QColor("#4a9e70"));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#2a2a2a"));
        // This bar and the next share the centre (-42, -1) and cross there to form the direction
        // pad.
        p.drawRect(QRectF(-50, -4, 16, 6));
        p.drawRect(QRectF(-45, -9, 6, 16));
        p.setBrush(QColor("#ffd24a"));
        p.drawEllipse(QPointF(42, -6), 5, 5);
        p.setBrush(QColor("#3ba99c"));
        p.drawEllipse(QPointF(34, 4), 5, 5);
        p.restore();
    }
    p.end();
    return img;
}

QImage drag_target(const char* which) {
    QImage img = new_canvas(160, 160);
    QPainter p(&img);
    set_quality(p);
    // As with the items, the last branch takes any other name, and the "bag" job relies on it.
    const std::string_view w(which);
    if (w == "drawer") {
        ground_shadow(p, QPointF(80, 146), 150, 20, 0.3);
        const QColor wood = palette("wood");
        panel(p, QRectF(8, 20, 144, 124), 10, wood.darker(125));
        // The top drawer stands a little open, a dark gap waiting.
        panel(p, QRectF(16, 28, 128, 50), 6, QColor("#2a1a10"));
        // The front covers the dark slot from y 44 down, so only the strip from 28 to 44 shows as
        // the gap. It is also 4 px wider than the slot on each side, which makes it stand forward.
        panel(p, QRectF(12, 44, 136, 40), 6, wood);
        panel(p, QRectF(16, 92, 128, 44), 6, wood);
        // The handles are centred on the two fronts: 44 + 20 = 64 and 92 + 22 = 114.
        for (double y : {64.0, 114.0}) panel(p, QRectF(60, y - 5, 40, 10), 5, QColor("#e8d6b8"));
    } else if (w == "monitor") {
        ground_shadow(p, QPointF(80, 150), 120, 16, 0.3);
        monitor(p, QRectF(22, 22, 116, 76), QColor("#2b2e3a"), QColor("#9fd8ff"));
        emoji(p, QPointF(80, 60), 40, u("📊"));
    } else {
        ground_shadow(p, QPointF(80, 140), 140, 22, 0.3);
        emoji(p, QPointF(80, 84), 130, u("💼"));
    }
    p.end();
    return img;
}

// ---- weekend results, wide pictures ----

constexpr int WEEKEND_W = 1024;
constexpr int WEEKEND_H = 456;

QImage weekend(const char* which) {
    QImage img = new_canvas(WEEKEND_W, WEEKEND_H, Qt::black);
    QPainter p(&img);
    set_quality(p);
    // Each picture is seeded by its own name. Only the headphones picture and the final branch,
    // used for "parttime", take numbers from the generator.
    Rng rng(QString::fromLatin1(which));
    const QRectF all(0, 0, WEEKEND_W, WEEKEND_H);
    const std::string_view w(which);
    if (w == "rest") {
        vertical_gradient(p, all, QColor("#ffe6c4"), QColor("#e8b88a"));
        window_frame(p, QRectF(70, 50, 220, 230), QColor("#8cc8f0"), QColor("#ffe9c8"), QColor("#b8865a"));
        glow(p, QPointF(240, 100), 70, QColor(255, 250, 210, 220));
        panel(p, QRectF(360, 250, 560, 140), 40, QColor("#6a8acf"));
        panel(p, QRectF(380, 190, 520, 110), 40, QColor("#8ca8e6"));
        emoji(p, QPointF(640, 230), 170, u("😴"));
        emoji(p, QPointF(800, 120), 90, u("💤"));
        emoji(p, QPointF(170, 380), 110, u("🛋️"));
        emoji(p, QPointF(940, 380), 80, u("🍵"));
    } else if (w == "outing") {
        vertical_gradient(p, all, QColor("#8fd0ff"), QColor("#e8f8ff"));
        glow(p, QPointF(860, 90), 120, QColor(255, 250, 200, 230));
        emoji(p, QPointF(860, 90), 110, u("🌤️"));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#8fd36a"));
        // The hills are the caps of ellipses centred below the 456 px picture. This one peaks at y
        // 620 - 300 = 320, the next at 360, and the rest is clipped.
        p.drawEllipse(QPointF(300, 620), 600, 300);
        p.setBrush(QColor("#6bbf52"));
        p.drawEllipse(QPointF(820, 660), 520, 300);
        // Trees stand 210 px apart from x 90 to 930, and the odd ones are raised by 30 px to break
        // the line.
        for (int i = 0; i < 5; ++i) emoji(p, QPointF(90 + i * 210, 300 - (i % 2) * 30), 130, u("🌳"));
        emoji(p, QPointF(520, 360), 150, u("🚶"));
        emoji(p, QPointF(680, 380), 80, u("🐕"));
        emoji(p, QPointF(330, 120), 70, u("🕊️"));
    } else if (w == "headphones") {
        vertical_gradient(p, all, QColor("#3a4a8a"), QColor("#151a3a"));
        // Noise rings stopping short of the headphones.
        p.setBrush(Qt::NoBrush);
        // Radii grow from 190 by 150 to 370 by 285 while alpha falls 150, 120, 90, 60. The
        // outermost ring is taller than the picture and is cut off above and below. A seventh ring
        // would ask for alpha -30, which QColor does not accept.
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(QColor(140, 190, 255, 150 - i * 30), 8));
            p.drawEllipse(QPointF(512, 228), 190 + i * 60.0, 150 + i * 45.0);
        }
        glow(p, QPointF(512, 228), 180, QColor(160, 200, 255, 140));
        emoji(p, QPointF(512, 228), 230, u("🎧"));
        emoji(p, QPointF(130, 120), 90, u("📢"), 0, 0.5);
        emoji(p, QPointF(900, 330), 90, u("🔇"));
        sparkles(p, rng, all, 24, QColor(255, 255, 255, 200), 10);
    } else {
        vertical_gradient(p, all, QColor("#ffd08a"), QColor("#e0764a"));
        skyline(p, rng, QRectF(0, 150, WEEKEND_W, 250), QColor(160, 80, 60, 160), false);
        // The road starts at y 380 and covers the lowest 20 px of the skyline, which ends at 400,
        // so no gap shows between them.
        p.fillRect(QRectF(0, 380, WEEKEND_W, 76), QColor("#5a3a3a"));
        emoji(p, QPointF(420, 300), 190, u("🛵"));
        emoji(p, QPointF(600, 250), 110, u("📦"), 8);
        emoji(p, QPointF(820, 140), 110, u("💰"));
        emoji(p, QPointF(160, 150), 90, u("💦"));
        emoji(p, QPointF(920, 330), 80, u("🪙"));
    }
    vignette(p, all, 0.3);
    p.end();
    return img;
}

// ---- application icon ----

QImage icon(int size) {
    QImage img = new_canvas(size, size);
    QPainter p(&img);
    set_quality(p);
    // All coordinates below are in a 256-unit square and scaled to the requested size. At 16 px
    // the factor is 0.0625, and the 240-unit tile becomes 15 px wide.
    const double s = size / 256.0;
    p.scale(s, s);
    const QRectF tile(8, 8, 240, 240);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, palette("sunny"));
    g.setColorAt(1, palette("coral"));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(tile, 56, 56);
    // A monitor with a fish swimming across it.
    panel(p, QRectF(40, 52, 176, 120), 18, palette("ink"));
    vertical_gradient(p, QRectF(54, 66, 148, 92), QColor("#bfe8ff"), QColor("#6fb8e8"));
    panel(p, QRectF(110, 172, 36, 24), 4, palette("ink"));
    panel(p, QRectF(76, 192, 104, 18), 9, palette("ink"));
    p.end();
    // Tiny sizes get a bigger fish, so it still reads at 16 pixels.
    QPainter q(&img);
    // A new painter starts with default settings and no transform, so the quality and the scale
    // have to be set again.
    set_quality(q);
    q.scale(s, s);
    // At 16 px the fish is 150 * 0.0625, about 9.4 px, where 126 would give 7.9. From 48 px up the
    // smaller share is used, which leaves more of the screen visible.
    emoji(q, QPointF(130, 110), size <= 32 ? 150 : 126, u("🐟"), -10);
    q.end();
    return img;
}

}  // namespace

// Builds the list without painting. Painters that take no argument are stored directly, and the
// others are wrapped in a lambda that fixes theirs. Paths are relative to the output directory,
// and their suffix selects the image format when the file is written.
Jobs ui_jobs() {
    Jobs jobs{
        {.path = "assets/ui/background/main.png", .image = [] { return background(false); }, .bytes = {}},
        {.path = "assets/ui/background/darkmain.png", .image = [] { return background(true); }, .bytes = {}},
        {.path = "assets/ui/background/ending_skyline.png", .image = ending_skyline, .bytes = {}},
        {.path = "assets/ui/qte/choice_excel.png", .image = choice_excel, .bytes = {}},
        {.path = "assets/ui/qte/choice_delivery.png", .image = choice_delivery, .bytes = {}},
        {.path = "assets/ui/qte/choice_video.png", .image = choice_video, .bytes = {}},
        {.path = "assets/ui/qte/choice_game.png", .image = choice_game, .bytes = {}},
        {.path = "assets/ui/qte/drag_item_phone.png", .image = [] { return drag_item("phone"); }, .bytes = {}},
        {.path = "assets/ui/qte/drag_item_handheld.png", .image = [] { return drag_item("handheld"); }, .bytes = {}},
        {.path = "assets/ui/qte/drag_item_snack.png", .image = [] { return drag_item("snack"); }, .bytes = {}},
        {.path = "assets/ui/qte/drag_target_drawer.png", .image = [] { return drag_target("drawer"); }, .bytes = {}},
        {.path = "assets/ui/qte/drag_target_monitor.png", .image = [] { return drag_target("monitor"); }, .bytes = {}},
        {.path = "assets/ui/qte/drag_target_bag.png", .image = [] { return drag_target("bag"); }, .bytes = {}},
        {.path = "assets/ui/cards/weekend/weekend_rest.png", .image = [] { return weekend("rest"); }, .bytes = {}},
        {.path = "assets/ui/cards/weekend/weekend_outing.png", .image = [] { return weekend("outing"); }, .bytes = {}},
        {.path = "assets/ui/cards/weekend/weekend_headphones.png", .image = [] { return weekend("headphones"); }, .bytes = {}},
        {.path = "assets/ui/cards/weekend/weekend_parttime.png", .image = [] { return weekend("parttime"); }, .bytes = {}},
    };
    // The size is captured by value because the callable runs long after this loop variable is
    // gone.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
        jobs.push_back({.path = QStringLiteral("assets/icons/deskfish_%1.png").arg(size),
                        .image = [size] { return icon(size); },
                        .bytes = {}});
    return jobs;
}

}  // namespace assetgen
