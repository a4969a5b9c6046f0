#pragma once

// Backdrops shared by the ending scenes and the menu backgrounds.

#include "Paint.h"

namespace assetgen {

inline constexpr int STAGE_W = 720;
inline constexpr int STAGE_H = 1280;
inline constexpr double FLOOR_Y = 930;  // where the wall meets the floor
inline constexpr double DESK_Y = 820;   // top of the desk

struct OfficeLook {
    QColor wall_top, wall_bottom, floor;
    QColor sky_top, sky_bottom;  // through the window
    bool night = false;
    bool window = true;
    bool desk = true;
    QColor screen = QColor("#9fd8ff");
};

OfficeLook day_office();
OfficeLook night_office();

// Wall, window, floor, desk and monitor; returns the monitor's screen rectangle.
QRectF office(QPainter& p, Rng& rng, const OfficeLook& look);
// A skyline along the bottom of a rectangle, lit windows at night.
void skyline(QPainter& p, Rng& rng, const QRectF& area, QColor body, bool night);
void rain(QPainter& p, Rng& rng, const QRectF& area, int drops, QColor colour);
void confetti(QPainter& p, Rng& rng, const QRectF& area, int count);
void speed_lines(QPainter& p, Rng& rng, QPointF focus, int count, QColor colour);
void spotlight(QPainter& p, QPointF top, QPointF bottom_centre, double bottom_width, QColor colour);
void vignette(QPainter& p, const QRectF& r, double strength);

}  // namespace assetgen
