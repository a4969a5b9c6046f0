/*
 * Paints the shared backdrops and effects with a QPainter, in stage coordinates 720 wide and 1280
 * high. An OfficeLook holds colours and switches; office reads it and paints from back to front,
 * so later layers cover earlier ones. Scattered details take their positions from the caller's
 * Rng, so adding, removing or reordering a random draw shifts everything drawn after it with the
 * same generator. Functions that change the clip, transform, pen or brush here save and restore
 * the painter around that change.
 */
#include "Scenes.h"

#include "Palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace assetgen {

OfficeLook day_office() {
    // Fields left out keep the defaults of OfficeLook: night off, window and desk on. Designated
    // initialisers must follow the order of declaration.
    return {.wall_top = palette("paper"), .wall_bottom = palette("paperDeep"), .floor = QColor("#b88a62"),
            .sky_top = QColor("#8cc8f0"), .sky_bottom = QColor("#dff1ff")};
}

OfficeLook night_office() {
    return {.wall_top = QColor("#2a2f4a"), .wall_bottom = QColor("#1d2136"), .floor = QColor("#3a2e2a"),
            .sky_top = palette("night"), .sky_bottom = QColor("#34386a"), .night = true,
            .screen = QColor("#6fb8ff")};
}

// Fills the width with random buildings standing on the bottom edge. Day buildings get windows
// too, faint white ones on about half the grid against warm ones on 35% at night.
void skyline(QPainter& p, Rng& rng, const QRectF& area, QColor body, bool night) {
    p.save();
    p.setClipRect(area);
    // Starting 10 left of the area lets the clip hide the first building's edge. Each step
    // advances by at least 42, so the loop ends.
    double x = area.left() - 10;
    while (x < area.right()) {
        const double w = rng.range(40, 90);
        const double h = rng.range(area.height() * 0.25, area.height() * 0.8);
        const QRectF b(x, area.bottom() - h, w, h);
        p.fillRect(b, body);
        QColor lit = night ? QColor(255, 214, 120, 200) : QColor(255, 255, 255, 90);
        // The margins keep the 7 by 9 panes inside the wall: a building 40 wide gets columns at 8
        // and 24. One random number is drawn per cell, lit or not.
        for (double wy = b.top() + 10; wy < b.bottom() - 10; wy += 18)
            for (double wx = b.left() + 8; wx < b.right() - 10; wx += 16)
                if (rng.uniform() < (night ? 0.35 : 0.5)) p.fillRect(QRectF(wx, wy, 7, 9), lit);
        x += w + rng.range(2, 10);
    }
    p.restore();
}

// Uses rng only when the window is on. The screen rectangle comes back even when look.desk is off
// and no monitor is drawn.
QRectF office(QPainter& p, Rng& rng, const OfficeLook& look) {
    vertical_gradient(p, QRectF(0, -200, STAGE_W, FLOOR_Y + 200), look.wall_top, look.wall_bottom);
    // The floor runs past the bottom edge: scenes may be lifted to fit a card's crop.
    vertical_gradient(p, QRectF(0, FLOOR_Y, STAGE_W, STAGE_H + 200 - FLOOR_Y), look.floor, look.floor.darker(150));
    // Skirting board.
    p.fillRect(QRectF(0, FLOOR_Y - 14, STAGE_W, 14), look.wall_bottom.darker(125));
    if (look.window) {
        const QRectF win(70, 150, 300, 360);
        window_frame(p, win, look.sky_top, look.sky_bottom, look.wall_bottom.darker(140));
        // The area runs from y 300 to 503, so the tallest building, 0.8 of 203, stops near y 341
        // and leaves sky above it.
        skyline(p, rng, win.adjusted(7, 150, -7, -7), look.night ? QColor("#0c0e1c") : QColor(120, 150, 190, 150),
                look.night);
        if (look.night) emoji(p, win.topRight() + QPointF(-70, 70), 70, QStringLiteral("🌙"));
        else glow(p, win.topRight() + QPointF(-60, 60), 90, QColor(255, 250, 210, 200));
        // Redraw the bars over the skyline.
        p.save();
        p.setPen(QPen(look.wall_bottom.darker(140), 8));
        p.drawLine(QPointF(win.center().x(), win.top()), QPointF(win.center().x(), win.bottom()));
        p.drawLine(QPointF(win.left(), win.center().y()), QPointF(win.right(), win.center().y()));
        // A 14 wide pen centred on the edge covers 7 inside it, which meets the 7 inset of the
        // skyline.
        p.setPen(QPen(look.wall_bottom.darker(140), 14));
        // Without this, drawRect would fill the window with whatever brush is current.
        p.setBrush(Qt::NoBrush);
        p.drawRect(win);
        p.restore();
    }
    const QRectF screen(250, DESK_Y - 300, 300, 190);
    if (look.desk) {
        desk(p, QRectF(30, DESK_Y, STAGE_W - 60, 46), palette("wood"));
        monitor(p, screen, QColor("#2b2e3a"), look.screen);
        if (look.night) glow(p, screen.center(), 330, QColor(120, 190, 255, 60));
    }
    return screen;
}

// The area bounds only the starting points; a streak may run up to 45 below it and about 11 to its
// left.
void rain(QPainter& p, Rng& rng, const QRectF& area, int drops, QColor colour) {
    p.save();
    for (int i = 0; i < drops; ++i) {
        const QPointF a(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        const double len = rng.range(20, 45);
        QColor c = colour;
        // Scales the colour's own alpha, so a translucent colour stays translucent.
        c.setAlphaF(float(colour.alphaF() * rng.range(0.4, 1.0)));
        p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, a + QPointF(-len * 0.25, len));
    }
    p.restore();
}

void confetti(QPainter& p, Rng& rng, const QRectF& area, int count) {
    static const QColor colours[] = {QColor("#f28c38"), QColor("#e8645a"), QColor("#3ba99c"),
                                     QColor("#f5cc6b"), QColor("#8cc8f0"), QColor("#b58cff")};
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Each piece needs its own save, or the translations and rotations would add up from one
        // piece to the next.
        p.save();
        p.translate(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        p.rotate(rng.range(0, 180));
        p.setBrush(colours[rng.next() % 6]);
        p.drawRoundedRect(QRectF(-9, -4, 18, 8), 2, 2);
        p.restore();
    }
    p.restore();
}

// Lines point away from the focus, starting 260 to 420 out, which keeps the middle clear for the
// subject. The farthest end lies 920 away.
void speed_lines(QPainter& p, Rng& rng, QPointF focus, int count, QColor colour) {
    p.save();
    for (int i = 0; i < count; ++i) {
        const double a = rng.range(0, 2 * std::numbers::pi);
        const double r0 = rng.range(260, 420);
        const double r1 = r0 + rng.range(160, 500);
        const QPointF d(std::cos(a), std::sin(a));
        p.setPen(QPen(colour, rng.range(3, 9), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(focus + d * r0, focus + d * r1);
    }
    p.restore();
}

void spotlight(QPainter& p, QPointF top, QPointF bottom_centre, double bottom_width, QColor colour) {
    p.save();
    QPainterPath cone;
    cone.moveTo(top + QPointF(-30, 0));
    cone.lineTo(top + QPointF(30, 0));
    cone.lineTo(bottom_centre + QPointF(bottom_width / 2, 0));
    cone.lineTo(bottom_centre - QPointF(bottom_width / 2, 0));
    cone.closeSubpath();
    QLinearGradient g(top, bottom_centre);
    QColor faint = colour;
    faint.setAlphaF(colour.alphaF() * 0.35f);
    g.setColorAt(0, colour);
    g.setColorAt(1, faint);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cone);
    // The cone is already drawn, so moving and squashing the axes affects only the pool of light.
    // A bottom_width of 400 gives radii of 200 and 44.
    p.translate(bottom_centre);
    p.scale(1, 0.22);
    p.setBrush(faint);
    p.drawEllipse(QPointF(0, 0), bottom_width / 2, bottom_width / 2);
    p.restore();
}

// Strength belongs between 0 and 1, as it becomes an alpha of 0 to 255. On a 720 by 1280 rectangle
// the radius is 960, so the picture stays clear to 480 from the centre and the corners, 734 away,
// get about half the strength.
void vignette(QPainter& p, const QRectF& r, double strength) {
    QRadialGradient g(r.center(), r.height() * 0.75);
    g.setColorAt(0.5, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(r, g);
}

}  // namespace assetgen
